/*
 * Connects the network window's canvas and ruler strip with the objects that carry out the
 * editing. Each mouse event goes to the canvas controller or the ruler strip under a guard; the
 * feedback it leaves then sets cursors, scrolls, redraws or opens menus, and two feedback layers
 * paint the guides and outlines from it. In the other direction the binding is the canvas the
 * controller calls for hit tests, rectangles and selection changes, which it passes on to the
 * window and the view.
 */
#include "netwindow/dwltcanvasbinding.h"

#include "base/vbnumbers.h"
#include "device/drawobject.h"
#include "device/paintersurface.h"
#include "device/printset.h"
#include "device/qtmapping.h"
#include "document/plandocument.h"
#include "document/viewsettings.h"
#include "netedit/networkdoubleclick.h"
#include "netedit/networknotes.h"
#include "netwindow/dlgaddwindow.h"
#include "netwindow/dwltcursor.h"
#include "netwindow/dwltselectionmarks.h"
#include "netwindow/feedbacklayer.h"
#include "netwindow/frmdwlt.h"
#include "netwindow/notetextopener.h"
#include "netwindow/workinfoopener.h"
#include "state/controlservices.h"
#include "ui/eventguard.h"
#include "ui/mousearguments.h"
#include "ui/picturebox.h"
#include "views/cdwlt.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

namespace varo {

namespace {

// The duration label's colour: &H0080FFFF&, a light yellow.
const QColor LabelBack(0xFF, 0xFF, 0x80);
constexpr int LabelPadding = 2;

QRect rectOf(const RECT &r)
{
    // A QRect made from two corner points includes both, so a RECT from 10 to 20 is 11 pixels
    // wide. normalized() puts the corners in order when the RECT was spanned leftwards or upwards.
    return QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)).normalized();
}

//! A text in a bordered box of \a back with its top-left at \a at, moved back inside \a within where it would leave it.
void paintBoxedText(QPainter &painter, QPoint at, const QString &text, const QColor &back, const QRect &within)
{
    // This form of boundingRect also measures texts of several lines, which the plain one-string
    // form does not.
    const QRect bounds = painter.fontMetrics().boundingRect(QRect(), Qt::AlignLeft, text);
    QRect box(at, QSize(bounds.width() + 2 * LabelPadding, bounds.height() + 2 * LabelPadding));
    // The lower limit is applied last, so a box larger than the area keeps its top-left corner in
    // view. In an area 500 pixels wide, whose right() is 499, a box of 80 asked for at 450 moves
    // to 419.
    box.moveLeft(std::max(within.left(), std::min(box.left(), within.right() - box.width())));
    box.moveTop(std::max(within.top(), std::min(box.top(), within.bottom() - box.height())));
    painter.setPen(Qt::black);
    painter.setBrush(back);
    painter.drawRect(box);
    painter.drawText(box.adjusted(LabelPadding, LabelPadding, -LabelPadding, -LabelPadding), Qt::AlignLeft, text);
}

} // namespace

