#pragma once

#include "nodedraw/paintswlt.h"
#include "nodeedit/swltcanvas.h"
#include "nodeedit/swltmousecontroller.h"
#include "varo_chart_export.h"

#include <QObject>

class QMouseEvent;

namespace varo {

class ControlState;
class SwltNoteHandler;
class frmSWLT;
struct ControlGlobals;

/*!
 * Wires the single-code window's canvas to the mouse editing that lives
 * apart from the widgets: it forwards the canvas's mouse events to the
 * controller, then sets the canvas pointer and XOR-draws the gesture's
 * feedback over the picture (what the last paint drew taken away first), so
 * the network is not drawn again at every move. It is the SwltCanvas the
 * controller scrolls, repaints and opens the menu and the relation dialog
 * through. Owned by the window.
 */
class VARO_CHART_EXPORT SwltCanvasBinding : public QObject, private SwltCanvas
{
public:
    SwltCanvasBinding(frmSWLT &window, ControlState &state, ControlGlobals &globals, SwltNoteHandler *notes);
    ~SwltCanvasBinding() override;

    SwltMouseController &controller() { return m_controller; }
    //! The feedback of the gesture under way, for the window's paint.
    SwltOverlay overlay() const;
    //! The window's paint drew \a overlay over the network just now.
    void painted(const SwltOverlay &overlay) { m_shown = overlay; }

private:
    enum Step { Press, Move, Release };

    void forward(Step step, const QMouseEvent &event);
    void showFeedback();

    QSize canvasSize() const override;
    Bar hBar() const override;
    Bar vBar() const override;
    void setHBar(int32_t value) override;
    void setVBar(int32_t value) override;
    void repaint(bool overview) override;
    void popupMenu(QPoint at) override;
    void recordMove() override;
    void editRelation(const CTaskPtr &successor) override;

    frmSWLT &m_window;
    ControlState &m_state;
    ControlGlobals &m_globals;
    SwltMouseController m_controller;
    //! What stands on the picture of the gesture's feedback.
    SwltOverlay m_shown;
};

} // namespace varo
