/*
 * Runs the single-code network window: it lays the works out at opening, keeps drawn pictures of
 * the canvas and of an overview strip, and turns menu, key, scroll and strip events into changes
 * of one shared view. That view, with zoom and offsets, belongs to the print set and is reached
 * through view(). A change of zoom or layout is followed by CalPageNum, which measures the extent
 * and sets the scroll ranges, then by the canvas, and where needed by the strip, whose scale is
 * fitted to that extent. The mode text in mouse.strMode is shared by the gestures and decides
 * which repaints are left out.
 */
#include "nodewindow/frmswlt.h"

#include "base/prompt.h"
#include "base/screenmetrics.h"
#include "base/vberror.h"
#include "base/vbnumbers.h"
#include "device/drawobject.h"
#include "device/drawtargetscope.h"
#include "device/moxmeta.h"
#include "device/paintersurface.h"
#include "device/printset.h"
#include "model/cproject.h"
#include "nodedraw/paintswlt.h"
#include "nodedraw/swltboxsize.h"
#include "nodedraw/swltlayout.h"
#include "nodedraw/swltoverview.h"
#include "nodewindow/swltcanvasbinding.h"
#include "nodewindow/swltextent.h"
#include "nodewindow/swltfind.h"
#include "nodewindow/swltkeys.h"
#include "nodewindow/swltscrollranges.h"
#include "nodewindow/swltsnap.h"
#include "nodewindow/swltzoom.h"
#include "pagesetup/pagesetupopener.h"
#include "pagesetup/pagesetupsources.h"
#include "previewwindow/previewchart.h"
#include "previewwindow/previewopener.h"
#include "state/controlstate.h"
#include "ui/eventguard.h"
#include "ui/picturebox.h"
#include "views/chdt.h"
#include "views/cswlt.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>

