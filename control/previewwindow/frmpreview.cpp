/*
 * Shows a chart's pages in a modal window and lets the user zoom, scroll, resize and print them.
 * Widget signals and filtered key presses run through handle(), mostly into m_nav, which decides
 * what to show and calls back through the PreviewScreen overrides to clear, draw or move the two
 * pictures. After each handler syncControls copies the navigation's state into the widgets. The
 * print set and the pass are shared by the navigation, the drawing and the printing, so a change
 * to either one shows up in all three.
 */
#include "previewwindow/frmpreview.h"

#include "base/vbnumbers.h"
#include "device/drawobject.h"
#include "device/drawtargetscope.h"
#include "device/paintersurface.h"
#include "device/printset.h"
#include "model/cproject.h"
#include "pagedraw/drawpage.h"
#include "pagedraw/pagepass.h"
#include "pagedraw/pagetarget.h"
#include "pagedraw/printpages.h"
#include "pagesetup/frmotherset.h"
#include "pagesetup/frmpagesetup.h"
#include "pagesetup/printertab.h"
#include "previewwindow/previewprinting.h"
#include "previewwindow/previewsession.h"
#include "previewwindow/thumbnailpass.h"
#include "ui/eventguard.h"
#include "ui/picturebox.h"
#include "ui/printoutput.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace varo {

namespace {

//! The page area's grey.
const QColor PageAreaColor(128, 128, 128);
//! Below this inner width or height the window keeps its last layout.
constexpr int SmallestLayout = 300;

//! Draws on \a box's picture as a page target at \a zoom.
template<typename Draw>
void onPicture(PictureBox &box, float zoom, Draw draw)
{
    // The surface, the draw object and the target are locals, so draw must be finished with them
    // when it returns.
    gfx::PainterSurface surface(&box.picture());
    DrawObject picture(&surface);
    PageTarget target{picture, &box.picture(), box.picture().size()};
    target.zoom = zoom;
    draw(target);
}

} // namespace

