/*
 * Runs the window that shows and edits a network: a thumbnail strip, a splitter, the time ruler
 * and the canvas with its two scroll bars. Menu commands, keys and scroll bars change shared view
 * state such as the day width, left day and vertical offset, then call DwltRedraw, which brings
 * the layout up to date and paints into the panes' pictures. While an automatic layout is pending
 * DwltRedraw paints nothing; Activate runs that layout and clears the flag first. A failed layout
 * is remembered, so that later activations do not start the engine again.
 */
#include "frmdwlt.h"

#include "base/prompt.h"
#include "base/screenmetrics.h"
#include "base/vbnumbers.h"
#include "device/drawobject.h"
#include "device/drawtargetscope.h"
#include "device/moxmeta.h"
#include "device/paintersurface.h"
#include "model/drawingend.h"
#include "netdraw/dwltlayoutdue.h"
#include "netedit/networknotes.h"
#include "netwindow/dwltcanvasbinding.h"
#include "netwindow/dwltcursor.h"
#include "netwindow/dwltfind.h"
#include "netwindow/dwltkeys.h"
#include "netwindow/dwltselectionmarks.h"
#include "netwindow/dwltzoom.h"
#include "pagedraw/chartsettings.h"
#include "pagedraw/metafileexport.h"
#include "pagedraw/pageplan.h"
#include "pagesetup/pagesetupopener.h"
#include "pagesetup/pagesetupsources.h"
#include "previewwindow/previewchart.h"
#include "previewwindow/previewopener.h"
#include "ui/eventguard.h"
#include "ui/picturebox.h"
#include "ui/scrollrange.h"
#include "chartparts/timeruler.h"
#include "state/controlstate.h"
#include "views/cdwlt.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

namespace varo {

namespace {

//! The splitter under the thumbnail: 60 twips.
constexpr int SplitterTwips = 60;
// The node style with numbers. InitDwltView gives it a fixed radius of 9, and paintThumbnail
// switches away from it while it draws.
const QString Numbered = QStringLiteral("有数字");

float screenTwipsX()
{
    return ScreenMetrics::current().twipsPerPixelX();
}

float screenTwipsY()
{
    return ScreenMetrics::current().twipsPerPixelY();
}

//! The page model's offsets, day width and node style and the view's node radius, which the
//! thumbnail's drawing changes for a while, given back when it ends.
class ThumbnailSettingsKept
{
public:
    // Reads the values at construction, so it must be created before the first setter of the
    // temporary settings is called.
    ThumbnailSettingsKept(PrintSet &ps, CDWLT &view)
        : m_ps(ps), m_view(view), m_offsetX(ps.OffsetX()), m_offsetY(ps.OffsetY()), m_unitX(ps.UnitX()),
          m_pstyle(ps.Pstyle()), m_radius(view.McR)
    {
    }
    ~ThumbnailSettingsKept()
    {
        m_ps.setUnitX(m_unitX);
        m_ps.setOffsetX(m_offsetX);
        m_ps.setOffsetY(m_offsetY);
        m_ps.setPstyle(m_pstyle);
        m_view.McR = m_radius;
    }
    // A copy would write the same old values back a second time, perhaps over newer ones.
    ThumbnailSettingsKept(const ThumbnailSettingsKept &) = delete;
    ThumbnailSettingsKept &operator=(const ThumbnailSettingsKept &) = delete;

private:
    PrintSet &m_ps;
    CDWLT &m_view;
    int32_t m_offsetX;
    int32_t m_offsetY;
    float m_unitX;
    QString m_pstyle;
    int32_t m_radius;
};

} // namespace

// The panes are built before Load runs, because Load ends in DwltDefault and the mode object holds
// a callback that draws on pic1 through withCanvas.
frmDWLT::frmDWLT(ControlState &state, ControlGlobals &globals, DwltNetworkOps network, QWidget *owner)
    : ChartWindow(QStringLiteral("双代号网络图"), owner), mDwlt(state.printSet->mDWLT), m_state(state),
      m_network(std::move(network)), m_marks(std::make_unique<DwltSelectionMarks>(*mDwlt)),
      m_modes(*mDwlt, [this] { withCanvas([this](DrawObject &pic) { m_marks->SeleObjectAdd(99, pic, false); }); })
{
    resize(900, 600);
    buildPanes();
    m_editing = new DwltCanvasBinding(*this, state, state, state, state.services(), globals);
    buildMenu();
    Load();
}

frmDWLT::~frmDWLT() = default;

void frmDWLT::buildPanes()
{
    pic3 = new PictureBox(this);
    // The thumbnail starts closed; mnu_zone_Click opens it.
    pic3->hide();
    Shape2 = new QFrame(pic3);
    Shape2->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape2->setLineWidth(2);
    // A press on the frame has to reach pic3, whose handlers run the drag, so the frame lets the
    // mouse through.
    Shape2->setAttribute(Qt::WA_TransparentForMouseEvents);
    Frame1 = new QFrame(this);
    Frame1->setCursor(Qt::SizeVerCursor);
    Frame1->hide();
    // The splitter is a plain QFrame, so its mouse events are handled in eventFilter.
    Frame1->installEventFilter(this);
    PIC2 = new PictureBox(this);
    pic1 = new PictureBox(this);
    // Hover feedback and pointer shapes follow the mouse without a button.
    for (PictureBox *pane : {pic1, PIC2, pic3})
        pane->setMouseTracking(true);
    // The canvas's menu opens from the editing's right press, never from Qt's context-menu event.
    pic1->setContextMenuPolicy(Qt::PreventContextMenu);
    PIC2->setContextMenuPolicy(Qt::PreventContextMenu);
    HScroll1 = addScrollBar(Qt::Horizontal, pic1);
    VScroll1 = addScrollBar(Qt::Vertical, pic1);
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int v) { RunGuarded([&] { onHScroll(v); }); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { RunGuarded([&] { onVScroll(v); }); });
    connect(pic1, &PictureBox::wheeled, this, [this](QWheelEvent *e) { RunGuarded([&] { onWheel(e); }); });
    connect(pic3, &PictureBox::pressed, this, [this](QMouseEvent *e) { RunGuarded([&] { onThumbPress(e); }); });
    connect(pic3, &PictureBox::moved, this, [this](QMouseEvent *e) { RunGuarded([&] { onThumbMove(e); }); });
    connect(pic3, &PictureBox::released, this, [this](QMouseEvent *e) { RunGuarded([&] { onThumbRelease(e); }); });
}

