/*
 * Turns the canvas's mouse signals into steps of the gesture controller and shows what the
 * controller reports. A step refreshes the permissions, runs inside the guard, paints marks and
 * cursor, and only then emits the collected events and opens a popup or dialog. During a step the
 * controller calls back into the host methods here to scroll, redraw or select a grid row.
 * m_stepping marks that time, so a redraw can tell whether it was started by a step or from
 * elsewhere.
 */
#include "shell/hdtcanvasbinding.h"

#include "dialogs/dialogopeners.h"
#include "hdtdraw/hdtscreen.h"
#include "hdtedit/canvasoverlay.h"
#include "shell/controlcommands.h"
#include "ui/eventguard.h"
#include "ui/mousearguments.h"
#include "ui/picturebox.h"
#include "shell/taskgridwidget.h"
#include "shell/usercontrol1.h"
#include "state/controlstate.h"
#include "views/chdt.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

namespace varo {

namespace {

// Unscoped, so its values convert to the plain int that step() takes; the header does not know
// this type.
enum Step { Press, Move, Release, DoubleClick };

// Numbers without a case of their own, 0 among them, give the arrow.
Qt::CursorShape cursorOf(int16_t pointer)
{
    switch (pointer) {
    case 2: return Qt::CrossCursor;
    case 5: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 99: return Qt::CrossCursor;
    default: return Qt::ArrowCursor;
    }
}

} // namespace

// The controller is handed m_flags, the same member syncFlags() assigns before a mouse step, so
// m_flags has to stay declared ahead of m_controller.
HdtCanvasBinding::HdtCanvasBinding(UserControl1 &control)
    : QObject(&control), m_control(control),
      m_controller(control.state(), control.state(), control.state().printSet, *this, m_flags)
{
    PictureBox &canvas = control.canvas();
    // Without tracking, Qt reports moves only while a button is held, and the cursor could not
    // change while the mouse merely hovers.
    canvas.setMouseTracking(true);
    m_overlay = new CanvasOverlay(canvas, m_controller.feedback());
    // Qt does not resize a child widget with its parent unless a layout does, so the overlay
    // follows the canvas by hand.
    connect(&canvas, &PictureBox::resized, this, [this, &canvas] { m_overlay->setGeometry(canvas.rect()); });
    connect(&canvas, &PictureBox::pressed, this, [this](QMouseEvent *e) { step(e, Press); });
    connect(&canvas, &PictureBox::moved, this, [this](QMouseEvent *e) { step(e, Move); });
    connect(&canvas, &PictureBox::released, this, [this](QMouseEvent *e) { step(e, Release); });
    connect(&canvas, &PictureBox::doubleClicked, this, [this](QMouseEvent *e) { step(e, DoubleClick); });
}

HdtCanvasBinding::~HdtCanvasBinding() = default;

void HdtCanvasBinding::syncFlags()
{
    m_flags = m_control.commands().flags();
}

// One controller step inside the control's guard; its events and its dialog
// come after it, the dialog once the event handler has returned.
void HdtCanvasBinding::step(QMouseEvent *event, int kind)
{
    if (!m_control.viewReady())
        return;
    syncFlags();
    const float x = float(event->position().x());
    const float y = float(event->position().y());
    const int16_t shift = ShiftArgument(event->modifiers());
    CanvasOutcome outcome;
    // Set before the controller runs, because it may call hdtRedraw() from within the step;
    // pictureRedrawn() then leaves the marks to the step.
    m_stepping = true;
    const bool done = RunGuarded([&] {
        switch (kind) {
        case Press: outcome = m_controller.press(ButtonArgument(event->button()), shift, x, y); break;
        // A move event carries no single button, so the set of held buttons is read here, unlike
        // for press and release.
        case Move: m_controller.move(ButtonArgument(event->buttons()), shift, x, y); break;
        case Release: outcome = m_controller.release(ButtonArgument(event->button()), shift, x, y); break;
        default: outcome = m_controller.doubleClick(); break;
        }
    });
    m_stepping = false;
    // Runs even after a failed step, so marks and cursor match what the controller reached. The
    // step's events and follow-up are dropped in that case.
    show();
    if (!done)
        return;
    raise(outcome);
    if (outcome.follow == CanvasOutcome::TaskPopup)
        m_control.commands().popupOnCanvas(outcome.popupAt);
    if (outcome.follow == CanvasOutcome::RelationEditor || outcome.follow == CanvasOutcome::WorkDialog) {
        // The zero timer waits for the event loop, so the dialog does not run inside the mouse
        // handler. The outcome is captured by value because the local one is gone by then, and a
        // binding destroyed meanwhile cancels the call.
        QTimer::singleShot(0, this, [this, outcome] {
            m_stepping = true;
            RunGuarded([&] { m_controller.follow(outcome, *this); });
            m_stepping = false;
            show();
        });
    }
}

void HdtCanvasBinding::redraw()
{
    ControlState &state = m_control.state();
    // Before a bar-chart view exists there is nothing to draw, and the pictures are left alone.
    if (!state.printSet->mHDT)
        return;
    PictureBox &canvas = m_control.canvas();
    PictureBox &ruler = m_control.rulerStrip();
    canvas.fitPicture();
    ruler.fitPicture();
    const HdtScene chart{*state.printSet, *state.Project, *m_control.shownTasks(), &m_control.grid(), &state.changes()};
    const std::optional<ScrollRange> range = DrawHdtScreen(
        {chart, *state.Calendar, state.TimeRuler_Vert != 0, state.DaysBeforeStart}, ruler.picture(), canvas.picture());
    if (range) {
        QScrollBar &bar = m_control.scrollBar();
        // A lower maximum can pull the bar's value down, say from 40 to 30, and emit valueChanged;
        // the blocker keeps that from its listeners in the middle of a redraw. Without a range,
        // bar and factor keep their former values.
        const QSignalBlocker quiet(bar);
        m_scrollFactor = range->factor;
        bar.setMaximum(range->max);
    }
    // Comes before the canvas is shown, so that the fresh picture already carries the selection
    // marks.
    pictureRedrawn();
    ruler.update();
    canvas.showRedrawn();
}

void HdtCanvasBinding::pictureRedrawn()
{
    if (m_stepping)
        return;
    m_controller.markSelection();
    show();
}

void HdtCanvasBinding::raise(const CanvasOutcome &outcome)
{
    for (const CanvasEvent &e : outcome.events) {
        switch (e.kind) {
        case CanvasEvent::TaskClick: Q_EMIT m_control.TaskClick(e.work); break;
        case CanvasEvent::MouseUp: Q_EMIT m_control.MouseUp(e.button, e.shift, e.x, e.y); break;
        case CanvasEvent::TaskDblClick: Q_EMIT m_control.TaskDblClick(e.work); break;
        }
    }
}

void HdtCanvasBinding::show()
{
    PictureBox &canvas = m_control.canvas();
    // Painting an XOR mark a second time erases it, so marks are taken from the controller and
    // painted just once.
    PaintXorMarks(canvas.picture(), m_controller.takeUnpaintedMarks());
    const CanvasFeedback &f = m_controller.feedback();
    // A non-zero controlPointer wins: 5 with a canvasPointer of 9 gives the four-way cursor, while
    // 0 with 9 gives the horizontal one.
    canvas.setCursor(cursorOf(f.controlPointer != 0 ? f.controlPointer : f.canvasPointer));
    canvas.update();
    m_overlay->raise();
    m_overlay->update();
}

int32_t HdtCanvasBinding::canvasWidth() const { return m_control.canvas().width(); }

int32_t HdtCanvasBinding::canvasHeight() const { return m_control.canvas().height(); }

int32_t HdtCanvasBinding::rulerStripHeight() const { return m_control.rulerStrip().height(); }

int32_t HdtCanvasBinding::scrollBarHeight() const { return m_control.scrollBar().height(); }

float HdtCanvasBinding::gridRowPixels() const { return float(m_control.RowHeight(1)) / CHDT::UnitY(); }

void HdtCanvasBinding::hdtRedraw() { m_control.hdtRedraw(); }


void HdtCanvasBinding::queueRefresh() { m_control.queueRefresh(); }

// Matches the trimmed text of column 1 with the work's Id, starting below row 0. A work that has
// no row leaves the grid's cell as it was.
void HdtCanvasBinding::selectGridRowOf(const CTaskPtr &work)
{
    TaskGridWidget &grid = m_control.grid();
    const QString id = QString::number(work->Id);
    for (int32_t row = 1; row < grid.Rows(); ++row) {
        if (grid.TextMatrix(row, 1).trimmed() == id) {
            grid.setRow(row);
            grid.setCol(1);
            return;
        }
    }
}

// Returns the distance the chart really moved, not the one asked for: the offset is read before
// and after, since the bar clamps its value at either end. An offset going from 10 to 13 with a
// PFDSX() of 20 gives 60.
int32_t HdtCanvasBinding::scrollChart(int32_t steps)
{
    QScrollBar &bar = m_control.scrollBar();
    const CHDT &view = *m_control.state().printSet->mHDT;
    const int32_t before = view.OffsetX;
    bar.setValue(bar.value() + steps);
    return int32_t(float(view.OffsetX - before) * view.PFDSX());
}

int32_t HdtCanvasBinding::scrollGridRows(int32_t rows)
{
    TaskGridWidget &grid = m_control.grid();
    const int32_t before = grid.TopRow();
    // The top row is kept at 1 or more and read back afterwards. From row 3, a request for -5 asks
    // for row 1 and yields -2 if the grid goes there.
    grid.setTopRow(std::max(1, before + rows));
    return grid.TopRow() - before;
}

bool HdtCanvasBinding::editWork(const CTaskPtr &work)
{
    // The dialog call names no work, so the current one must be set first.
    m_control.state().CurrentTask = work;
    return ShowWorkInfoDialog(m_control.state(), m_control.state(), m_control.commands().globals(), &m_control);
}

bool HdtCanvasBinding::editRelation(const CTaskPtr &predecessor, const CTaskPtr &successor)
{
    // The control's one set of values: a relation applied here marks the control's plan changed.
    ControlGlobals &globals = m_control.commands().globals();
    ControlState &state = m_control.state();
    // Neither editor call below is given the successor, so it is passed on as the current work.
    // The predecessor counts only for a drawn relation; with bDJXFocus set it is not used.
    state.CurrentTask = successor;
    globals.RelationEditorMode = u"F2_1"_qs;
    globals.DisplayedTasks = m_control.shownTasks();
    if (state.printSet->bDJXFocus)
        EditPickedRelations(state, state, state, globals, &m_control, state.printSet->mHDT->nDJXGridRows - 1);
    else
        EditDrawnRelation(state, state, state, globals, &m_control, predecessor);
    return true;
}

} // namespace varo