// The navigation is built on *m_pass, so m_pass has to stay declared before m_nav in the class.
// The toolbar must be built before the page area, because buildPageArea installs an event filter
// on Combo1.
FrmPreview::FrmPreview(const PreviewSources &sources, const PreviewChart &chart, QWidget *owner)
    : QDialog(owner), m_sources(sources), m_pass(std::make_unique<PagePass>()),
      m_session(std::make_unique<PreviewSession>(sources.print, sources.plan.project, sources.charts.leadDays)),
      m_nav(sources.print, *m_pass, *this)
{
    m_pass->SavedFlag = m_session->keptFlag();
    m_pass->mHdt = chart.hdt;
    m_pass->mDwlt = chart.dwlt;
    m_pass->ChartExtent = chart.extent;
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setWindowTitle(u"TEVO进度计划"_qs + u"-打印预览"_qs);
    buildToolbar();
    buildPageArea();
    const DrawType kind = m_pass->SavedFlag;
    // A widget placed with QToolBar::addWidget is shown and hidden through its action; calling
    // setVisible on the button itself would not do it.
    m_otherSetAction->setVisible(kind == 横道图 || kind == 双代号 || kind == 资源图);
    // The screen's size from the start: the first layout comes with the first showing.
    setGeometry(screen()->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    syncControls();
}

FrmPreview::~FrmPreview() = default;

void FrmPreview::buildToolbar()
{
    Toolbar1 = new QToolBar(this);
    Toolbar1->setFocusPolicy(Qt::NoFocus);
    const struct
    {
        PreviewNavigation::ToolKey key;
        const char16_t *name;
        const char16_t *tip;
        QStyle::StandardPixmap icon;
    } tools[] = {
        {PreviewNavigation::ToolKey::Left, u"Left", u"向左移动一页", QStyle::SP_ArrowLeft},
        {PreviewNavigation::ToolKey::Right, u"Right", u"向右移动一页", QStyle::SP_ArrowRight},
        {PreviewNavigation::ToolKey::Up, u"Up", u"向上移动一页", QStyle::SP_ArrowUp},
        {PreviewNavigation::ToolKey::Down, u"Down", u"向下移动一页", QStyle::SP_ArrowDown},
        {PreviewNavigation::ToolKey::Single, u"Single", u"单页显示", QStyle::SP_FileIcon},
        {PreviewNavigation::ToolKey::Mul, u"Mul", u"多页显示", QStyle::SP_FileDialogListView},
    };
    for (const auto &tool : tools) {
        QAction *action = Toolbar1->addAction(style()->standardIcon(tool.icon), QString());
        action->setObjectName(QString::fromUtf16(tool.name));
        action->setToolTip(QString::fromUtf16(tool.tip));
        // The key is copied because the lambda outlives the local tools array.
        const PreviewNavigation::ToolKey key = tool.key;
        connect(action, &QAction::triggered, this, [this, key] { handle([this, key] { m_nav.toolClicked(key); }); });
        // The key's numeric value is the slot, and toolAction() looks actions up the same way. A
        // new key needs a larger m_tools.
        m_tools[size_t(key)] = action;
    }
    // The zoom list shows in the single-page view only, in a place of its own kept in both views:
    // no button moves when it comes or goes, so a click meant for one never lands on another.
    auto *zoomPlace = new QWidget(this);
    auto *zoomLayout = new QHBoxLayout(zoomPlace);
    zoomLayout->setContentsMargins(0, 0, 0, 0);
    Combo1 = new QComboBox(zoomPlace);
    // The items follow the order of Zooms, so one index serves for the list, zoomChosen and
    // zoomIndex.
    for (int16_t zoom : PreviewNavigation::Zooms)
        Combo1->addItem(QString::number(zoom));
    QSizePolicy kept = Combo1->sizePolicy();
    kept.setRetainSizeWhenHidden(true);
    Combo1->setSizePolicy(kept);
    zoomLayout->addWidget(Combo1);
    Toolbar1->addWidget(zoomPlace);
    // QComboBox emits activated for a choice by the user, not for setCurrentIndex, so showing the
    // current zoom does not count as choosing it.
    connect(Combo1, &QComboBox::activated, this, [this](int index) { handle([this, index] { m_nav.zoomChosen(index); }); });
    m_command1 = {addButton(u"格式设置"_qs, u"图形参数设置"_qs), addButton(u"其它设置"_qs, u"设置页签"_qs)};
    // A braced list is evaluated left to right and addButton appends to the toolbar, so the last
    // action now belongs to the second button. A button added between these two lines would take
    // its place.
    m_otherSetAction = Toolbar1->actions().last();
    for (int i = 0; i < 2; ++i)
        connect(m_command1[size_t(i)], &QToolButton::clicked, this, [this, i] { handle([this, i] { Command1_Click(i); }); });
    m_command2 = {addButton(u"宽+"_qs, u"图形宽度增加"_qs), addButton(u"宽-"_qs, u"图形宽度减少"_qs),
                  addButton(u"高+"_qs, u"图形高度增加"_qs), addButton(u"高-"_qs, u"图形高度减少"_qs)};
    m_command3 = addButton(u"打印本页"_qs, u"打印当前页"_qs);
    m_command4 = addButton(u"全部打印"_qs, u"打印所有页"_qs);
    for (int i = 0; i < 4; ++i)
        connect(m_command2[size_t(i)], &QToolButton::released, this, [this, i] {
            // The modifier keys are read as the button is released and passed on by value, so the
            // handler works with the keys held at that moment.
            const bool modifier = QApplication::keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
            handle([this, i, modifier] { Command2_MouseUp(i, modifier); });
        });
    connect(m_command3, &QToolButton::clicked, this, [this] { handle([this] { Command3_Click(); }); });
    connect(m_command4, &QToolButton::clicked, this, [this] { handle([this] { Command4_Click(); }); });
    m_command5 = addButton(u"退出"_qs, u"退出"_qs);
    connect(m_command5, &QToolButton::clicked, this, [this] { handle([this] { Command5_Click(); }); });
}

QToolButton *FrmPreview::addButton(const QString &caption, const QString &tip)
{
    auto *button = new QToolButton(this);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setToolTip(tip);
    // A button can hold the keyboard focus; the filter lets the preview's own keys work then too.
    button->installEventFilter(this);
    Toolbar1->addWidget(button);
    return button;
}

void FrmPreview::buildPageArea()
{
    pic1 = new PictureBox(this);
    pic1->setBackColor(PageAreaColor);
    pic1->setMouseTracking(true);
    pic1->setFocusPolicy(Qt::StrongFocus);
    pic1->installEventFilter(this);
    // As a child of pic1, the zoomed page is positioned in page-area coordinates and clipped at
    // the area's edges, which is what lets a page larger than the area be scrolled by moving it.
    PicA = new PictureBox(pic1);
    PicA->setBackColor(palette().color(QPalette::Window));
    PicA->hide();
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar *bar : {HScroll1, VScroll1}) {
        bar->setRange(0, 0);
        bar->setSingleStep(1);
        bar->setPageStep(2);
        bar->setFocusPolicy(Qt::NoFocus);
    }
    Combo1->installEventFilter(this);
    connect(pic1, &PictureBox::moved, this, [this](QMouseEvent *e) {
        handle([this, at = e->position()] { m_nav.mouseMoved(at); });
    });
    connect(pic1, &PictureBox::pressed, this, [this](QMouseEvent *e) {
        handle([this, at = e->position()] { m_nav.mousePressed(at); });
    });
    connect(PicA, &PictureBox::released, this, [this] { handle([this] { m_nav.zoomedPageClicked(); }); });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int v) { handle([this, v] { m_nav.hScrolled(v); }); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { handle([this, v] { m_nav.vScrolled(v); }); });
}