void frmDWLT::buildMenu()
{
    mnuView = new QMenu(QStringLiteral("预览"), this);
    mnuView->addAction(QStringLiteral("放大"), this, [this] { RunGuarded([this] { MnudwltExtend1_Click(); }); });
    mnuView->addAction(QStringLiteral("缩小"), this, [this] { RunGuarded([this] { MnudwltReduce1_Click(); }); });
    QMenu *mnuPic = mnuView->addMenu(QStringLiteral("图片"));
    mnuPic->addAction(QStringLiteral("增加图片"), this, [this] { RunGuarded([this] { m_editing->addPicture(); }); });
    mnuPic->addAction(QStringLiteral("删除图片"), this, [this] { RunGuarded([this] { MnuDwltDelPic_Click(); }); });
    QMenu *mnuTxt = mnuView->addMenu(QStringLiteral("标注"));
    mnuTxt->addAction(QStringLiteral("增加标注"), this, [this] { RunGuarded([this] { m_editing->addText(); }); });
    mnuTxt->addAction(QStringLiteral("修改标注"), this, [this] { RunGuarded([this] { m_editing->editText(); }); });
    mnuTxt->addAction(QStringLiteral("删除标注"), this, [this] { RunGuarded([this] { mnuTxtDel_Click(); }); });
    mnuView->addAction(QStringLiteral("自动布图"), this, [this] { RunGuarded([this] { mnu_autoDwlt_Click(); }); });
    mnu_zone = mnuView->addAction(QStringLiteral("显示缩略图"), this, [this] { RunGuarded([this] { mnu_zone_Click(); }); });
    // Qt flips the tick by itself on a click; mnu_zone_Click then sets it from the pane's state,
    // so the two agree.
    mnu_zone->setCheckable(true);
    mnuView->addAction(QStringLiteral("输出WMF"), this, [this] { RunGuarded([this] { mnu_wmf_Click(); }); });
    mnuView->addAction(QStringLiteral("图形参数"), this, [this] { RunGuarded([this] { MnuDwltSet_Click(); }); });
    mnuView->addAction(QStringLiteral("打印预览"), this, [this] { RunGuarded([this] { DoPreview(); }); });
    popRuler = new QMenu(QStringLiteral("标尺"), this);
    popRuler->addAction(QStringLiteral("删除标尺"), this, [this] { RunGuarded([this] { DelRuler(); }); });
}

void frmDWLT::popupViewMenu(const QPoint &at)
{
    mnuView->popup(at);
}

void frmDWLT::popupRulerMenu(const QPoint &at)
{
    popRuler->popup(at);
}

void frmDWLT::DelRuler()
{
    m_editing->DelRuler();
}

void frmDWLT::cmd设置_Click()
{
    // Kept from before the dialog, so that a row height changed in it can be told afterwards.
    const int32_t rowHeight = mDwlt->RowHeight;
    {
        const DrawTargetScope target(*m_state.printSet, 双代号, 窗体);
        ShowPageSetup({*m_state.printSet, m_state, *m_state.Project, *m_state.Calendar, m_state.colorChooser(),
                       m_state.fontChooser(), m_editing->ruler().MoveRuler},
                      nullptr);
    }
    // New rows change the window's page count and scroll ranges.
    if (mDwlt->RowHeight != rowHeight)
        FreshDwlt();
    DwltRedraw();
}

void frmDWLT::MnuDwltSet_Click()
{
    cmd设置_Click();
}

void frmDWLT::MnuDWltRulerSet_Click()
{
    cmd设置_Click();
}

void frmDWLT::DoPreview()
{
    PrintSet &ps = *m_state.printSet;
    // The preview prints the network without its resource band.
    ps.setBlnShowRes(false);
    ps.InitPrintSet();
    // A refusal was said by the preview: the window does not run the engine again for it.
    if (!RunPreview(m_state, 双代号, PreviewChart{nullptr, mDwlt}, *m_state.Tasks, nullptr, nullptr))
        m_layoutFailed = true;
    // Activate switches the page model back to the window as its target and redraws.
    Activate();
}

void frmDWLT::Options()
{
    // The page count is renewed before the dialog opens on the same page model.
    CalPageNum(-1);
    cmd设置_Click();
    pic1->setFocus();
    DwltRedraw();
}

void frmDWLT::mnu_wmf_Click()
{
    SaveMetafileAs(m_state.fileChooser(), [this](const QString &path) { return SaveMetaFile(path); });
}