// The window is the QObject parent and so deletes the binding. m_controller and m_ruler are built
// from m_context, which therefore has to be declared ahead of them. m_ruler keeps a reference to
// the PrintSet of this moment, so that object must outlive the binding.
DwltCanvasBinding::DwltCanvasBinding(frmDWLT &window, PlanDocument &state, InteractionState &interaction,
                                     ViewSettings &settings, const ControlServices &services, ControlGlobals &globals)
    : QObject(&window), m_window(window), m_services(services), m_interaction(interaction), m_context(state, settings, *this),
      m_controller(m_context), m_ruler(m_context.view, *settings.printSet)
{
    m_context.dlgAdd = std::make_shared<DlgAddWindow>(&window);
    m_context.workInfo = std::make_shared<WorkInfoOpener>(state, interaction, globals, &window);
    m_context.textDialog = std::make_shared<NoteTextOpener>(services, &window);
    m_context.displayed = state.Tasks;

    PictureBox &canvas = *window.canvas();
    m_canvasLayer = new FeedbackLayer(canvas, [this](QPainter &p) { paintCanvasFeedback(p); });
    // With this as the context object, Qt drops the connections when the binding is destroyed, and
    // no event reaches a dead controller.
    connect(&canvas, &PictureBox::pressed, this, [this](QMouseEvent *e) { canvasStep(e, Press); });
    connect(&canvas, &PictureBox::moved, this, [this](QMouseEvent *e) { canvasStep(e, Move); });
    connect(&canvas, &PictureBox::released, this, [this](QMouseEvent *e) { canvasStep(e, Release); });
    // The dialogs a double-click opens run once the mouse handler has returned.
    connect(&canvas, &PictureBox::doubleClicked, this,
            [this](QMouseEvent *) { QTimer::singleShot(0, this, [this] { doubleClick(); }); });

    PictureBox &strip = *window.rulerStrip();
    m_rulerLayer = new FeedbackLayer(strip, [this](QPainter &p) { paintRulerFeedback(p); });
    connect(&strip, &PictureBox::pressed, this, [this](QMouseEvent *e) { rulerStep(e, Press); });
    connect(&strip, &PictureBox::moved, this, [this](QMouseEvent *e) { rulerStep(e, Move); });
    connect(&strip, &PictureBox::released, this, [this](QMouseEvent *e) { rulerStep(e, Release); });
}

DwltCanvasBinding::~DwltCanvasBinding() = default;

// ---- The canvas the controller works on ----

void DwltCanvasBinding::ObjectAt(float x, float y, bool keepCatch)
{
    m_pointer = m_window.ObjectAt(x, y, m_window.canvas(), keepCatch);
}

RECT DwltCanvasBinding::GetObjectRect(图元类型 kind, const QString &key)
{
    RECT rect;
    m_context.view.GetObjectRect(rect, key, kind);
    return rect;
}

RECT DwltCanvasBinding::GetLeaderLine(const QString &key)
{
    // The leader line is an extra output of the query for the text's rectangle; the box has to be
    // passed but is not used.
    RECT box;
    RECT leader;
    m_context.view.GetObjectRect(box, key, 文本, &leader);
    return leader;
}

bool DwltCanvasBinding::IsSeleObject(float x, float y)
{
    return m_context.view.IsSeleObject(x, y, false);
}

void DwltCanvasBinding::SeleObjectAdd(int16_t shift, bool isSele)
{
    PictureBox &canvas = *m_window.canvas();
    {
        // The inner block destroys the surface and its DrawObject before the repaint is requested,
        // so nothing still holds the picture. The marks are drawn into the picture itself, not
        // into the feedback layer.
        gfx::PainterSurface surface(&canvas.picture());
        DrawObject pic(&surface);
        m_window.marks().SeleObjectAdd(shift, pic, isSele);
    }
    canvas.update();
}

void DwltCanvasBinding::SeleObjectMove(float dy, float dx, bool leaderEnd)
{
    // The vertical distance comes first here and in the view's routine; swapping the two would
    // move the selection along the wrong axis.
    m_context.view.SeleObjectMove(dy, dx, false, leaderEnd);
}

void DwltCanvasBinding::UpdateDwltLayout()
{
    m_window.UpdateDwltLayout();
}

int32_t DwltCanvasBinding::canvasWidth() const
{
    // The whole widget counts, including the strip beside the vertical scroll bar that
    // paintCanvasFeedback takes off for its labels.
    return m_window.canvas()->width();
}

int32_t DwltCanvasBinding::canvasHeight() const
{
    return m_window.canvas()->height();
}

// ---- Events ----