// The public Command handlers and the navigation do not update the widgets themselves. Code that
// calls them directly, without this wrapper, must call syncControls() afterwards.
void FrmPreview::handle(const std::function<void()> &handler)
{
    RunGuarded(handler);
    syncControls();
}

// Data flows one way here, from the navigation to the widgets. The signals of the bars and the
// list are blocked, otherwise setting a bar would come back as a user's scroll and start another
// drawing pass.
void FrmPreview::syncControls()
{
    const auto show = [](QScrollBar *bar, const PreviewNavigation::Bar &state) {
        const QSignalBlocker quiet(bar);
        // QScrollBar clamps its value to its range, so the range is widened if the navigation's
        // value lies beyond its maximum: with max 3 and value 8 it becomes 0 to 8, and the widget
        // still shows 8.
        bar->setRange(0, std::max(state.max, state.value));
        bar->setValue(state.value);
        bar->setVisible(state.visible);
    };
    show(HScroll1, m_nav.hBar);
    show(VScroll1, m_nav.vBar);
    VScroll1->raise();
    {
        const QSignalBlocker quiet(Combo1);
        Combo1->setCurrentIndex(m_nav.zoomIndex);
    }
    // Hiding the list directly works because the toolbar holds its wrapper widget, not the list
    // itself.
    Combo1->setVisible(m_nav.zoomListShown);
    m_command3->setEnabled(m_nav.printThisPageEnabled);
    if (!m_nav.customPointer)
        pic1->setCursor(Qt::ArrowCursor);
    else
        pic1->setCursor(m_nav.pointerImage == 1 ? Qt::PointingHandCursor : Qt::CrossCursor);
}

void FrmPreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    handle([this] { Form_Resize(); });
}

void FrmPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Resizes of a hidden window are skipped; showEvent does the layout with the size the window
    // has by then.
    if (isVisible())
        handle([this] { Form_Resize(); });
}