bool frmDWLT::SaveMetaFile(const QString &mfilename)
{
    // A host may export while the window shows: the picture holds the network as it is now, or nothing.
    {
        const DrawTargetScope target(*m_state.printSet, 双代号, 窗体);
        if (!DwltLayoutReadyToDraw(
                {*mDwlt, *m_state.printSet, *m_state.Project, m_state.bnAutoDwlt, m_state.DwltFlowStyle}))
            return false;
    }
    // The window draws every work of the plan.
    const PagePlan plan{*m_state.Project, *m_state.Calendar, *m_state.Tasks, *m_state.Tasks};
    // The days before the start are narrowed to 16 bits here, so they must fit that range.
    const ChartSettings charts{nullptr, int16_t(m_state.DaysBeforeStart), m_state.TimeRuler_Vert != 0,
                               m_state.dwltLineWidth, m_state.DwltNodeSize};
    return SaveDwltMetafile(*m_state.printSet, plan, charts, *mDwlt, mfilename);
}

// Draws straight onto the canvas's stored picture, on top of what is there. The result lasts until
// the next drawPanes, which draws the picture anew, so callers use it for passing marks. The inner
// block ends the surface before the pane is asked to repaint from the same picture.
void frmDWLT::withCanvas(const std::function<void(DrawObject &)> &draw)
{
    {
        gfx::PainterSurface surface(&pic1->picture());
        DrawObject pic(&surface);
        draw(pic);
    }
    pic1->update();
}

// ---- Opening ----

void frmDWLT::Load()
{
    PrintSet &ps = *m_state.printSet;
    // Switched for good, not for a scope: the settings below are made for the window as target.
    DrawTargetScope::switchTo(ps, 双代号, 窗体);
    InitDwltView();
    ps.setPerFixH(2.0f / 3.0f * ps.TimeRulerHeight() * 567 / screenTwipsY());
    // Whole twips for the integer arithmetic of the panes and the splitter; the drawing itself
    // asks for the exact values.
    twipsPerPixelX = vb::CLng(screenTwipsX());
    twipsPerPixelY = vb::CLng(screenTwipsY());
    // Integer division: at 15 twips a pixel the strip is 1092 / 15 = 72 pixels high. Dragging the
    // splitter replaces this height later.
    m_thumbHeight = 1092 / std::max(twipsPerPixelY, 1);
    DwltDefault();
}

void frmDWLT::InitDwltView()
{
    PrintSet &ps = *m_state.printSet;
    const CProject &project = *m_state.Project;
    mDwlt->dResumes = std::make_shared<CresumeS>();
    // The same sum as in onHScroll for a bar value of 0, so the view and the bar start in step.
    mDwlt->SetLeftDay(project.StartDate - m_state.DaysBeforeStart);
    ps.setOffsetY(0);
    // Just a layout that is kept gets its colours here; with an automatic one pending the nodes
    // are left alone.
    if (!m_state.bnAutoDwlt)
        colourNodes();
    ps.Pad = vb::CLng(project.StartDate);
    ps.PsDate = project.StartDate;
    // The planned days, which the thumbnail and the fitted day width both use as the plan's
    // length.
    ps.PeD = vb::CLng(double(project.restTime));
    mDwlt->WorkOper = 移动;
    if (ps.Pstyle() == Numbered) {
        m_state.DwltNodeSize = 9;
        mDwlt->McR = 9;
    } else {
        // At 15 twips a pixel this is 500 / 240 = 2.08, so a radius of 2.
        mDwlt->McR = vb::CLng(500.0 / (double(screenTwipsX()) * 16));
    }
}

// Gives all nodes the base colour first, then recolours both end nodes of the drawn works whose FT
// is 0. Because the second pass writes just the one colour, a node shared with other works ends up
// with it whatever the order of the tasks.
void frmDWLT::colourNodes()
{
    const PrintSet &ps = *m_state.printSet;
    for (const CNodePtr &node : *mDwlt->dNodes)
        node->color = ps.WYBC;
    for (const CTaskPtr &w : *m_state.Tasks) {
        // Works that are not drawn or lack a start or end node number have no nodes to colour.
        if (w->FT != 0 || w->drawNum == 0 || w->Ns < 1 || w->Ne < 1)
            continue;
        // Collections count from 1, and childTasks may be null for a work without children.
        const CTaskPtr firstChild = w->childTasks ? w->childTasks->Item(1) : nullptr;
        if (firstChild && firstChild->drawNum != 0)
            continue; // an open summary: its children carry the colour
        // Nodes are looked up by their number as text, so a work from 3 to 5 colours the nodes "3"
        // and "5". A number without a node is passed over.
        for (int32_t n : {w->Ns, w->Ne})
            if (const CNodePtr node = mDwlt->dNodes->Item(QString::number(n)))
                node->color = ps.WGJC;
    }
}

// Brings the window fully up to date: page model target, layout, scroll ranges, then the picture.
// Resizing and closing the preview both end here, so it must bear being called often.
void frmDWLT::Activate()
{
    PrintSet &ps = *m_state.printSet;
    DrawTargetScope::switchTo(ps, 双代号, 窗体);
    if (m_state.Tasks->Count() == 0)
        *mDwlt->dFws = CFworks(); // emptied in place: the plan record holds the same set
    bringLayoutUpToDate();
    // Cleared between the two steps on purpose: the layout run above still reads the flag, while
    // DwltRedraw below would return early if it were set.
    m_state.bnAutoDwlt = false;
    // Comes after the layout, since the number of rows may have changed.
    ChangeScroll();
    DwltRedraw();
}