void DwltCanvasBinding::canvasStep(QMouseEvent *event, Step step)
{
    const float x = float(event->position().x());
    const float y = float(event->position().y());
    const int16_t shift = ShiftArgument(event->modifiers());
    // A step that fails ends the gesture: the next press starts from rest.
    const auto rest = [this] {
        m_context.view.NowWork = 空类型;
        m_window.canvas()->unsetCursor();
    };
    // The result decides whether the feedback is acted on: after a failed step it may be
    // incomplete, so no cursor, scroll or menu follows from it.
    const bool done = RunGuarded(
        [&] {
            switch (step) {
            case Press: m_controller.MouseDown(ButtonArgument(event->button()), shift, x, y); break;
            // Qt reports no button for a move event, so only the modifier keys are passed on.
            case Move: m_controller.MouseMove(shift, x, y); break;
            case Release: m_controller.MouseUp(ButtonArgument(event->button()), shift, x, y); break;
            }
        },
        rest);
    // Showing has a guard of its own without the reset, so a redraw that fails does not end the
    // gesture.
    if (done)
        RunGuarded([&] { showCanvasStep(event->globalPosition().toPoint()); });
    // Runs after a failed step too, so the layer is painted again from the feedback the controller
    // holds now.
    m_canvasLayer->update();
}

void DwltCanvasBinding::showCanvasStep(const QPoint &globalAt)
{
    const NetCanvasController::Feedback &f = m_controller.feedback();
    const InfoBarTracking::Feedback &bar = m_controller.infoBar().feedback();
    PictureBox &canvas = *m_window.canvas();
    // An info-bar pointer outranks the one the controller asks for. With neither set the cursor
    // stays as it was, since nothing here resets it.
    if (bar.windowPointer != InfoBarTracking::DefaultPointer)
        canvas.setCursor(DwltCursor(bar.windowPointer));
    else if (f.canvasPointer)
        canvas.setCursor(DwltCursor(*f.canvasPointer));
    if (f.scrollColumns != 0 || f.scrollRows != 0)
        m_window.autoScrollBy(f.scrollColumns, f.scrollRows);
    // A change of the selection marks alone takes the same path as an edit.
    if (f.redraw || f.selectionMarks)
        redrawAfterEdit();
    // Comes last, so a requested scroll or redraw has been made by the time the menu opens.
    if (f.popupMenu)
        m_window.popupViewMenu(globalAt);
}

// Canvas, double-click and ruler edits come through here, while the text and picture commands call
// DwltRedraw directly.
void DwltCanvasBinding::redrawAfterEdit()
{
    // An edit that asked for a new layout gets it before anything is drawn.
    m_window.Activate();
}

void DwltCanvasBinding::doubleClick()
{
    DoubleClickResult result;
    // The result is declared outside the guard so that it can be read afterwards; on failure the
    // title and the drawing are left alone.
    if (!RunGuarded([&] { result = DwltDblClick(m_context, m_interaction); }))
        return;
    // An empty caption means that the title stays.
    if (!result.caption.isEmpty())
        m_window.setWindowTitle(result.caption);
    if (result.redraw)
        RunGuarded([this] { redrawAfterEdit(); });
}

void DwltCanvasBinding::rulerStep(QMouseEvent *event, Step step)
{
    const float x = float(event->position().x());
    PictureBox &strip = *m_window.rulerStrip();
    // One guard covers both the step and the reaction to its feedback, so a failing step skips its
    // menu, cursor change or redraw.
    RunGuarded([&] {
        switch (step) {
        case Press:
            m_ruler.MouseDown(ButtonArgument(event->button()), ShiftArgument(event->modifiers()), x);
            // MouseDown has already stored the region under the press, which DelRuler uses when
            // the menu command is chosen.
            if (m_ruler.feedback().popupMenu)
                m_window.popupRulerMenu(event->globalPosition().toPoint());
            break;
        case Move:
            m_ruler.MouseMove(x);
            // Unlike on the canvas, the cursor is decided anew at each move, so it returns to
            // normal as soon as the pointer leaves the info bar's edge.
            if (m_ruler.feedback().sizingPointer)
                strip.setCursor(Qt::SizeHorCursor);
            else
                strip.unsetCursor();
            if (m_ruler.feedback().rulerChanged)
                m_window.drawRuler();
            break;
        case Release:
            // The limit comes from the canvas width, as the info bar lies on the canvas and the
            // strip only carries the end of the drag.
            m_ruler.MouseUp(x, float(canvasWidth()));
            if (m_ruler.feedback().redraw)
                redrawAfterEdit();
            break;
        }
    });
    m_rulerLayer->update();
}