// Places the controls by hand, as there is no Qt layout. With a window of 1000 by 800, a toolbar
// 30 high and scroll bars 16 thick, the page area gets 984 by 754 pixels at y = 30. Since the page
// grid is laid out again at the end, a resize also ends the single-page view and goes back to the
// first page.
void FrmPreview::Form_Resize()
{
    const int w = width();
    const int h = height();
    if (w < SmallestLayout || h < SmallestLayout)
        return;
    const int t = Toolbar1->sizeHint().height();
    const int vw = VScroll1->sizeHint().width();
    const int hh = HScroll1->sizeHint().height();
    Toolbar1->setGeometry(0, 0, w, t);
    pic1->setGeometry(0, t, w - vw, h - hh - t);
    HScroll1->setGeometry(0, h - hh, w - vw, hh);
    VScroll1->setGeometry(w - vw, t, vw, pic1->height());
    // Must come last: the grid is computed from pic1's size, which is only right once its geometry
    // is set.
    LayoutPageGrid();
}

void FrmPreview::LayoutPageGrid()
{
    m_nav.LayoutPageGrid();
}

void FrmPreview::ShowAllPages()
{
    m_nav.ShowAllPages();
}

// Sees the events of the page area, the zoom list and the toolbar buttons. A key without a code,
// such as Escape or Tab, is passed on so that Qt's usual handling still applies. For the rest, the
// navigation's answer decides whether the watched widget gets the key as well.
bool FrmPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int code = PreviewNavigation::keyCodeOf(static_cast<QKeyEvent *>(event)->key());
    if (code == 0)
        return false;
    bool taken = false;
    handle([&] { taken = m_nav.keyPressed(code, watched == Combo1); });
    return taken;
}

void FrmPreview::Command1_Click(int index)
{
    PrintSet &print = m_sources.print;
    if (index == 0) {
        DrawTargetScope::switchKind(print, m_pass->SavedFlag);
        Frm页面设置 dialog(m_sources.setup, nullptr);
        dialog.printerTab()->Check4->setEnabled(true);
        // exec() runs its own event loop, so this call lasts until the dialog closes and the
        // controls are synchronised only after that.
        dialog.exec();
        if (!dialog.blnQOK)
            return;
        // The dialog counts the pages of the time-scaled charts; the network's
        // and the tree's are counted from the drawing their window handed over.
        CountDrawingPages(print, m_pass->ChartExtent);
    } else {
        frmOtherSet dialog(print, m_sources.plan.project, m_sources.remarkTexts, this);
        dialog.exec();
        if (!dialog.qOK)
            return;
        m_session->applyOtherSettings(m_pass->mHdt.get(), m_sources.plan.shown);
    }
    // New settings can change the size and number of pages, so the grid is computed afresh instead
    // of just redrawn. A cancelled dialog has returned before this point and leaves the view as it
    // was.
    clearPageArea();
    LayoutPageGrid();
}

void FrmPreview::Command2_MouseUp(int index, bool modifier)
{
    ChangePreviewChartSize(*m_pass, m_sources.print, index, modifier, m_sources.plan.project,
                           m_sources.charts.leadDays);
    clearPageArea();
    LayoutPageGrid();
}

void FrmPreview::Command3_Click()
{
    // A failure is shown by the printing itself.
    printOn([this](PrintOutput &output) {
        // HitCol and HitRow count from the first shown column and row, not from the first page;
        // the pass carries FirstCol and FirstRow, which complete them.
        PrintThisPage(*m_pass, m_sources.print, [this](PageTarget &target) { drawPage(target); }, output,
                      m_nav.HitCol, m_nav.HitRow, nullptr);
    });
}

void FrmPreview::Command4_Click()
{
    // The printing puts the page model on the printer and back; a failure is shown by it.
    printOn([this](PrintOutput &output) {
        PrintAllPages(*m_pass, m_sources.print, [this](PageTarget &target) { drawPage(target); }, output, 1, nullptr);
    });
    // Redraws the thumbnails after printing in the grid view. With a single page shown, the
    // navigation returns at once and nothing is redrawn.
    ShowAllPages();
}