void frmDWLT::bringLayoutUpToDate()
{
    // After a failed run only a layout asked for runs the engine again (every resize activates the
    // window); the old nodes follow the times meanwhile.
    if (m_layoutFailed && !m_state.bnAutoDwlt) {
        if (m_state.Project->DwltChange)
            UpdateDwltLayout();
        return;
    }
    const DwltNetwork network {*mDwlt, *m_state.printSet, *m_state.Project, m_state.bnAutoDwlt,
                               m_state.DwltFlowStyle};
    // A host that gave no engine counts as no failure. The result goes to tellLayout, which sets
    // the flag that the branch above tests on the next call.
    tellLayout(BringDwltLayoutUpToDate(
        network, [this] { return m_network.RegenerateDwlt ? m_network.RegenerateDwlt() : DwltLayoutFailure::None; },
        [this] { UpdateDwltLayout(); }));
}

// Does nothing while the page model is set to another chart type or the window has no real size.
// Since it ends in Activate, a resize can start the layout engine.
void frmDWLT::resized()
{
    if (m_state.printSet->Flag != 双代号 || width() <= 1 || height() < 1)
        return;
    layoutPanes();
    if (loaded())
        Activate();
}

// ---- Panes and drawing ----

int frmDWLT::rulerHeightPx() const
{
    // At 15 twips a pixel a ruler height of 2 gives 2 * 567 / 15 = 75.6, so 76 pixels. The lower
    // bound keeps the pane from vanishing.
    return std::max(1, vb::CLng(double(mDwlt->TimeRulerHeight) * 567 / screenTwipsY()));
}

// Stacks the panes from the top down: thumbnail and splitter if shown, then the ruler, and the
// canvas in what is left. It reads m_thumbHeight, so a new strip height takes effect at the next
// call.
void frmDWLT::layoutPanes()
{
    int top = 0;
    if (pic3->isVisible()) {
        pic3->setGeometry(0, 0, width(), m_thumbHeight);
        Frame1->setGeometry(0, m_thumbHeight, width(), std::max(1, SplitterTwips / std::max(twipsPerPixelY, 1)));
        Frame1->show();
        // QRect's bottom is the last row inside, hence the 1: a strip of 72 pixels and a splitter
        // of 4 put the ruler at 76.
        top = Frame1->geometry().bottom() + 1;
    } else {
        Frame1->hide();
    }
    PIC2->setGeometry(0, top, width(), rulerHeightPx());
    top += PIC2->height();
    // In a very low window the canvas still keeps one pixel of height.
    pic1->setGeometry(0, top, width(), std::max(1, height() - top));
    placeScrollBars();
}

// Must run again whenever the vertical bar appears or goes, because the horizontal bar gives up
// its right end to it. The vertical bar stops above the horizontal one in either case.
void frmDWLT::placeScrollBars()
{
    const int w = pic1->width();
    const int h = pic1->height();
    HScroll1->setGeometry(0, h - ScrollBarWidth, w - (VScroll1->isVisible() ? ScrollBarWidth : 0), ScrollBarWidth);
    VScroll1->setGeometry(w - ScrollBarWidth, 0, ScrollBarWidth, h - ScrollBarWidth);
}

// The usual last step after a change to the view. The panes are laid out even when nothing is
// painted; the pictures are drawn first and the widgets asked to show them afterwards.
void frmDWLT::DwltRedraw()
{
    layoutPanes();
    // The nodes of a pending automatic layout are not there yet. Activate runs it, clears the flag
    // and calls this again.
    if (m_state.bnAutoDwlt)
        return;
    m_state.printSet->bDrawTimelineTitle = true;
    // Checked before the page model is switched to the network: placing a picture leaves it as it was.
    if (mDwlt->NowWork == 增加图元)
        return;
    drawPanes();
    PIC2->update();
    pic1->update();
}

void frmDWLT::drawPanes()
{
    const DrawTargetScope target(*m_state.printSet, 双代号, 窗体);
    // The layout comes before any drawing, so that ruler, network and marks show the same state.
    bringLayoutUpToDate();
    drawRulerThen([this](gfx::PainterSurface &canvasSurface, DrawObject &canvasPic) {
        if (m_network.DrawDwlt) {
            MoxMeta meta;
            // The surface belongs to drawRulerThen and ends with it, so the metafile object is
            // detached again before this callback returns.
            meta.GetHDC(&canvasSurface);
            meta.ShadowPic = &canvasPic;
            mDwlt->DrawNodes = mDwlt->dNodes;
            m_network.DrawDwlt(*mDwlt, canvasPic, meta, RECT {0, 0, pic1->width(), pic1->height()},
                               DwltNetworkOps::Window);
            meta.GetHDC(nullptr);
        }
        // Drawn after the network, so that the marks of the selection lie on top of it.
        m_marks->SeleObjectShadow(0, 0, canvasPic);
    });
    if (pic3->isVisible())
        paintThumbnail();
}

// Both pictures take their pane's size first; the ruler draws its grid lines onto the canvas too.
void frmDWLT::drawRulerThen(const std::function<void(gfx::PainterSurface &, DrawObject &)> &drawCanvas)
{
    PIC2->fitPicture();
    pic1->fitPicture();
    gfx::PainterSurface rulerSurface(&PIC2->picture());
    gfx::PainterSurface canvasSurface(&pic1->picture());
    DrawObject rulerPic(&rulerSurface);
    DrawObject canvasPic(&canvasSurface);
    const TimeRulerScene scene {*m_state.printSet, *m_state.Project, *m_state.Calendar, m_state.TimeRuler_Vert != 0,
                                mDwlt->bShowInfoBar, mDwlt->mInfoBarW};
    // The ruler runs before the callback, so its grid lines lie beneath the network.
    DrawTimeRulerOnPicture(scene, *mDwlt, rulerPic, PIC2->picture().size(), canvasPic, pic1->picture().size());
    // drawRuler passes an empty function; the canvas then gets nothing beyond what the ruler draws
    // on it.
    if (drawCanvas)
        drawCanvas(canvasSurface, canvasPic);
}