namespace varo {

namespace {

const QString Caption = QStringLiteral("单代号网络图");
constexpr gfx::Color MarkColor = 0x0000FF;
constexpr gfx::Color GripColor = 0xFF0000;

} // namespace

frmSWLT::frmSWLT(ControlState &state, ControlGlobals &globals, QWidget *owner)
    : ChartWindow(Caption, owner), m_state(state), m_box(SwltBoxSize()), m_notes(*state.printSet)
{
    const ScreenMetrics &screen = ScreenMetrics::current();
    // The size is given in twips: at 15 twips a pixel the window opens 677 by 485 pixels.
    resize(vb::CLng(10155 / screen.twipsPerPixelX()), vb::CLng(7275 / screen.twipsPerPixelY()));
    pic1 = new PictureBox(this);
    HScroll1 = addScrollBar(Qt::Horizontal, pic1);
    VScroll1 = addScrollBar(Qt::Vertical, pic1);
    HScroll1->hide();
    VScroll1->hide();
    // The offset is passed by reference and looked up at each scroll, so onScroll writes straight
    // into the print set's view.
    connect(HScroll1, &QScrollBar::valueChanged, this,
            [this](int v) { RunGuarded([&] { onScroll(HScroll1, view().OffsetX, v); }); });
    connect(VScroll1, &QScrollBar::valueChanged, this,
            [this](int v) { RunGuarded([&] { onScroll(VScroll1, view().OffsetY, v); }); });
    buildMenu();
    buildOverview();
    // Has to exist before Load, because pic1_Paint asks it for the overlay. It reads the canvas
    // and the box size when it is built, so pic1 comes before it. The window is its QObject parent
    // and deletes it.
    m_canvasBinding = new SwltCanvasBinding(*this, state, globals, &m_notes);
    RunGuarded([this] { Load(); });
}

frmSWLT::~frmSWLT() = default;

void frmSWLT::buildMenu()
{
    mnuView = new QMenu(QStringLiteral("预览"), this);
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuView->addAction(QStringLiteral("自动布图"), this, [this] { RunGuarded([this] { mnu_auto_Click(); }); });
    mnu_zone = mnuView->addAction(QStringLiteral("显示区域图"));
    mnu_zone->setCheckable(true);
    // triggered comes after Qt has toggled the check mark, so the handler reads the new state;
    // setChecked from code does not emit it.
    connect(mnu_zone, &QAction::triggered, this, [this] { RunGuarded([this] { mnu_zone_Click(); }); });
    mnuView_PrintView = mnuView->addAction(QStringLiteral("打印预览"), this, [this] { RunGuarded([this] { DoPreview(); }); });
    // The window's one menu; the canvas's right button opens it as well.
    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    MenuBar->addMenu(mnuView);
}

int frmSWLT::innerTop() const
{
    // The wanted height, not the present one: placeParts gives the menu bar its geometry from this
    // value.
    return MenuBar->sizeHint().height();
}

void frmSWLT::DoPreview()
{
    PrintSet &ps = *m_state.printSet;
    // Refreshes maxx and maxy, which go to the preview as the chart's size.
    CalPageNum();
    DrawTargetScope::switchKind(ps, 单代号);
    ps.InitPrintSet();
    // The window's zoom becomes the print scale.
    ps.setDrawPFDSX(ps.PFDSX());
    RunPreview(m_state, 单代号, PreviewChart{nullptr, nullptr, QSize(maxx, maxy)}, *m_state.Tasks, nullptr, this);
    ps.PreviewPFDSX = 1;
    // The way back: the print scale as the preview leaves it becomes the zoom, so the scroll
    // ranges and the canvas are worked out again after it.
    ps.setPFDSX(ps.drawPFDSX());
    CalPageNum();
    pic1_Paint();
}

// ---- Note editing ----

void frmSWLT::showNoteFeedback()
{
    // The marks are taken, not just read, because an XORed rectangle painted a second time in the
    // same place would vanish.
    PaintXorMarks(pic1->picture(), m_notes.feedback().takeUnpainted());
    const std::vector<QRect> grips = m_notes.takeNewGrips();
    if (!grips.empty()) {
        // Framed, not XORed: they stay until the next paint, also when another note is found beside.
        gfx::PainterSurface surface(&pic1->picture());
        surface.setPen(gfx::Pen {gfx::PS_SOLID, 1, GripColor});
        surface.setBrush(gfx::Brush {gfx::BS_NULL, GripColor, 0});
        // QRect::right() is left + width - 1, so the 1 is added to get the far edge: a grip at 10
        // with width 6 has right() 15 and is drawn to 16.
        for (const QRect &r : grips)
            surface.rectangle(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
    }
    pic1->update();
}

// ---- Overview strip ----

void frmSWLT::buildOverview()
{
    // 73 pixels at 15 twips a pixel; dragging the lower edge replaces this height later.
    m_stripHeight = vb::CLng(1095 / ScreenMetrics::current().twipsPerPixelY());
    Picture1 = new PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // Moves without a button end whatever the mouse mode was.
    Picture1->setMouseTracking(true);
    // Hidden to match the unchecked menu entry; mnu_zone_Click keeps the two together from then
    // on.
    Picture1->hide();
    Shape2 = new QFrame(Picture1);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape2->setLineWidth(2);
    // The strip takes the presses on the frame: it decides whether they hold it.
    Shape2->setAttribute(Qt::WA_TransparentForMouseEvents);
    Picsplit = new QWidget(this);
    Picsplit->setObjectName(QStringLiteral("Picsplit"));
    Picsplit->setAutoFillBackground(true);
    QPalette workspace = Picsplit->palette();
    // The automatic background is filled with the Window role, so the dark shade has to be copied
    // into that role to be seen.
    workspace.setColor(QPalette::Window, workspace.color(QPalette::Dark));
    Picsplit->setPalette(workspace);
    Picsplit->hide();
    // The band under the strip shows the sizing pointer as soon as the mouse is over it.
    setMouseTracking(true);
    connect(Picture1, &PictureBox::pressed, this,
            [this](QMouseEvent *e) { RunGuarded([&] { Picture1_MouseDown(e->position().toPoint()); }); });
    connect(Picture1, &PictureBox::moved, this,
            [this](QMouseEvent *e) { RunGuarded([&] { Picture1_MouseMove(e->position().toPoint()); }); });
    connect(Picture1, &PictureBox::released, this, [this] { RunGuarded([this] { Picture1_MouseUp(); }); });
}

void frmSWLT::mousePressEvent(QMouseEvent *e)
{
    // Marks the drag as begun on the window's own surface; mouseReleaseEvent changes the strip's
    // height only while this mode stands.
    mouse.strMode = QStringLiteral("OVKCHANGESIZE");
    Picsplit->setGeometry(0, e->position().toPoint().y(), width(), 3);
    Picsplit->show();
    Picsplit->raise();
}

void frmSWLT::mouseMoveEvent(QMouseEvent *e)
{
    setCursor(Qt::SizeVerCursor);
    // With mouse tracking on, moves without a button arrive here too; the bar is then hidden and
    // moving it shows nothing.
    Picsplit->move(0, e->position().toPoint().y() + 1);
}

void frmSWLT::mouseReleaseEvent(QMouseEvent *e)
{
    Picsplit->hide();
    if (mouse.strMode != u"OVKCHANGESIZE")
        return;
    // The event counts from the window's top but the strip starts under the menu bar: a release at
    // 120 below a 20 pixel bar asks for a height of 100.
    m_stripHeight = SwltOverviewStrip::heightFor(e->position().toPoint().y() - innerTop());
    RunGuarded([this] { placeParts(); });
}

void frmSWLT::mnu_zone_Click()
{
    Picture1->setVisible(mnu_zone->isChecked());
    // Showing or hiding the strip changes the canvas's height, so everything is placed again,
    // which also repaints both pictures.
    placeParts();
}

void frmSWLT::Picture1_Paint()
{
    if (!mnu_zone->isChecked())
        return;
    PrintSet &ps = *m_state.printSet;
    Picture1->fitPicture();
    // Fitted to maxx and maxy, so CalPageNum must have run since the works last moved.
    OverlookScale = SwltOverviewStrip::fit(Picture1->size(), QSize(maxx, maxy), m_box);
    // While a relation, the frame or works are dragged the strip keeps its picture.
    if (mouse.strMode != u"WOKADDREL" && mouse.strMode != u"OVKMOV" && mouse.strMode != u"WOKCHANGE") {
        gfx::PainterSurface surface(&Picture1->picture());
        DrawObject target(&surface);
        MoxMeta meta;
        SwltScene scene {m_state.Project->StartDate, *m_state.Tasks, ps, target, Picture1->picture().size(), m_box};
        // The strip is drawn at its fitted scale instead of the window's zoom, so the whole
        // network stays on it however far the canvas is zoomed in.
        scene.ownScale = OverlookScale;
        const DrawTargetScope drawing(ps, 单代号, 窗体);
        DrawSwltOverview(meta, scene, gfx::colors::White);
        meta.GetHDC(nullptr);
    }
    Picture1->update();
    // Placed even when the picture was kept, since the scale, the offsets or the canvas size may
    // have changed all the same.
    placeOverviewFrame();
}

void frmSWLT::placeOverviewFrame()
{
    // Computed from the offsets, the canvas size and the zoom, so it has to be called again after
    // a change to any of them. An empty result hides the frame.
    const QRect frame = SwltOverviewStrip::frame(OverlookScale, QPoint(view().OffsetX, view().OffsetY), pic1->size(),
                                                 view().PFDSX());
    Shape2->setGeometry(frame);
    Shape2->setVisible(!frame.isEmpty());
}

void frmSWLT::Picture1_MouseDown(QPoint at)
{
    m_strip.press(at, Shape2->geometry());
}

void frmSWLT::Picture1_MouseMove(QPoint at)
{
    unsetCursor();
    if (const std::optional<QRect> held = m_strip.move(at))
        Shape2->move(held->topLeft());
}

void frmSWLT::Picture1_MouseUp()
{
    // Both bars are moved inside the callback. While the mode is OVKMOV, onScroll only stores the
    // new offsets, so canvas and strip are painted once, after the release, and not once for each
    // bar. A release that drops nothing paints nothing.
    const bool dropped = m_strip.release(OverlookScale, view().PFDSX(), {HScroll1->minimum(), HScroll1->maximum()},
                                         {VScroll1->minimum(), VScroll1->maximum()}, [this](QPoint values) {
                                             Shape2->move(m_strip.CatchRect.topLeft());
                                             HScroll1->setValue(values.x());
                                             VScroll1->setValue(values.y());
                                         });
    if (!dropped)
        return;
    pic1_Paint();
    Picture1_Paint();
}

CSWLT &frmSWLT::view() const
{
    // Hands out a changeable reference although the method is const: writing to it changes the
    // print set's view, which outlives the window.
    return *m_state.printSet->mSWLT;
}

const CTasks &frmSWLT::selection() const
{
    return *m_state.printSet->mHDT->SelTasks;
}

// ---- Opening, activation, placing ----

void frmSWLT::Load()
{
    PrintSet &ps = *m_state.printSet;
    DrawTargetScope::switchTo(ps, 单代号, 窗体);
    // A new opening starts at the chart's top-left corner, where its hidden bars stand.
    view().OffsetX = 0;
    view().OffsetY = 0;
    ps.PeD = vb::CLng(double(m_state.Project->restTime));
    MnuShowtime_click();
    AuToSwlt1(*m_state.Tasks, ps);
    // The layout moves the corners that the extent is measured from, so extent and ranges come
    // after it and the final painting last.
    CalPageNum();
    pic1_Paint();
}

void frmSWLT::Activate()
{
    PrintSet &ps = *m_state.printSet;
    setWindowTitle(Caption);
    DrawTargetScope::switchTo(ps, 单代号, 窗体);
    ps.setTtext(m_state.Project->Name + Caption);
    CalPageNum();
    pic1_Paint();
    Picture1_Paint();
}

bool frmSWLT::event(QEvent *e)
{
    // An activation that arrives before loaded() holds is left to the base class alone. Both
    // branches fall through to ChartWindow::event, so the base still sees the event.
    if (e->type() == QEvent::WindowActivate && loaded())
        RunGuarded([this] { Activate(); });
    else if (e->type() == QEvent::WindowDeactivate)
        m_undo.clear(); // whatever opens over the window ends its undo history
    return ChartWindow::event(e);
}

void frmSWLT::resized()
{
    placeParts();
}

void frmSWLT::MnuSwltLocalShow_Click()
{
    placeParts();
}

void frmSWLT::placeParts()
{
    const int top = innerTop();
    MenuBar->setGeometry(0, 0, width(), top);
    const int inner = height() - top;
    // Nothing but the menu bar is placed while the print set is on another chart kind or the
    // window is too small to hold a canvas.
    if (m_state.printSet->Flag != 单代号 || width() < 100 || inner < 2)
        return;
    if (mnu_zone->isChecked()) {
        // The strip over the full width; the two pixels below it are its edge.
        Picture1->setGeometry(0, top, width(), m_stripHeight);
        // The absolute value plus 1 keeps the height positive even when the strip is taller than
        // the inner area: with a strip of 73, an inner height of 400 gives 326 and one of 60 gives
        // 16.
        pic1->setGeometry(0, top + m_stripHeight + 2, width(), std::abs(inner - m_stripHeight - 2) + 1);
    } else {
        pic1->setGeometry(0, top, width(), inner);
    }
    // Hidden first, so that onScroll ignores value changes while the ranges are set; setRange
    // shows again each bar the new size needs.
    HScroll1->hide();
    VScroll1->hide();
    CalPageNum();
    pic1_Paint();
    Picture1_Paint();
}

void frmSWLT::placeScrollBars()
{
    const int w = pic1->width();
    const int h = pic1->height();
    // The vertical bar stops above a visible horizontal one, which keeps the full width. setRange
    // must therefore have settled both bars before this runs.
    const int below = HScroll1->isVisible() ? ScrollBarWidth : 0;
    VScroll1->setGeometry(w - ScrollBarWidth, 0, ScrollBarWidth, std::max(1, h - below));
    HScroll1->setGeometry(0, h - ScrollBarWidth, w, ScrollBarWidth);
}

// ---- Drawing ----

void frmSWLT::pic1_Paint()
{
    PrintSet &ps = *m_state.printSet;
    // Comes before the surface is opened, because the painting and its size are both taken from
    // this picture.
    pic1->fitPicture();
    {
        gfx::PainterSurface surface(&pic1->picture());
        DrawObject target(&surface);
        MoxMeta meta;
        SwltPaint paint {{m_state.Project->StartDate, *m_state.Tasks, ps, target, pic1->picture().size(), m_box},
                         ps, view(), selection(), SwltOverlay {}};
        paint.overlay = m_canvasBinding->overlay();
        paint.overlay.grips = m_notes.grips();
        PaintSwlt(meta, paint);
        meta.GetHDC(nullptr);
        // Tells the binding which overlay the new picture contains, since its feedback between
        // paints starts from the overlay last shown.
        m_canvasBinding->painted(paint.overlay);
    }
    // A note being dragged keeps the picture, and its rectangle with it.
    if (mouse.strMode != u"TXTCHANGE" && mouse.strMode != u"PICCHANGE")
        m_notes.feedback().clear();
    pic1->update();
}

void frmSWLT::repaintCanvas(bool overview)
{
    pic1_Paint();
    if (overview)
        Picture1_Paint();
}

void frmSWLT::MnuShowtime_click()
{
    pic1_Paint();
}

void frmSWLT::CalPageNum()
{
    PrintSet &ps = *m_state.printSet;
    const QSize extent = SwltDrawingExtent(*m_state.Tasks, m_box);
    maxx = extent.width();
    maxy = extent.height();
    const double z = view().PFDSX();
    // The 100 pixels are extra scrolling room past the drawing: an extent of 800 at zoom 1.5 gives
    // 1300.
    SetSwltScrollRanges(vb::CLng(z * maxx + 100), vb::CLng(z * maxy + 100));
    // The pages are counted with the preview as target and over the drawing alone, so the same
    // extent of 800 counts as 1200 there, without the scrolling room.
    const DrawTargetScope target(ps, 单代号, 打印预览);
    int32_t across = vb::CLng(z * maxx);
    int32_t down = vb::CLng(z * maxy);
    try {
        ps.SetNumXY(across, down);
    } catch (const VbError &) {
        // Page settings that leave no room: the preview refuses them when it opens. A message
        // here would come back at every activation, the one after its own box closed too.
    }
}

void frmSWLT::SetSwltScrollRanges(int32_t extentX, int32_t extentY)
{
    setRange(VScroll1, extentY, pic1->height(), view().OffsetY);
    setRange(HScroll1, extentX, pic1->width(), view().OffsetX);
    // Last, because the vertical bar's length depends on whether the horizontal one is shown.
    placeScrollBars();
}

void frmSWLT::setRange(QScrollBar *bar, int32_t extent, int32_t shown, int32_t &offset)
{
    const std::optional<int32_t> max = SwltScrollRanges::maximum(extent, shown);
    if (!max) {
        // Hidden before its range collapses: the value then drops to 0 and signals, and onScroll,
        // which skips hidden bars, does not paint in the middle of the calculation. For the same
        // reason the offset has to be cleared by hand below.
        bar->hide();
        bar->setRange(0, 0);
        offset = 0;
        return;
    }
    // Qt pulls a value beyond the new maximum back, say 300 to 200 when the maximum becomes 200.
    // On a bar already shown that change reaches onScroll, which moves the offset and repaints.
    bar->setMaximum(*max);
    bar->show();
}

void frmSWLT::onScroll(QScrollBar *bar, int32_t &offset, int value)
{
    // isHidden tells only whether the bar itself was hidden; isVisible would also be false as long
    // as the window is not shown.
    if (bar->isHidden())
        return;
    // During a drag of the overview frame only the offset follows; Picture1_MouseUp paints once at
    // the end.
    if (mouse.strMode == u"OVKMOV") {
        offset = SwltScrollRanges::offsetFor(value, view().PFDSX());
        return;
    }
    // Drawing a relation, moving works and selecting with a band go on while the canvas scrolls,
    // so they keep their mode and pointer. Another mode ends here, as it refers to a place that
    // has just moved.
    if (mouse.strMode != u"WOKADDREL" && mouse.strMode != u"WOKCHANGE" && mouse.strMode != u"SELEWORKS") {
        mouse.strMode.clear();
        pic1->unsetCursor();
        placeScrollBars();
    }
    // The offset counts in zoom-1 pixels, hence the zoom in the conversion. It must be stored
    // before painting, which reads it from the view.
    offset = SwltScrollRanges::offsetFor(value, view().PFDSX());
    pic1_Paint();
    // The frame follows the canvas; the outline itself does not change.
    placeOverviewFrame();
}

// ---- Zoom ----

void frmSWLT::setZoom(float zoom)
{
    // Set first, because the scroll ranges, the page count and the canvas are all worked out from
    // it.
    view().setPFDSX(zoom);
    CalPageNum();
    pic1_Paint();
    Picture1_Paint();
}

void frmSWLT::MnuSwltExtend1_Click()
{
    mouse.strMode.clear();
    setZoom(SwltZoom::zoomedIn(view().PFDSX()));
}

void frmSWLT::MnuSwltReduce1_Click()
{
    mouse.strMode.clear();
    // Without a further step down there is no value, and the zoom and both pictures stay; the
    // mouse mode has ended all the same.
    if (const std::optional<float> zoom = SwltZoom::zoomedOut(view().PFDSX()))
        setZoom(*zoom);
}

void frmSWLT::MnuSwltShowNormal_Click()
{
    mouse.strMode.clear();
    setZoom(1);
}

// ---- Keys ----

void frmSWLT::keyPressEvent(QKeyEvent *e)
{
    // A key takes the pointer back to the arrow: a press then starts no note drag.
    pic1->unsetCursor();
    // The binding sets the canvas's cursor from this value after a mouse event, so resetting the
    // visible cursor alone would not last.
    mouse.MousePointer = 0;
    const SwltKeys::Bar h {HScroll1->isVisible(), HScroll1->value(), HScroll1->maximum()};
    const SwltKeys::Bar v {VScroll1->isVisible(), VScroll1->value(), VScroll1->maximum()};
    const SwltKeys::Action action = SwltKeys::dispatch(e->key(), mouse.strMode, h, v);
    RunGuarded([&] {
        switch (action.command) {
        case SwltKeys::Command::ZoomIn: MnuSwltExtend1_Click(); break;
        case SwltKeys::Command::ZoomOut: MnuSwltReduce1_Click(); break;
        case SwltKeys::Command::Scroll:
            // QScrollBar keeps the sum within its range and signals only a real change, so at the
            // end of the range nothing is painted.
            HScroll1->setValue(HScroll1->value() + action.dx);
            VScroll1->setValue(VScroll1->value() + action.dy);
            break;
        case SwltKeys::Command::DeletePicture: deleteNote(true); break;
        case SwltKeys::Command::DeleteText: deleteNote(false); break;
        case SwltKeys::Command::None: break;
        }
    });
    // A key without a command here goes directly to QDialog, which closes the window on Escape.
    if (action.command == SwltKeys::Command::None)
        QDialog::keyPressEvent(e);
}

// The view may have no picture or text collection; then nothing is removed. The id and the mode
// are reset in that case too, so that a later command does not work on the old note.
void frmSWLT::deleteNote(bool picture)
{
    const CSWLT &v = view();
    if (picture) {
        if (v.DPICS)
            v.DPICS->Remove(mouse.strPicID);
        mouse.strPicID = QStringLiteral("0");
    } else {
        if (v.DTXTS && v.DTXTS->Item(mouse.strTxtID))
            v.DTXTS->Remove(mouse.strTxtID);
        mouse.strTxtID = QStringLiteral("0");
    }
    mouse.strMode.clear();
    pic1_Paint();
}

void frmSWLT::MnuSwltDelPic_Click()
{
    // Only in this mode is strPicID taken as the picture to delete; otherwise the command does
    // nothing.
    if (mouse.strMode == u"PICCANCHANGE")
        deleteNote(true);
}

// ---- Layout on request, undo, snap ----

bool frmSWLT::askAutoLayout() const
{
    // No is the default: Enter keeps the boxes the user placed.
    return Prompt::current().ask(QStringLiteral("自动布图将忽略以前的人工调整,继续吗?"), Prompt::Question,
                                 Prompt::YesNo, QString(), Prompt::SecondButton) == Prompt::AnswerYes;
}

void frmSWLT::mnu_auto_Click()
{
    if (!askAutoLayout())
        return;
    // The snapshot has to be taken before the layout overwrites the corners, or DwltResume would
    // have nothing older to put back.
    ResumeAutoChange();
    {
        const DrawTargetScope target(*m_state.printSet, 单代号, 窗体);
        AuToSwlt1(*m_state.Tasks, *m_state.printSet);
    }
    CalPageNum();
    pic1_Paint();
    Picture1_Paint();
}

void frmSWLT::MnuSwltAutoDraw_Click()
{
    if (!askAutoLayout())
        return;
    ResumeAutoChange();
    CalPageNum();
    pic1_Paint();
}

void frmSWLT::ResumeAutoChange()
{
    m_undo.ResumeAutoChange(*m_state.Tasks);
}

void frmSWLT::ResumeMove()
{
    m_undo.ResumeMove(selection());
}

void frmSWLT::DwltResume()
{
    m_undo.DwltResume(*m_state.Tasks, *m_state.printSet->mHDT->SelTasks);
    pic1_Paint();
}

void frmSWLT::MnuSwltSnap_Click()
{
    SwltSnap(*m_state.Tasks, m_box);
    pic1_Paint();
}

// ---- Find ----

void frmSWLT::MnuSwltFind_Click()
{
    const SwltFind::View v {view().PFDSX(), pic1->size(),         m_box, view().OffsetX, view().OffsetY,
                            HScroll1->maximum(), VScroll1->maximum()};
    const SwltFind::Result found = SwltFind::find(*m_state.Tasks, m_state.CurrentTask, v);
    // Finding nothing is not always worth a message: when the text is empty the command ends
    // silently.
    if (!found.work) {
        if (!found.message.isEmpty())
            Prompt::current().message(found.message);
        return;
    }
    if (found.hValue)
        HScroll1->setValue(*found.hValue);
    if (found.vValue)
        VScroll1->setValue(*found.vValue);
    // Painted after scrolling and before marking: the mark is computed from the offsets the bars
    // have just set, and is drawn on top of this picture.
    pic1_Paint();
    mouse.rcMark = SwltFind::mark(*found.work, view().PFDSX(), view().OffsetX, view().OffsetY, m_box);
    drawMark();
}

void frmSWLT::drawMark()
{
    {
        gfx::PainterSurface surface(&pic1->picture());
        // The null brush leaves the inside of the frame unfilled, so the box stays readable.
        surface.setBrush(gfx::Brush {gfx::BS_NULL, MarkColor, 0});
        surface.setPen(gfx::Pen {gfx::PS_SOLID, 3, MarkColor});
        surface.rectangle(mouse.rcMark.left(), mouse.rcMark.top(), mouse.rcMark.right(), mouse.rcMark.bottom());
        // A thin line of the inverse colour down the middle of the thick frame.
        surface.setRop2(gfx::R2_XORPEN);
        // XORing the mark's colour over itself gives zero: 0x0000FF with 0x0000FF is 0x000000, so
        // the thin line shows black on the frame.
        surface.setPen(gfx::Pen {gfx::PS_SOLID, 1, MarkColor});
        surface.rectangle(mouse.rcMark.left(), mouse.rcMark.top(), mouse.rcMark.right(), mouse.rcMark.bottom());
        surface.setRop2(gfx::R2_COPYPEN);
    }
    pic1->update();
}

// ---- Display kinds and page set-up ----

void frmSWLT::setDisplayKind(const QString &style)
{
    // The extent depends on the corners and the fixed box size, not on the display kind, so a
    // repaint without CalPageNum is enough.
    view().Pstyle = style;
    MnuShowtime_click();
}

void frmSWLT::MnuSwltTimeFirst_Click() { setDisplayKind(QStringLiteral("最早")); }
void frmSWLT::MnuSwltTimeFL_Click() { setDisplayKind(QStringLiteral("最早最迟")); }
void frmSWLT::MnuSwltTimeLater_Click() { setDisplayKind(QStringLiteral("最迟")); }
void frmSWLT::MnuSwltTimePlan_Click() { setDisplayKind(QStringLiteral("计划")); }
void frmSWLT::MnuSwltTimegood_Click() { setDisplayKind(QStringLiteral("优化")); }
void frmSWLT::MnuSwltTimePP_Click() { setDisplayKind(QStringLiteral("计划实际")); }
void frmSWLT::MnuSwltTimePra_Click() { setDisplayKind(QStringLiteral("实际")); }

void frmSWLT::cmd设置_Click()
{
    {
        // The scope closes with the block, before the canvas is painted again.
        const DrawTargetScope target(*m_state.printSet, 单代号, 窗体);
        ShowPageSetup({*m_state.printSet, m_state, *m_state.Project, *m_state.Calendar, m_state.colorChooser(),
                       m_state.fontChooser()},
                      this);
    }
    MnuShowtime_click();
}

} // namespace varo