// The fallback output lives only for this call, so print must not keep a reference to it for
// later.
void FrmPreview::printOn(const std::function<void(PrintOutput &)> &print)
{
    PrintOutput printers;
    PrintOutput *installed = PrintOutput::installed();
    print(installed ? *installed : printers);
}

// The zoomed view and both print commands compose their pages through this call, so a change here
// affects screen and paper alike.
void FrmPreview::drawPage(PageTarget &target)
{
    DrawPage(m_sources.print, m_sources.plan, m_sources.charts, m_sources.remarkTexts, *m_pass, target);
}

void FrmPreview::Command5_Click()
{
    PrintSet &print = m_sources.print;
    print.mCurPageX = -1;
    print.mCurPageY = -1;
    // reject() ends in done(), which unloads the session.
    reject();
}

// The flag is set before unload runs, so a repeated or nested call cannot unload twice. Unloading
// comes before QDialog::done, so the page model is already given back when the caller of exec()
// continues.
void FrmPreview::done(int result)
{
    if (!m_unloaded) {
        m_unloaded = true;
        RunGuarded([this] { m_session->unload(m_pass->mHdt.get(), m_sources.plan.shown); });
    }
    QDialog::done(result);
}

// Meaningful only after Form_Resize has given pic1 its geometry.
QSize FrmPreview::pageAreaSize() const
{
    return pic1->size();
}

void FrmPreview::clearPageArea()
{
    pic1->fitPicture();
    pic1->picture().fill(PageAreaColor);
    pic1->update();
}

// The target's zoom stays 1 here and for the thumbnails; their scale travels in the pass as
// ThumbScale, which the navigation sets before this call.
void FrmPreview::prepareBuffers()
{
    onPicture(*pic1, 1, [this](PageTarget &target) { PrepareBuffers(m_sources.print, *m_pass, target); });
}

void FrmPreview::drawThumbnails(const PageGridLayout &grid)
{
    onPicture(*pic1, 1, [&](PageTarget &target) {
        DrawThumbnails(m_sources.print, m_sources.plan, m_sources.charts, m_sources.remarkTexts, *m_pass, grid, target);
    });
    pic1->update();
}

// Puts the zoom into the page model first, then reads the sheet's size from it and adds the margin
// on both sides: a page 800 wide with margins of 20 makes a picture 840 wide. The returned size
// tells the navigation whether scroll bars are needed.
QSize FrmPreview::drawZoomedPage(float zoom)
{
    PrintSet &print = m_sources.print;
    print.PreviewPFDSX = zoom;
    print.setPFDSX(print.drawPFDSX() * zoom);
    const QSize size(vb::CLng(float(print.Pwidth()) + 2 * print.bMarginX()),
                     vb::CLng(float(print.Pheight()) + 2 * print.bMarginY()));
    // The corner at 5, 5 is the same as ZoomMargin in the navigation, where the page lies with
    // both bars at 0; the two must change together.
    PicA->setGeometry(5, 5, size.width(), size.height());
    PicA->fitPicture();
    PicA->picture().fill(Qt::white);
    PicA->show();
    // onPicture takes the target's size from the picture, so the box has to be sized and its
    // picture fitted before this.
    onPicture(*PicA, zoom, [this](PageTarget &target) { drawPage(target); });
    PicA->update();
    return size;
}

void FrmPreview::showZoomedPage(bool shown)
{
    PicA->setVisible(shown);
}

// Scrolling a zoomed page only moves the finished picture; nothing is drawn again.
void FrmPreview::placeZoomedPage(QPoint at)
{
    PicA->move(at);
}

void FrmPreview::focusPageArea()
{
    pic1->setFocus();
}

} // namespace varo