// Redraws the ruler and its grid lines without the network or the selection marks, after fitting
// the ruler's interval to the view.
void frmDWLT::drawRuler()
{
    {
        const DrawTargetScope target(*m_state.printSet, 双代号, 窗体);
        AdjustRulerInterval(*mDwlt);
        drawRulerThen({});
    }
    PIC2->update();
    pic1->update();
}

void frmDWLT::UpdateDwltLayout()
{
    if (m_network.UpdateDwltLayout)
        m_network.UpdateDwltLayout();
}

// Draws with whatever scale and offsets are set at the moment, so the caller sets them first.
// Without a drawing routine from the host the picture stays as it is.
void frmDWLT::drawNetwork(PictureBox &pane, DwltNetworkOps::Mode mode, const RECT &clip)
{
    if (!m_network.DrawDwlt)
        return;
    gfx::PainterSurface surface(&pane.picture());
    DrawObject pic(&surface);
    MoxMeta meta;
    meta.GetHDC(&surface);
    meta.ShadowPic = &pic;
    m_network.DrawDwlt(*mDwlt, pic, meta, clip, mode);
    meta.GetHDC(nullptr);
}

// Draws the whole network small by lending the page model and the view the thumbnail's scales for
// one drawing. The settings are given back by the scope objects on return, also if the drawing
// throws.
void frmDWLT::paintThumbnail()
{
    PrintSet &ps = *m_state.printSet;
    pic3->fitPicture();
    const QSize strip = pic3->picture().size();
    // Measured even during a drag, so that the release converts the frame's place with current
    // scales.
    m_thumb.measure(*mDwlt, strip, ps.PeD, screenTwipsY());
    if (m_thumb.dragging())
        return; // the old picture stays under the frame while it moves
    const DrawTargetScope target(ps);
    // Declared after the target scope and so destroyed before it: the old settings are written
    // back while that scope is still in force.
    const ThumbnailSettingsKept kept(ps, *mDwlt);
    ps.setOffsetX(0);
    ps.setOffsetY(0);
    ps.setPstyle(QStringLiteral("无数字"));
    // The view's own zoom: the page model's would stop at 0.2 and cut a long network off.
    mDwlt->setPFDSX(m_thumb.thumbScaleY);
    // The day width is multiplied by the zoom when drawn, so the zoom is divided out here: 3
    // thumbnail pixels a day at a zoom of 0.1 need a day width of 30.
    ps.setUnitX(m_thumb.thumbScaleX / mDwlt->PFDSX());
    pic3->picture().fill(Qt::white);
    drawNetwork(*pic3, DwltNetworkOps::Thumbnail,
                RECT {0, 0, vb::CLng(0.9 * strip.width()), strip.height()});
    pic3->update();
}

// ---- Page count and scrolling ----

void frmDWLT::FreshDwlt()
{
    CalPageNum(-1);
    ChangeScroll();
}

// Works out the drawing's size and hands it to the page model. A maxRow of -1 asks for the lowest
// row of nodes, works, pictures and texts; another value is taken as the row count without a
// search.
void frmDWLT::CalPageNum(int32_t maxRow)
{
    PrintSet &ps = *m_state.printSet;
    int32_t rows = maxRow;
    if (rows == -1) {
        rows = std::max(0, mDwlt->dNodes->GetMaxY());
        for (const CTaskPtr &w : *m_state.Tasks)
            rows = std::max(rows, w->drawY);
        // Pictures and texts carry heights instead of rows, so without a row height they cannot be
        // converted and are left out.
        if (mDwlt->RowHeight > 0) {
            for (const CPicPtr &p : *mDwlt->DPICS)
                rows = std::max(rows, vb::CLng(double(p->Ptop + p->Pheight) / mDwlt->RowHeight));
            for (const CTxtPtr &t : *mDwlt->DTXTS)
                if (t->TxtType == 0)
                    rows = std::max(rows, vb::CLng(double(t->Mtop + float(t->MHEIGHT)) / mDwlt->RowHeight));
        }
    }
    int32_t height = 0;
    {
        // The height uses the zoom of the print preview, not of the window, so the target is
        // switched for this one sum.
        const DrawTargetScope target(ps, ps.Flag, 打印预览);
        // One row is added to the lowest: with a row height of 567, a lowest row of 9 and a zoom
        // of 1 the height is 10.
        height = vb::CLng(double(mDwlt->RowHeight) * (rows + 1) / 567 * ps.PFDSX());
    }
    int32_t width = vb::CLng(mDwlt->GetDateX(DrawingEnd(*m_state.Project)));
    ps.SetNumXY(width, height);
}

// Depends on the canvas's present height and zoom, so it holds after the panes have been laid out.
float frmDWLT::visibleRows() const
{
    return DwltScrollRanges::visibleRows(pic1->height(), screenTwipsY(), mDwlt->RowHeight, mDwlt->PFDSX());
}

