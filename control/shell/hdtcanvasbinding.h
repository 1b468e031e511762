#pragma once

#include "varo_chart_export.h"

#include "hdtedit/editdialogs.h"
#include "hdtedit/editflags.h"
#include "hdtedit/hdtcanvascontroller.h"
#include "hdtedit/hdtcanvashost.h"

#include <QObject>

class QMouseEvent;

namespace varo {

class CanvasOverlay;
class UserControl1;

/*!
 * Wires the control's bar-chart canvas to the gesture controller: its
 * mouse signals become controller steps inside the control's event guard,
 * the feedback is shown on a layer over the canvas and the XOR marks on its
 * picture, the steps' events are raised as the control's signals after the
 * step, the task popup opens after the press, and the relation editor and
 * the work dialog open once the event handler has returned. Owned by the control.
 */
class VARO_CHART_EXPORT HdtCanvasBinding : public QObject, private HdtCanvasHost, private EditDialogs
{
public:
    explicit HdtCanvasBinding(UserControl1 &control);
    ~HdtCanvasBinding() override;

    HdtCanvasController &controller() { return m_controller; }
    //! Draws ruler strip and chart of the shown works afresh and fits the scroll bar to the plan's days.
    void redraw();
    //! Days one scroll unit stands for.
    int32_t scrollFactor() const { return m_scrollFactor; }

private:
    int32_t canvasWidth() const override;
    int32_t canvasHeight() const override;
    int32_t rulerStripHeight() const override;
    int32_t scrollBarHeight() const override;
    float gridRowPixels() const override;
    void hdtRedraw() override;
    void queueRefresh() override;
    void selectGridRowOf(const CTaskPtr &work) override;
    int32_t scrollChart(int32_t steps) override;
    int32_t scrollGridRows(int32_t rows) override;

    bool editWork(const CTaskPtr &work) override;
    bool editRelation(const CTaskPtr &predecessor, const CTaskPtr &successor) override;

    void step(QMouseEvent *event, int kind);
    void show();
    void raise(const CanvasOutcome &outcome);
    void syncFlags();
    //! After the chart picture was drawn afresh outside a gesture: the selection marks stand on it again.
    void pictureRedrawn();

    UserControl1 &m_control;
    EditFlags m_flags;
    HdtCanvasController m_controller;
    CanvasOverlay *m_overlay = nullptr;
    //! A controller step runs: its own redraws mark the selection.
    bool m_stepping = false;
    int32_t m_scrollFactor = 1;
};

} // namespace varo
