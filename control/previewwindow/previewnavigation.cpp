/*
 * Holds the preview's view state and turns clicks, keys and scrolling into drawing calls on the
 * screen interface. There are two modes, switched by SinglePage in the shared pass: in the grid
 * the bars choose the first shown column and row, while with a single page they move its picture.
 * Bar values change through setBar, which reports to barChanged, which moves the page or redraws
 * the grid. The Drawing flag keeps one drawing pass from starting inside another.
 */
#include "previewwindow/previewnavigation.h"

#include "base/vbnumbers.h"
#include "device/printset.h"
#include "pagedraw/pagepass.h"
#include "previewwindow/previewscreen.h"

#include <QScopeGuard>
#include <Qt>

namespace varo {

namespace {

//! Pixels the zoomed page moves per scroll step.
constexpr int32_t ZoomStep = 50;
//! Where the zoomed page's top-left corner rests.
constexpr int32_t ZoomMargin = 5;

} // namespace

// Only stores the references. The window passes itself here before its widgets exist, so the
// screen must not be called from this constructor.
PreviewNavigation::PreviewNavigation(PrintSet &print, PagePass &pass, PreviewScreen &screen)
    : m_print(print), m_pass(pass), m_screen(screen)
{
}

void PreviewNavigation::LayoutPageGrid()
{
    if (m_pass.SinglePage) {
        m_pass.SinglePage = false;
        m_screen.showZoomedPage(false);
    }
    m_pass.ChartDirty = true;
    m_grid = varo::LayoutPageGrid(m_print, m_screen.pageAreaSize());
    m_pass.ThumbW = m_grid.ThumbW;
    m_pass.ThumbH = m_grid.ThumbH;
    m_pass.FirstCol = 0;
    m_pass.FirstRow = 0;
    HitCol = 0;
    HitRow = 0;
    // The layout above has just set PreviewPFDSX, so this product is valid only after it, and
    // prepareBuffers needs it in the pass.
    m_pass.ThumbScale = m_print.drawPFDSX() * m_print.PreviewPFDSX;
    m_screen.prepareBuffers();
    ShowAllPages();
}

void PreviewNavigation::ShowAllPages()
{
    if (m_pass.SinglePage)
        return;
    m_screen.clearPageArea();
    zoomListShown = false;
    // Fitting can change a bar's value, and barChanged then runs this method again. The nested run
    // finds the value already equal, so the recursion ends there.
    fitBar(hBar, m_grid.ShowCols, m_print.PnumX, m_pass.FirstCol, true);
    fitBar(vBar, m_grid.ShowRows, m_print.PnumY, m_pass.FirstRow, false);
    if (Drawing)
        return;
    Drawing = true;
    const auto done = qScopeGuard([this] { Drawing = false; });
    printThisPageEnabled = false;
    m_screen.drawThumbnails(m_grid);
}

void PreviewNavigation::DrawZoomedPage()
{
    if (Drawing)
        return;
    Drawing = true;
    const auto done = qScopeGuard([this] { Drawing = false; });
    m_screen.clearPageArea();
    // The page's absolute position, counted from 0: FirstCol 2 and HitCol 1 give page column 3.
    m_pass.PageCol = int16_t(m_pass.FirstCol + HitCol);
    m_pass.PageRow = int16_t(m_pass.FirstRow + HitRow);
    const QSize size = m_screen.drawZoomedPage(float(Zooms[size_t(zoomIndex)]) / 100);
    SetZoomScrollBars(size);
}

void PreviewNavigation::SetZoomScrollBars(QSize size)
{
    const QSize area = m_screen.pageAreaSize();
    const auto fit = [this](Bar &bar, int32_t length, int32_t room, bool across) {
        if (length > room) {
            // A page 900 high in an area of 700 gets 200 / 50 + 1 = 5 steps. The last one moves it
            // 250 pixels, so its far edge comes fully into view.
            bar.max = vb::CLng(double(length - room) / ZoomStep + 1);
            bar.visible = true;
        } else {
            bar.visible = false;
            setBar(bar, 0, across);
        }
    };
    fit(vBar, size.height(), area.height(), false);
    fit(hBar, size.width(), area.width(), true);
}

// Directions are 0 up, 1 down, 2 left and 3 right. A hidden bar does not move, and at either end
// the step is ignored.
void PreviewNavigation::ScrollOneStep(int16_t direction)
{
    Bar &bar = direction < 2 ? vBar : hBar;
    const bool across = direction >= 2;
    const bool back = direction == 0 || direction == 2;
    if (!bar.visible)
        return;
    if (back && bar.value > 0)
        setBar(bar, bar.value - 1, across);
    else if (!back && bar.value < bar.max)
        setBar(bar, bar.value + 1, across);
}

void PreviewNavigation::mouseMoved(QPointF at)
{
    if (m_pass.SinglePage)
        return;
    if (vb::CLng(at.x()) < m_grid.OriginX && vb::CLng(at.y()) < m_grid.OriginY)
        return;
    // The first move after a return from the zoomed page only ends that state; the next one looks
    // for a page again.
    if (MouseState == ZoomedByClick) {
        MouseState.clear();
        customPointer = false;
        return;
    }
    const std::optional<QPoint> hit = m_grid.hit(at);
    // Off the thumbnails HitCol and HitRow keep the last page, which the toolbar's Single then
    // opens.
    if (!hit) {
        customPointer = false;
        return;
    }
    HitCol = int16_t(hit->x());
    HitRow = int16_t(hit->y());
    if (!customPointer) {
        customPointer = true;
        MouseState = MouseInPage;
    }
}

void PreviewNavigation::mousePressed(QPointF at)
{
    // Back in the page grid, the pointer's last moves may only have ended the single page's state.
    if (!m_pass.SinglePage && MouseState != MouseInPage) {
        MouseState.clear();
        customPointer = false;
        mouseMoved(at);
    }
    m_screen.showZoomedPage(false);
    if (MouseState == MouseInPage) {
        // Set before the bars go back to 0, so barChanged moves the zoomed page and leaves
        // FirstCol and FirstRow alone. That keeps the grid's position for the way back.
        m_pass.SinglePage = true;
        zoomListShown = true;
        {
            // No pass may start while the bars go back to their start.
            Drawing = true;
            const auto done = qScopeGuard([this] { Drawing = false; });
            setBar(vBar, 0, false);
            setBar(hBar, 0, true);
        }
        pointerImage = 2;
        customPointer = true;
        MouseState = ZoomedByClick;
        DrawZoomedPage();
    } else if (MouseState == ZoomedByClick) {
        m_pass.SinglePage = false;
        pointerImage = 1;
        customPointer = true;
        ShowAllPages();
    }
    printThisPageEnabled = m_pass.SinglePage;
}

void PreviewNavigation::zoomedPageClicked()
{
    m_screen.showZoomedPage(false);
    // ShowAllPages returns at once while this is set. Once it is cleared, fitBar puts the bars
    // back to the kept FirstCol and FirstRow.
    m_pass.SinglePage = false;
    ShowAllPages();
}

// While the list is hidden the choice is only stored, and the next zoomed page uses it.
void PreviewNavigation::zoomChosen(int index)
{
    zoomIndex = index;
    if (zoomListShown)
        DrawZoomedPage();
}

void PreviewNavigation::toolClicked(ToolKey key)
{
    // Done while SinglePage still holds, so the reset affects the zoomed page's position and not
    // the grid's.
    if (m_pass.SinglePage) {
        setBar(hBar, 0, true);
        setBar(vBar, 0, false);
    }
    if (key == ToolKey::Mul) {
        m_pass.SinglePage = false;
        m_screen.showZoomedPage(false);
        ShowAllPages();
        return;
    }
    if (!m_pass.SinglePage) {
        switch (key) {
        case ToolKey::Up: ScrollOneStep(0); return;
        case ToolKey::Down: ScrollOneStep(1); return;
        case ToolKey::Left: ScrollOneStep(2); return;
        case ToolKey::Right: ScrollOneStep(3); return;
        default: break;
        }
        m_pass.SinglePage = true;
        m_screen.showZoomedPage(true);
        DrawZoomedPage();
        return;
    }
    bool moved = true;
    switch (key) {
    case ToolKey::Left: moved = movePointed(-1, 0); break;
    case ToolKey::Right: moved = movePointed(1, 0); break;
    case ToolKey::Up: moved = movePointed(0, -1); break;
    case ToolKey::Down: moved = movePointed(0, 1); break;
    default: break;
    }
    if (moved)
        DrawZoomedPage();
}

// Only the sum has to be a valid page, so the hit may leave the shown grid: with FirstCol 2 and
// HitCol 0, a step left gives HitCol -1 and page column 1.
bool PreviewNavigation::movePointed(int dx, int dy)
{
    const int32_t col = m_pass.FirstCol + HitCol + dx;
    const int32_t row = m_pass.FirstRow + HitRow + dy;
    if (col < 0 || col >= m_print.PnumX || row < 0 || row >= m_print.PnumY)
        return false;
    HitCol = int16_t(HitCol + dx);
    HitRow = int16_t(HitRow + dy);
    return true;
}

void PreviewNavigation::hScrolled(int32_t value)
{
    setBar(hBar, value, true);
}

void PreviewNavigation::vScrolled(int32_t value)
{
    setBar(vBar, value, false);
}

bool PreviewNavigation::keyPressed(int code, bool zoomListActive)
{
    if (zoomListActive)
        return false;
    m_screen.focusPageArea();
    switch (code) {
    // In keyCodeOf's numbering these are Z, F11 and F8, which pick the previous zoom; X, F9 and F7
    // below pick the next.
    case 90:
    case 122:
    case 119:
        if (zoomIndex >= 1)
            zoomChosen(zoomIndex - 1);
        break;
    case 88:
    case 120:
    case 118:
        if (zoomIndex < int(Zooms.size()) - 1)
            zoomChosen(zoomIndex + 1);
        break;
    case 37: ScrollOneStep(2); break;
    case 38: ScrollOneStep(0); break;
    case 39: ScrollOneStep(3); break;
    case 40: ScrollOneStep(1); break;
    default: return false;
    }
    return true;
}

// Qt numbers the arrows left, up, right, down in sequence, so they become 37 to 40. F8 becomes 112
// + 7 = 119. Other keys give 0, meaning not ours.
int PreviewNavigation::keyCodeOf(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;
    if (key >= Qt::Key_Left && key <= Qt::Key_Down)
        return 37 + (key - Qt::Key_Left);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    return 0;
}

void PreviewNavigation::setBar(Bar &bar, int32_t value, bool across)
{
    // Ignoring an equal value is what ends the loop from ShowAllPages through fitBar and
    // barChanged back to ShowAllPages.
    if (bar.value == value)
        return;
    bar.value = value;
    barChanged(across);
}

void PreviewNavigation::fitBar(Bar &bar, int32_t shown, int32_t pages, int32_t first,
                               bool across)
{
    if (shown >= pages) {
        bar.visible = false;
        return;
    }
    // With 5 pages and 3 shown the maximum is 2, so a first page of 4 is pulled back to 2.
    bar.max = pages - shown;
    setBar(bar, std::min(first, bar.max), across);
    bar.visible = true;
}

// Reads the value setBar has already stored. For a single page, a bar at 2 puts the page at 5 - 2
// * 50 = -95; in the grid, the value becomes the first shown column or row.
void PreviewNavigation::barChanged(bool across)
{
    if (m_pass.SinglePage) {
        m_screen.placeZoomedPage({ZoomMargin - hBar.value * ZoomStep, ZoomMargin - vBar.value * ZoomStep});
        return;
    }
    (across ? m_pass.FirstCol : m_pass.FirstRow) = (across ? hBar : vBar).value;
    m_pass.ChartDirty = true;
    ShowAllPages();
}

} // namespace varo