// Fits both bars to the canvas size, the rows and the day width. Setting a bar's value or maximum
// can fire onHScroll or onVScroll at once, and onHScroll calls back here; the flag stops that
// second entry.
void frmDWLT::ChangeScroll()
{
    if (m_inChangeScroll)
        return;
    m_inChangeScroll = true;
    const std::optional<int32_t> vMax = DwltScrollRanges::verticalMax(visibleRows(), mDwlt->MaxRows());
    if (!vMax) {
        // The value goes to 0 while the bar still shows: onVScroll ignores a hidden bar, so hiding
        // it first would leave the old vertical offset in place.
        VScroll1->setValue(0);
        VScroll1->setMaximum(0);
        VScroll1->hide();
    } else {
        VScroll1->setMaximum(*vMax);
        VScroll1->show();
    }
    const CProject &project = *m_state.Project;
    const double last = DrawingEnd(project) + m_state.DaysBeforeStart;
    const CRulerSet &axis = *mDwlt->RulerSet;
    const float width = float(pic1->width());
    const std::optional<ScrollRange> h = ChartScrollRange(last, axis.GetPosDate(width), axis.GetPosDate(width / 2));
    // Without a result the bar keeps its earlier range and step.
    if (h) {
        // One unit of the bar stands for this many days, so that long plans fit its range.
        // onHScroll, the search and the thumbnail's release all convert with it.
        m_hStep = h->factor;
        HScroll1->setMaximum(h->max);
    }
    // A click on a bar's track moves by what the canvas shows.
    VScroll1->setPageStep(DwltScrollRanges::page(visibleRows(), 1));
    HScroll1->setPageStep(DwltScrollRanges::page(axis.GetPosDate(width) - axis.GetPosDate(0), m_hStep));
    // The vertical bar may have come or gone above, which changes the horizontal bar's length.
    placeScrollBars();
    m_inChangeScroll = false;
}

void frmDWLT::onHScroll(int value)
{
    // With a step of 7, a bar value of 10 puts the left edge 70 days after its place at 0.
    mDwlt->SetLeftDay(m_state.Project->StartDate - m_state.DaysBeforeStart + double(value) * m_hStep);
    DwltRedraw();
    // During automatic scrolling the bar's range is left alone, so it does not change in the
    // middle of the movement.
    if (!autoScroll)
        ChangeScroll();
}

void frmDWLT::onVScroll(int value)
{
    // A hidden bar means that the rows fit, so its value must not shift the canvas.
    if (VScroll1->isHidden())
        return;
    pic1->unsetCursor();
    placeScrollBars();
    // The bar counts rows, while the page model wants an offset, hence the conversion by row
    // height.
    m_state.printSet->setOffsetY(DwltScrollRanges::offsetYForRows(value, mDwlt->RowHeight, screenTwipsY()));
    // The caught object's rectangle is read again after the new offset is set and before the
    // redraw, or it would still describe the old place.
    CatchObjectChange();
    DwltRedraw();
}

// The wheel turns the bar it points along, as over the bar itself: rows up and down, days sideways.
void frmDWLT::onWheel(QWheelEvent *event)
{
    const QPoint turn = event->angleDelta();
    // Equal turns on both axes go to the vertical bar.
    QCoreApplication::sendEvent(std::abs(turn.x()) > std::abs(turn.y()) ? HScroll1 : VScroll1, event);
}

// Moves both bars by steps, stopping at their ends: from 98 with a maximum of 100, a step of 5
// lands on 100. The bars' handlers run inside setValue, so the flag covers them and can be cleared
// straight after.
void frmDWLT::autoScrollBy(int dx, int dy)
{
    autoScroll = true;
    HScroll1->setValue(std::clamp(HScroll1->value() + dx, HScroll1->minimum(), HScroll1->maximum()));
    VScroll1->setValue(std::clamp(VScroll1->value() + dy, VScroll1->minimum(), VScroll1->maximum()));
    autoScroll = false;
}

void frmDWLT::CatchObjectChange()
{
    mDwlt->GetObjectRect(mDwlt->CatchRect, mDwlt->CatchName, mDwlt->CatchType);
}

// Finds what lies under a pointer position and sets the widget's cursor to match. The code is
// returned as it came, for the caller to act on.
int16_t frmDWLT::ObjectAt(float x, float y, QWidget *myo, bool BlnChange)
{
    // The chart is drawn to the right of the information bar, so its width is taken off first: x =
    // 150 with a shift of 100 is 50 in the chart. highlight adds the same shift the other way.
    const float chartX = x - mDwlt->InfoBarShift();
    const int16_t code = mDwlt->PointerObject(chartX, y, BlnChange);
    if (const Qt::CursorShape shape = DwltCursor(code); shape != Qt::ArrowCursor)
        myo->setCursor(shape);
    else
        myo->unsetCursor();
    return code;
}

void frmDWLT::DwltDefault()
{
    m_modes.DwltDefault();
}

void frmDWLT::DwltMoveTaskName(bool blnFlag)
{
    m_modes.DwltMoveTaskName(blnFlag);
}

void frmDWLT::DwltAddWork(bool BlnADD, bool bnVir)
{
    m_modes.DwltAddWork(BlnADD, bnVir);
    if (BlnADD)
        pic1->setFocus();
}

// ---- View commands ----

void frmDWLT::MnudwltExtend1_Click()
{
    // Zooming in is refused while a work's name is being moved.
    if (mDwlt->WorkOper == 移动工作名称)
        return;
    const std::optional<float> unit = DwltZoom::zoomedIn(m_state.printSet->UnitX());
    if (!unit)
        return;
    applyDayWidth(*unit);
}

void frmDWLT::MnudwltReduce1_Click()
{
    const std::optional<float> unit = DwltZoom::zoomedOut(m_state.printSet->UnitX());
    if (!unit)
        return;
    applyDayWidth(*unit);
}

void frmDWLT::MnuDWltShowNormal_Click()
{
    const PrintSet &ps = *m_state.printSet;
    // A printable width of 1,000, 190 planned days and 10 days before the start give 1,000 / 200 =
    // 5 pixels a day.
    applyDayWidth(DwltZoom::fitted(ps.PTrueW(), ps.PeD, m_state.DaysBeforeStart));
}

