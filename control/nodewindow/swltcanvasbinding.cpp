/*
 * Carries the canvas's mouse events to the gesture controller and gives it, in return, the
 * window's size, scroll bars, repainting, menu, undo record and relation dialog. An event passes
 * in a fixed order: the controller changes the shared mouse state, then the cursor, the gesture
 * overlay and the note marks are brought up to it. m_shown holds the overlay now on the picture,
 * so a move redraws the gesture without redrawing the network.
 */
#include "nodewindow/swltcanvasbinding.h"

#include "device/drawtargetscope.h"
#include "device/paintersurface.h"
#include "device/printset.h"
#include "dialogs/dialogopeners.h"
#include "nodewindow/frmswlt.h"
#include "nodewindow/swltcursor.h"
#include "state/controlstate.h"
#include "ui/eventguard.h"
#include "ui/picturebox.h"
#include "views/chdt.h"
#include "views/cswlt.h"

#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

namespace varo {

namespace {

int16_t buttonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return SwltMouseController::LeftButton;
    case Qt::RightButton: return SwltMouseController::RightButton;
    case Qt::MiddleButton: return SwltMouseController::MiddleButton;
    default: return 0;
    }
}

//! The key mask: 1 Shift, 2 Ctrl, 4 Alt.
int16_t shiftOf(Qt::KeyboardModifiers modifiers)
{
    // The bits add up: Shift with Alt gives 5.
    return int16_t((modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
                   (modifiers & Qt::AltModifier ? 4 : 0));
}

SwltCanvas::Bar barOf(const QScrollBar &bar)
{
    return {bar.isVisible(), bar.value(), bar.minimum(), bar.maximum()};
}

} // namespace

SwltCanvasBinding::SwltCanvasBinding(frmSWLT &window, ControlState &state, ControlGlobals &globals,
                                     SwltNoteHandler *notes)
    : QObject(&window),
      m_window(window),
      m_state(state),
      m_globals(globals),
      m_controller({state.Tasks, state.printSet->mHDT->SelTasks, state.CurrentTask, *state.printSet->mSWLT,
                    window.boxSize(), *this, window.mouse, notes})
{
    PictureBox *canvas = window.canvas();
    canvas->setMouseTracking(true);
    // Qt then delivers the right button as ordinary mouse events, so the controller decides when
    // popupMenu is called.
    canvas->setContextMenuPolicy(Qt::PreventContextMenu);
    connect(canvas, &PictureBox::pressed, this, [this](QMouseEvent *e) { forward(Press, *e); });
    connect(canvas, &PictureBox::moved, this, [this](QMouseEvent *e) { forward(Move, *e); });
    connect(canvas, &PictureBox::released, this, [this](QMouseEvent *e) { forward(Release, *e); });
}

SwltCanvasBinding::~SwltCanvasBinding() = default;

SwltOverlay SwltCanvasBinding::overlay() const
{
    return m_controller.overlay(gfx::colors::White);
}

void SwltCanvasBinding::forward(Step step, const QMouseEvent &event)
{
    const QPoint at = event.position().toPoint();
    RunGuarded([&] {
        switch (step) {
        case Press: m_controller.MouseDown(buttonOf(event.button()), shiftOf(event.modifiers()), at); break;
        case Move:
            // Takes off the sizing pointer that the window's own surface may have set on the way
            // here.
            m_window.unsetCursor();
            m_controller.MouseMove(at);
            break;
        case Release: m_controller.MouseUp(buttonOf(event.button()), shiftOf(event.modifiers()), at); break;
        }
        // Read after the controller has run, since its handlers work on the same mouse state.
        m_window.canvas()->setCursor(SwltCursor(m_window.mouse.MousePointer));
        showFeedback();
        m_window.showNoteFeedback();
    });
}

void SwltCanvasBinding::showFeedback()
{
    const SwltOverlay now = overlay();
    // An unchanged overlay must not be drawn again, because a second drawing removes it.
    if (now == m_shown)
        return;
    {
        gfx::PainterSurface surface(&m_window.canvas()->picture());
        // The old overlay is drawn once more to take it off, and then the new one is put on.
        DrawSwltGesture(surface, m_shown);
        DrawSwltGesture(surface, now);
    }
    m_shown = now;
    m_window.canvas()->update();
}

QSize SwltCanvasBinding::canvasSize() const
{
    return m_window.canvas()->size();
}

SwltCanvas::Bar SwltCanvasBinding::hBar() const
{
    return barOf(*m_window.hScroll());
}

SwltCanvas::Bar SwltCanvasBinding::vBar() const
{
    return barOf(*m_window.vScroll());
}

void SwltCanvasBinding::setHBar(int32_t value)
{
    m_window.hScroll()->setValue(value);
}

void SwltCanvasBinding::setVBar(int32_t value)
{
    m_window.vScroll()->setValue(value);
}

void SwltCanvasBinding::repaint(bool overview)
{
    m_window.repaintCanvas(overview);
}

void SwltCanvasBinding::popupMenu(QPoint at)
{
    m_window.viewMenu()->popup(m_window.canvas()->mapToGlobal(at));
}

void SwltCanvasBinding::recordMove()
{
    m_window.ResumeMove();
}

void SwltCanvasBinding::editRelation(const CTaskPtr &successor)
{
    m_window.eTask = successor;
    EditNetworkRelation(m_state, m_state, m_state, m_globals, successor);
    // Whatever chart kind the dialog leaves set, the print set is back on this window's kind
    // before the gesture goes on.
    DrawTargetScope::switchKind(*m_state.printSet, 单代号);
}

} // namespace varo
