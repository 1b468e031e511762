// The bar-chart view of the control: its child widgets, their layout in
// twips, the redraw of ruler strip and chart, scrolling, the splitter and
// the openers of the other views.
#include "shell/usercontrol1.h"

#include "hdtdraw/hdtoptions.h"
#include "hdtdraw/hdttable.h"
#include "shell/hdtviewsetup.h"
#include "shell/propertybag.h"
#include "ui/eventguard.h"
#include "ui/picturebox.h"
#include "shell/taskgridwidget.h"

#include "base/screenmetrics.h"
#include "base/vbnumbers.h"
#include "device/drawtargetscope.h"
#include "shell/controlcommands.h"
#include "shell/hdtcanvasbinding.h"
#include "shell/rulerstripbinding.h"
#include "shell/taskgridbinding.h"
#include "netwindow/frmdwlt.h"
#include "netwindow/showdwlt.h"
#include "nodewindow/showswlt.h"
#include "pagedraw/printpages.h"
#include "pagesetup/pagesetupopener.h"
#include "pagesetup/pagesetupsources.h"
#include "previewwindow/previewchart.h"
#include "previewwindow/previewopener.h"
#include "state/controlstate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

namespace varo {

namespace {

constexpr int32_t SplitterWidth = 60;
constexpr int32_t SplitterMinLeft = 1000;
constexpr int32_t SplitterRightMargin = 600;
constexpr uint32_t ButtonShadow = 0x80000010;

int32_t twipsPerPixelX()
{
    return int32_t(vb::Round(ScreenMetrics::current().twipsPerPixelX()));
}

int32_t twipsPerPixelY()
{
    return int32_t(vb::Round(ScreenMetrics::current().twipsPerPixelY()));
}

int32_t widthTwips(const QWidget &widget)
{
    return widget.width() * twipsPerPixelX();
}

int32_t heightTwips(const QWidget &widget)
{
    return widget.height() * twipsPerPixelY();
}

void placeTwips(QWidget &widget, const QRect &twips)
{
    const int32_t x = twipsPerPixelX();
    const int32_t y = twipsPerPixelY();
    widget.setGeometry(int(vb::Round(double(twips.x()) / x)), int(vb::Round(double(twips.y()) / y)),
                       int(vb::Round(double(twips.width()) / x)), int(vb::Round(double(twips.height()) / y)));
}

QColor rgb(int r, int g, int b)
{
    return QColor(r, g, b);
}

//! What makes the window \a factory makes for \a owner: none without a factory.
std::function<std::unique_ptr<QDialog>()> windowMaker(const ViewWindows::Factory &factory, UserControl1 &owner)
{
    return [&factory, &owner]() -> std::unique_ptr<QDialog> { return factory ? factory(owner) : nullptr; };
}

//! Shows the window \a factory makes for \a owner and waits for it; a factory may make none.
void runModal(const ViewWindows::Factory &factory, UserControl1 &owner)
{
    if (const std::unique_ptr<QDialog> window = windowMaker(factory, owner)())
        window->exec();
}

/*!
 * Gives the chart back the page model's drawing target when a network
 * window that took it over for good has closed; the zooms the window set
 * stay, unlike a DrawTargetScope's.
 */
class ChartTargetKept
{
public:
    explicit ChartTargetKept(PrintSet &print) : m_print(print), m_kind(print.Flag), m_device(print.Device) {}
    ~ChartTargetKept() { DrawTargetScope::switchTo(m_print, m_kind, m_device); }
    ChartTargetKept(const ChartTargetKept &) = delete;
    ChartTargetKept &operator=(const ChartTargetKept &) = delete;

private:
    PrintSet &m_print;
    DrawType m_kind;
    DeviceType m_device;
};

} // namespace

void UserControl1::buildChildren()
{
    m_grid = new TaskGridWidget(this);
    m_splitter = new PictureBox(this);
    m_splitter->setBackColor(OleColorToQColor(0x80000003));
    m_canvas = new PictureBox(this);
    m_canvas->setMouseTracking(true);
    m_ruler = new PictureBox(m_canvas);
    m_ruler->setBackColor(rgb(200, 235, 241));
    m_scroll = new QScrollBar(Qt::Horizontal, m_canvas);
    m_scroll->setPageStep(7);
    setBackColor(m_backColor);
}

void UserControl1::connectChildren()
{
    m_commands = std::make_unique<ControlCommands>(*this);
    m_gridEditing = new TaskGridBinding(*this, *m_commands);
    m_rulerEditing = new RulerStripBinding(*this, m_commands->dialogs());
    connectGrid();
    connectCanvas();
    connectSplitter();
}

void UserControl1::connectCanvas()
{
    const auto rest = [this] { restCanvas(); };
    connect(m_scroll, &QScrollBar::valueChanged, this,
            [this, rest](int value) { RunGuarded([this, value] { onScroll(value); }, rest); });
    connect(m_canvas, &PictureBox::resized, this, [this] {
        m_ruler->resize(m_canvas->width(), m_ruler->height());
        m_scroll->setGeometry(0, m_canvas->height() - m_scroll->sizeHint().height(), m_canvas->width(),
                              m_scroll->sizeHint().height());
    });
    connect(m_canvas, &PictureBox::wheeled, this,
            [this, rest](QWheelEvent *event) { RunGuarded([this, event] { onCanvasWheel(event); }, rest); });
    // The mouse editing of the chart, which raises TaskClick, MouseUp and TaskDblClick.
    m_canvasEditing = new HdtCanvasBinding(*this);
    connect(m_ruler, &PictureBox::doubleClicked, this,
            [this](QMouseEvent *) { Q_EMIT RulerDblClick(m_state->printSet.get()); });
}

void UserControl1::connectSplitter()
{
    m_splitter->setMouseTracking(true);
    const auto rest = [this] { restCanvas(); };
    connect(m_splitter, &PictureBox::pressed, this,
            [this, rest](QMouseEvent *event) { RunGuarded([this, event] { onSplitterPressed(event); }, rest); });
    connect(m_splitter, &PictureBox::moved, this,
            [this, rest](QMouseEvent *event) { RunGuarded([this, event] { onSplitterMoved(event); }, rest); });
    connect(m_splitter, &PictureBox::released, this,
            [this, rest](QMouseEvent *event) { RunGuarded([this, event] { onSplitterReleased(event); }, rest); });
}

void UserControl1::restCanvas()
{
    m_splitterDrag = false;
    m_canvas->unsetCursor();
    if (m_state && m_state->printSet->mHDT) {
        m_state->printSet->mHDT->WorkOper = 工作状态(1);
        m_state->printSet->mHDT->NowWork = 操作类型(1);
    }
}

void UserControl1::ShowHDT()
{
    member([this] {
        // The whole plan is shown from here: what was reported before needs no refresh of its own.
        m_pending = {};
        m_grid->setVisible(true);
        m_canvas->setVisible(true);
        m_splitter->setVisible(true);
        SetUpHdtView(*m_state, *m_state, m_options->rememberedDayWidth() != 0);
        QApplication::restoreOverrideCursor();
        ApplyRowHeights();
        m_viewReady = true;
        ArrangeLayout();
    });
}

void UserControl1::ResetChartSelection()
{
    member([this] { ResetHdtSelection(*m_state); });
}

void UserControl1::ApplyRowHeights()
{
    member([this] {
        const CHDT &view = *m_state->printSet->mHDT;
        m_grid->setRedraw(false);
        m_grid->setRowHeight(0, int32_t(vb::Round(view.TimeRulerHeight * 567)));
        for (int32_t row = 1; row < m_grid->Rows(); ++row)
            m_grid->setRowHeight(row, view.RowHeight);
        m_grid->setRedraw(true);
        // The strip is exactly as high as the header row is drawn, so chart rows stay level with grid rows.
        m_ruler->resize(m_ruler->width(), int(vb::Round(double(m_grid->RowHeight(0)) / twipsPerPixelY())));
        showTask();
    });
}

void UserControl1::ArrangeLayout()
{
    member([this] {
        const bool gridShown = GridVisible();
        const int32_t controlWidth = widthTwips(*this);
        const int32_t height = heightTwips(*this);
        m_canvasTwips.setLeft(gridShown ? m_gridWidth + SplitterWidth : SplitterWidth);
        m_canvasTwips.setTop(0);
        m_canvasTwips.setHeight(height);
        if (m_gridWidth < controlWidth)
            m_canvasTwips.setWidth(controlWidth - m_canvasTwips.left());
        placeTwips(*m_canvas, m_canvasTwips);
        placeTwips(*m_grid, QRect(0, 0, gridShown ? m_gridWidth : 0, height));
        m_splitter->setBackColor(OleColorToQColor(m_backColor));
        m_splitter->picture().fill(m_splitter->backColor());
        m_splitterTwips = QRect(gridShown ? m_gridWidth : 0, 0, SplitterWidth, height);
        placeTwips(*m_splitter, m_splitterTwips);
        m_splitter->update();
        const int scrollHeight = m_scroll->sizeHint().height();
        m_scroll->setGeometry(0, m_canvas->height() - scrollHeight, m_canvas->width(), scrollHeight);
        m_ruler->resize(m_canvas->width(), m_ruler->height());
        hdtRedraw();
    });
}

void UserControl1::hdtRedraw()
{
    member([this] {
        if (m_canvasEditing)
            m_canvasEditing->redraw();
    });
}

int32_t UserControl1::scrollFactor() const
{
    return m_canvasEditing->scrollFactor();
}

void UserControl1::onScroll(int value)
{
    CHDT &view = *m_state->printSet->mHDT;
    view.SetLeftDay(m_state->Project->StartDate - m_state->DaysBeforeStart + double(value) * scrollFactor());
    hdtRedraw();
}

void UserControl1::onCanvasWheel(QWheelEvent *event)
{
    const int steps = event->angleDelta().y() / 120;
    if (event->modifiers() & Qt::ShiftModifier)
        m_scroll->setValue(m_scroll->value() - steps * m_scroll->pageStep());
    else
        m_grid->setTopRow(m_grid->TopRow() - 3 * steps);
}

void UserControl1::SetChartMousePointer(int16_t code)
{
    if (code < 0 || code == 99)
        m_canvas->setCursor(Qt::CrossCursor);
    else if (code == 5)
        m_canvas->setCursor(Qt::SizeAllCursor);
    else
        m_canvas->unsetCursor();
}

void UserControl1::onSplitterPressed(QMouseEvent *event)
{
    if (!GridVisible() || event->button() != Qt::LeftButton)
        return;
    m_splitterStart = m_splitterTwips.left();
    m_splitterDrag = true;
    m_splitter->setBackColor(OleColorToQColor(ButtonShadow));
    m_splitter->picture().fill(m_splitter->backColor());
    m_splitter->update();
}

void UserControl1::onSplitterMoved(QMouseEvent *event)
{
    if (!GridVisible())
        return;
    m_splitter->setCursor(Qt::SplitHCursor);
    if (!m_splitterDrag)
        return;
    const int32_t left = m_splitterTwips.left() + int32_t(vb::Round(event->position().x() * twipsPerPixelX()));
    if (left > SplitterMinLeft && left < widthTwips(*this) - SplitterRightMargin) {
        m_splitterTwips.moveLeft(left);
        placeTwips(*m_splitter, m_splitterTwips);
    }
}

void UserControl1::onSplitterReleased(QMouseEvent *)
{
    if (!GridVisible())
        return;
    m_splitterDrag = false;
    m_splitter->setBackColor(OleColorToQColor(m_backColor));
    m_splitter->picture().fill(m_splitter->backColor());
    m_splitter->update();
    const int32_t moved = m_splitterTwips.left() - m_splitterStart;
    if (moved == 0)
        return;
    if (m_gridWidth + moved > 0)
        m_gridWidth += moved;
    ArrangeLayout();
}

void UserControl1::ComputePreviewPages()
{
    member([this] {
        PrintSet &print = *m_state->printSet;
        CHDT &view = *print.mHDT;
        StoreGridColumns(view, *m_grid);
        int32_t drawing = 0;
        {
            const DrawTargetScope target(print, print.Flag, 打印预览);
            MapGridRowsToTasks();
            const auto width = int32_t(vb::Round(m_canvas->width() + view.GridsAllWidth() + 100));
            drawing = int32_t(vb::Round(width * print.PFDSX()));
        }
        int32_t height = 0;
        print.SetNumXY(drawing, height);
    });
}

void UserControl1::ShowDWLT(int16_t)
{
    member([this] {
        PrintSet &print = *m_state->printSet;
        const ChartTargetKept target(print);
        ResetViewOrigins(print, *m_state->Project, m_state->Tasks, m_state->Calendar, int16_t(m_state->DaysBeforeStart));
        RunDwltWindow(*m_state, windowMaker(m_windows.dwlt, *this));
        // What the window changed in the plan comes in its reports. The chart is drawn again besides,
        // with the report's refresh when there is one: it starts at the first day anew, and the window
        // may have changed the time ruler and the page set-up both charts draw with, which no report tells.
        viewChanged();
    });
}

void UserControl1::ShowSwlt(int16_t)
{
    member([this] {
        const ChartTargetKept target(*m_state->printSet);
        RunSwltWindow(*m_state, windowMaker(m_windows.swlt, *this));
    });
}

void UserControl1::ShowWBS(int16_t)
{
    member([this] { runModal(m_windows.wbs, *this); });
}

void UserControl1::runPageSetup()
{
    ControlState &state = *m_state;
    ShowPageSetup({*state.printSet, state, *state.Project, *state.Calendar, state.colorChooser(), state.fontChooser(),
                   m_rulerEditing->controller().intRulerRegion()},
                  this);
}

void UserControl1::mnuOptions()
{
    member([this] {
        // While the double-code window is open, the options are the network's, set up by the window.
        if (m_state->printSet->Flag == 双代号) {
            if (auto *network = findChild<frmDWLT *>()) {
                network->Options();
                return;
            }
        }
        runPageSetup();
        m_canvas->setFocus();
        ApplyRowHeights();
        viewChanged();
    });
}

void UserControl1::mnuPrintSet_Click()
{
    member([this] { runPageSetup(); });
}

void UserControl1::DoPreview()
{
    member([this] {
        PrintSet &print = *m_state->printSet;
        // The bar chart, or the chart a host put the page model on (resource chart, table prints): a
        // network or tree window closed before leaves its own kind behind, which this preview never shows.
        if (print.Flag != 资源图 && print.Flag != 其他)
            DrawTargetScope::switchKind(print, 横道图);
        print.InitPrintSet();
        ComputePreviewPages();
        RunPreview(*m_state, print.Flag, PreviewChart{print.mHDT, nullptr}, *shownTasks(), m_grid, this);
        ApplyRowHeights();
        // The preview may have changed the day width, row height and fonts the chart is drawn with.
        viewChanged();
        m_grid->setFocus();
    });
}

} // namespace varo