// The shared end of the zoom commands. The width is set first, as the ruler interval and the
// scroll ranges are worked out from the view after it.
void frmDWLT::applyDayWidth(float unitX)
{
    m_state.printSet->setUnitX(unitX);
    AdjustRulerInterval(*mDwlt);
    // Set again to its own value, so the view stays at the same date across the zoom.
    mDwlt->SetLeftDay(mDwlt->LeftDay);
    ChangeScroll();
    DwltRedraw();
}

void frmDWLT::MnuDwltShowN_Click()
{
    PrintSet &ps = *m_state.printSet;
    if (ps.Pstyle() == Numbered)
        return;
    ps.setPstyle(Numbered);
    // At 15 twips a pixel this is 500 / 60 = 8.33, so a radius of 8, wide enough for more than the
    // plain style's 2.
    mDwlt->McR = vb::CLng(500.0 / (double(screenTwipsX()) * 4));
    DwltRedraw();
}

// Changes the flag alone; the new state shows at the next redraw.
void frmDWLT::SetShowN(bool show)
{
    mDwlt->showN = show;
}

// Scrolls to the work that the search finds from the current one and marks it. A search without a
// hit changes nothing and speaks up just when it has a message.
void frmDWLT::MnuDwltFind_Click()
{
    const DwltFind::View view {HScroll1->minimum(), HScroll1->maximum(), m_hStep, VScroll1->maximum(), visibleRows()};
    const DwltFind::Result found = DwltFind::find(*m_state.Tasks, m_state.CurrentTask, view);
    if (!found.work) {
        if (!found.message.isEmpty())
            Prompt::current().message(found.message, Prompt::Information, QStringLiteral("提示"));
        return;
    }
    HScroll1->setValue(found.hValue);
    // A bar set to the value it already has sends no signal, so onVScroll would not redraw; the
    // redraw is then made here.
    if (found.vValue == VScroll1->value())
        DwltRedraw();
    else
        VScroll1->setValue(found.vValue);
    // Comes last, because the redraws set off by the bars would wipe the mark away.
    highlight(*found.work);
}

void frmDWLT::highlight(const CTask &work)
{
    RECT r;
    mDwlt->GetObjectRect(r, QString::number(work.Id), 实工作);
    // Both edges at -1 mean that the work has no rectangle to mark.
    if (r.Left == -1 && r.Right == -1)
        return;
    const int32_t shift = vb::CLng(double(mDwlt->InfoBarShift()));
    // The same test on FT as in colourNodes, so the bar matches the colour of the work's nodes.
    const gfx::Color colour = work.FT == 0 ? gfx::Color(m_state.printSet->WGJC) : gfx::Color(m_state.printSet->WYBC);
    withCanvas([&](DrawObject &pic) {
        // A bar four pixels thick along the arrow, until the next redraw.
        pic.DrawMode = gfx::R2_COPYPEN;
        pic.DrawStyle = gfx::PS_SOLID;
        pic.DrawWidth = 4;
        pic.Line(r.Left + shift, r.Top, r.Right + shift, r.Bottom, colour);
        pic.DrawWidth = 1;
    });
}

// Runs the engine without asking whether the layout is out of date, even after a failed run. A
// success clears the failure flag through tellLayout, and activations may then run the engine
// again.
void frmDWLT::regenerate()
{
    if (m_network.RegenerateDwlt)
        tellLayout(m_network.RegenerateDwlt());
}

void frmDWLT::tellLayout(DwltLayoutFailure failure)
{
    // A failed run is said once: activations do not run the engine again, only the automatic-layout command does.
    m_layoutFailed = failure != DwltLayoutFailure::None;
    if (m_layoutFailed)
        TellDwltLayoutFailed();
}

void frmDWLT::mnu_autoDwlt_Click()
{
    regenerate();
    ChangeScroll();
    DwltRedraw();
}

void frmDWLT::mnu_zone_Click()
{
    // isHidden tells whether the strip itself was closed, whereas isVisible would also be false
    // while the whole window is not shown.
    const bool show = pic3->isHidden();
    pic3->setVisible(show);
    mnu_zone->setChecked(show);
    layoutPanes();
    if (show) {
        // The frame starts over the part of the network the canvas shows.
        paintThumbnail();
        // The days the canvas shows, times the thumbnail's scale: 900 pixels at 30 a day are 30
        // days, at a scale of 3 a frame of 90 pixels. At least 8 pixels are kept, so the frame can
        // still be grabbed.
        const int w = std::max(8, vb::CLng(double(pic1->width()) / std::max(1.0f, mDwlt->RulerSet->Ruler(0)->UnitX())
                                           * m_thumb.thumbScaleX));
        // The same for the height: 10 rows at a scale of 0.2, a row height of 600 and 15 twips a
        // pixel give 80 pixels.
        const int h = std::max(8, vb::CLng(double(visibleRows()) * m_thumb.thumbScaleY * mDwlt->RowHeight
                                           / screenTwipsY()));
        Shape2->setGeometry(0, 0, w, h);
    }
    Activate();
}

void frmDWLT::mnuTxtDel_Click()
{
    NetworkNotes::DeleteTexts(*mDwlt);
    // The pointer may still have the shape it took over a text that is now gone.
    pic1->unsetCursor();
    pic1->setFocus();
    DwltRedraw();
}

void frmDWLT::MnuDwltDelPic_Click()
{
    NetworkNotes::DeletePicture(*mDwlt);
    DwltRedraw();
}

// ---- Thumbnail and splitter ----

