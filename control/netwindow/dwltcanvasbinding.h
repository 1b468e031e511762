#pragma once

#include "netedit/netcanvas.h"
#include "netedit/netcanvascontroller.h"
#include "netedit/neteditcontext.h"
#include "netedit/rulerstrip.h"
#include "varo_chart_export.h"

#include <QObject>

class QMouseEvent;
class QPainter;

namespace varo {

class FeedbackLayer;
class frmDWLT;
struct ControlGlobals;
struct ControlServices;
struct InteractionState;

/*!
 * Wires the network window's canvas and ruler strip to the editing that
 * lives apart from the widgets: it is the NetCanvas the gesture controller
 * hit-tests and selects through (the window's view, marks and layout), it
 * forwards the panes' mouse events to the controller, the ruler strip and
 * the double-click, and after each step sets the pointer, scrolls, redraws
 * or pops a menu as their feedback says. The feedback of a gesture under
 * way is drawn by a layer over each pane in its paintEvent. The real
 * dialogs (new-work prompt, work dialog, note text) are installed here;
 * the work dialog runs with the control's own values (\a globals).
 * Owned by the window.
 */
class VARO_CHART_EXPORT DwltCanvasBinding : public QObject, private NetCanvas
{
public:
    DwltCanvasBinding(frmDWLT &window, PlanDocument &state, InteractionState &interaction, ViewSettings &settings,
                      const ControlServices &services, ControlGlobals &globals);
    ~DwltCanvasBinding() override;

    NetEditContext &context() { return m_context; }
    NetCanvasController &controller() { return m_controller; }
    RulerStrip &ruler() { return m_ruler; }

    //! The note and picture commands of the canvas menu, placed where the mouse last was.
    void addText();
    void editText();
    void addPicture();
    //! Deletes the ruler region of the last press on the strip, after the question.
    void DelRuler();

private:
    enum Step { Press, Move, Release };

    void ObjectAt(float x, float y, bool keepCatch) override;
    RECT GetObjectRect(图元类型 kind, const QString &key) override;
    RECT GetLeaderLine(const QString &key) override;
    bool IsSeleObject(float x, float y) override;
    void SeleObjectAdd(int16_t shift, bool isSele) override;
    void SeleObjectMove(float dy, float dx, bool leaderEnd) override;
    void UpdateDwltLayout() override;
    int16_t canvasPointer() const override { return m_pointer; }
    int32_t canvasWidth() const override;
    int32_t canvasHeight() const override;

    void canvasStep(QMouseEvent *event, Step step);
    void showCanvasStep(const QPoint &globalAt);
    void doubleClick();
    void rulerStep(QMouseEvent *event, Step step);
    void redrawAfterEdit();

    void paintCanvasFeedback(QPainter &painter);
    void paintShadow(QPainter &painter, QPoint offset);
    void paintNote(QPainter &painter, QPoint at);
    void paintRulerFeedback(QPainter &painter);

    frmDWLT &m_window;
    //! The picture dialog asks through the control's file chooser, whichever it has then.
    const ControlServices &m_services;
    //! The current work a double-click opens the dialog on or deletes.
    InteractionState &m_interaction;
    NetEditContext m_context;
    NetCanvasController m_controller;
    RulerStrip m_ruler;
    FeedbackLayer *m_canvasLayer = nullptr;
    FeedbackLayer *m_rulerLayer = nullptr;
    //! The pointer code of the last hit test.
    int16_t m_pointer = 0;
};

} // namespace varo