// ---- Menu commands ----

void DwltCanvasBinding::addText()
{
    // A menu command brings no position of its own, so the text goes where the controller last
    // recorded the mouse.
    const POINTAPI at = m_controller.lastMouse;
    if (NetworkNotes::AddText(m_context.view, *m_context.textDialog, QPoint(at.x, at.y)))
        m_window.DwltRedraw();
}

void DwltCanvasBinding::editText()
{
    if (NetworkNotes::EditText(m_context.view, *m_context.textDialog))
        m_window.DwltRedraw();
}

void DwltCanvasBinding::addPicture()
{
    const POINTAPI at = m_controller.lastMouse;
    const QSize size(canvasWidth(), canvasHeight());
    // The canvas size goes along with the position; a false result, as from the text commands,
    // means there is nothing to redraw.
    if (NetworkNotes::AddPicture(m_context.view, *m_services.fileChooser, QPoint(at.x, at.y), size))
        m_window.DwltRedraw();
}

void DwltCanvasBinding::DelRuler()
{
    // True comes back only after a confirmed removal, so declining the question causes no redraw.
    if (m_ruler.DelRuler())
        redrawAfterEdit();
}

// ---- Feedback drawing ----

void DwltCanvasBinding::paintCanvasFeedback(QPainter &painter)
{
    // Each guide below is painted only while its feedback value is set, so clearing the feedback
    // and updating the layer is enough to remove it.
    const NetCanvasController::Feedback &f = m_controller.feedback();
    const InfoBarTracking::Feedback &bar = m_controller.infoBar().feedback();
    const QPen dotted(Qt::black, 1, Qt::DotLine);
    // Labels stay clear of the scroll bars.
    const QRect visible(0, 0, canvasWidth() - m_window.vScroll()->width(), canvasHeight() - m_window.hScroll()->height());
    // Without a brush the outlines stay hollow and the chart shows through.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(dotted);
    if (f.rubberBand)
        painter.drawRect(*f.rubberBand);
    if (f.pictureOutline)
        painter.drawRect(rectOf(*f.pictureOutline));
    if (f.shadowOffset)
        paintShadow(painter, *f.shadowOffset);
    painter.setPen(QPen(Qt::black, 1));
    if (f.durationBox)
        painter.drawRect(rectOf(*f.durationBox));
    for (const std::optional<QLineF> &line : {f.guideDown, f.guideAcross, f.leaderGuide})
        if (line)
            painter.drawLine(*line);
    if (f.placingAt)
        painter.drawRect(QRect(*f.placingAt, QSize(16, 16)));
    if (f.noteAt)
        paintNote(painter, *f.noteAt);
    if (bar.verticalGuideX)
        painter.drawLine(QPointF(*bar.verticalGuideX, 0), QPointF(*bar.verticalGuideX, canvasHeight()));
    if (bar.horizontalGuideY)
        painter.drawLine(QPointF(0, *bar.horizontalGuideY), QPointF(canvasWidth(), *bar.horizontalGuideY));
    // The boxed texts have to come last: paintBoxedText leaves its own pen and a solid brush
    // behind, so a rectangle drawn after it would be filled.
    if (bar.tipAt)
        paintBoxedText(painter, bar.tipAt->toPoint(), bar.tipText, LabelBack, visible);
    if (!f.durationLabel.isEmpty()) {
        const POINTAPI at = m_controller.lastMouse;
        // The offset of 12 pixels keeps the label out from under the pointer; near the right or
        // lower edge it is pushed back into the visible area.
        paintBoxedText(painter, QPoint(at.x + 12, at.y + 12), f.durationLabel, LabelBack, visible);
    }
}