void frmDWLT::onThumbPress(QMouseEvent *event)
{
    const QRect f = Shape2->geometry();
    const QPoint at = event->position().toPoint();
    // QRect's right and bottom lie inside the frame, so 1 is added: a frame at 10 that is 90 wide
    // has right() = 99 and Right = 100. onThumbMove can then take Right - Left as the width.
    m_thumb.press(RECT {f.left(), f.top(), f.right() + 1, f.bottom() + 1}, POINTAPI {at.x(), at.y()});
}

void frmDWLT::onThumbMove(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // Called without a drag too, since it keeps the last mouse point; just the frame's widget
    // waits for one.
    const RECT r = m_thumb.move(POINTAPI {at.x(), at.y()});
    unsetCursor();
    if (m_thumb.dragging())
        Shape2->setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

void frmDWLT::onThumbRelease(QMouseEvent *)
{
    const DwltThumbnail::Ranges ranges {HScroll1->minimum(), HScroll1->maximum(), m_hStep, VScroll1->maximum()};
    // Ends the drag before the bars are moved. The redraws they set off then find no drag running,
    // and paintThumbnail paints the strip again.
    const std::optional<DwltThumbnail::Scroll> to = m_thumb.release(ranges, mDwlt->RowHeight, screenTwipsY());
    if (!to)
        return;
    const RECT &r = m_thumb.frame();
    Shape2->move(r.Left, r.Top);
    HScroll1->setValue(to->h);
    VScroll1->setValue(to->v);
}

// Handles the splitter's press, move and release and consumes them; other events, and those of
// other objects, go on to the dialog.
bool frmDWLT::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != Frame1)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        splitterDrag = true;
        Frame1->setStyleSheet(QStringLiteral("background: black"));
        return true;
    case QEvent::MouseMove:
        if (splitterDrag)
            RunGuarded([&] { onSplitterDrag(static_cast<QMouseEvent *>(event), false); });
        return true;
    case QEvent::MouseButtonRelease:
        RunGuarded([&] { onSplitterDrag(static_cast<QMouseEvent *>(event), true); });
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void frmDWLT::onSplitterDrag(QMouseEvent *event, bool release)
{
    if (release) {
        if (splitterDrag) {
            // Only now does the strip take the new height; during the drag just the splitter
            // itself moved.
            m_thumbHeight = Frame1->y();
            Frame1->setStyleSheet(QString());
            layoutPanes();
            // Follows layoutPanes, because the picture takes its size from the pane.
            paintThumbnail();
        }
        splitterDrag = false;
        return;
    }
    // The event's position is relative to the splitter, so its own place is added: at 72, a
    // pointer 10 lower gives 82. In a window 600 pixels high at 15 twips a pixel, places from 5 to
    // 559 are accepted, and others leave the splitter where it is.
    const int top = Frame1->y() + int(event->position().y());
    // In twips the splitter stays below 60 and 600 above the window's bottom.
    if (top * twipsPerPixelY > SplitterTwips && top * twipsPerPixelY < height() * twipsPerPixelY - 600)
        Frame1->move(0, top);
}

// ---- Keys ----

void frmDWLT::keyPressEvent(QKeyEvent *event)
{
    // The key's meaning depends on the current mode and on what is selected, so both are handed to
    // the dispatcher.
    const DwltKeys::State state {mDwlt->WorkOper, mDwlt->SeleDTasks->Count(), mDwlt->SeleCount(),
                                 mDwlt->SelePICS->Count(), mDwlt->SeleTXTS->Count()};
    const DwltKeys::Action action = DwltKeys::dispatch(event->key(), event->modifiers(), state);
    if (action.command == DwltKeys::Command::None) {
        // Keys without a command here keep their usual effect in a dialog.
        QDialog::keyPressEvent(event);
        return;
    }
    RunGuarded([&] {
        switch (action.command) {
        case DwltKeys::Command::ZoomIn: MnudwltExtend1_Click(); break;
        case DwltKeys::Command::ZoomOut: MnudwltReduce1_Click(); break;
        case DwltKeys::Command::NudgeName: nudgeName(action.dx, action.dy); break;
        case DwltKeys::Command::MoveSelection:
            // The vertical distance is the first argument here, the horizontal one the second.
            mDwlt->SeleObjectMove(action.moveDy, action.moveDx, false, false);
            DwltRedraw();
            break;
        case DwltKeys::Command::Scroll:
            stepScroll(HScroll1, action.dx);
            stepScroll(VScroll1, action.dy);
            break;
        case DwltKeys::Command::Delete:
            // One key press may delete both pictures and texts, so the two are tested separately.
            if (action.deletePictures)
                MnuDwltDelPic_Click();
            if (action.deleteTexts)
                mnuTxtDel_Click();
            break;
        case DwltKeys::Command::None: break;
        }
    });
}

void frmDWLT::nudgeName(int dx, int dy)
{
    // Needs at least one selected work, as the first is used without a check. Its four edges move
    // by the same amounts, so the offset's extent stays the same.
    RECT &o = mDwlt->SeleDTasks->Item(1)->NameOffset;
    o.Left += dx;
    o.Right += dx;
    o.Top += dy;
    o.Bottom += dy;
    DwltRedraw();
}

void frmDWLT::stepScroll(QScrollBar *bar, int d)
{
    if (d == 0 || bar->isHidden())
        return;
    // A step that would leave the range is dropped, not shortened as in autoScrollBy: from 98 with
    // a maximum of 100, a step of 5 stays at 98.
    const int next = bar->value() + d;
    if (next >= bar->minimum() && next <= bar->maximum())
        bar->setValue(next);
}

} // namespace varo