//! The outlines of the selection where a move would put it: works, dummy works and nodes keep their days.
void DwltCanvasBinding::paintShadow(QPainter &painter, QPoint offset)
{
    const CDWLT &view = m_context.view;
    const int32_t shift = vb::CLng(double(view.InfoBarShift()));
    // The shift adds the info bar's width to the object rectangles. With a shift of 100 and an
    // offset of (30, -20), texts and pictures move by (130, -20), but works, dummy works and nodes
    // by (100, -20).
    const QPoint across(shift + offset.x(), offset.y());
    const QPoint down(shift, offset.y());
    for (const CTaskPtr &work : *view.SeleDTasks)
        painter.drawRect(rectOf(GetObjectRect(实工作, QString::number(work->Id))).translated(down));
    for (const CFworkPtr &dummy : *view.SeleFwS)
        painter.drawRect(rectOf(GetObjectRect(虚工作, QString::number(dummy->Id))).translated(down));
    // Nodes are looked up by their number n, the other kinds by Id.
    for (const CNodePtr &node : *view.SeleNodes)
        painter.drawEllipse(rectOf(GetObjectRect(节点, QString::number(node->n))).translated(down));
    for (const CTxtPtr &text : *view.SeleTXTS)
        painter.drawRect(rectOf(GetObjectRect(文本, QString::number(text->Id))).translated(across));
    for (const CPicPtr &picture : *view.SelePICS)
        painter.drawRect(rectOf(GetObjectRect(图片, QString::number(picture->Id))).translated(across));
}

//! The caught note as it is carried: its text in its font and colour, in a single border.
void DwltCanvasBinding::paintNote(QPainter &painter, QPoint at)
{
    const CTxtPtr note = m_context.view.DTXTS->Item(m_context.view.CatchName);
    if (!note)
        return;
    const QFont font = NoteFont(*note);
    // The caller goes on to measure and draw the tip and the duration label with this painter, so
    // the note's font must not stay set.
    painter.save();
    painter.setFont(font);
    const QSize size = MeasureNoteText(note->mText, font);
    painter.setPen(Qt::black);
    painter.drawRect(QRect(at, size));
    painter.setPen(gfx::qt::color(note->Mcolor));
    // Moved in by one pixel, so the text does not run into the border.
    painter.drawText(QRect(at + QPoint(1, 1), size), Qt::TextExpandTabs, note->mText);
    painter.restore();
}

void DwltCanvasBinding::paintRulerFeedback(QPainter &painter)
{
    const RulerStrip::Feedback &f = m_ruler.feedback();
    const CDWLT &view = m_context.view;
    const int stripHeight = m_window.rulerStrip()->height();
    if (f.band) {
        // The marked range over the ruler's lower rows, as the strip shows a selection.
        const float rulerPixels = float(stripHeight);
        // The band starts two thirds down when the ruler shows days and halfway down otherwise. On
        // a strip 60 pixels high that is y 41 or y 31, and it ends at 59.
        const float k = view.RulerSet->ShowDays() ? 2.0f / 3.0f : 0.5f;
        QColor highlight = QApplication::palette().color(QPalette::Highlight);
        // Partly transparent, so the ruler's labels can be read through the band.
        highlight.setAlpha(96);
        // normalized() is needed for a drag to the left, where the press x is greater than the
        // mouse x.
        painter.fillRect(QRectF(QPointF(f.band->first, 1 + k * rulerPixels), QPointF(f.band->second, rulerPixels - 1))
                             .normalized(),
                         highlight);
    }
    painter.setPen(QPen(Qt::black, 1));
    if (f.infoBarEdge)
        painter.drawLine(QPointF(view.InfoBarEdgeX(), 0), QPointF(view.InfoBarEdgeX(), stripHeight));
    if (f.guideX)
        painter.drawLine(QPointF(*f.guideX, 0), QPointF(*f.guideX, stripHeight));
}

} // namespace varo
