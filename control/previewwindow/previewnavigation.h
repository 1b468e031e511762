#pragma once

#include "previewwindow/pagegridlayout.h"
#include "varo_chart_export.h"

#include <QPointF>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>

namespace varo {

class PrintSet;
class PreviewScreen;
struct PagePass;

/*!
 * The preview's view state and gestures: the thumbnail grid or one zoomed
 * page, which pages are shown and pointed at, the pointer state, the zoom
 * list, the scroll bars and the keys. It draws through its screen and
 * keeps the controls' states for the window to show. A change of a scroll
 * bar's value runs its change handling at once, as the bar's own would;
 * Drawing keeps two passes from overlapping.
 */
class VARO_CHART_EXPORT PreviewNavigation
{
public:
    //! A scroll bar: minimum 0.
    struct Bar
    {
        int32_t value = 0;
        int32_t max = 0;
        bool visible = false;
    };
    enum class ToolKey { Left, Right, Up, Down, Single, Mul };

    static constexpr std::array<int16_t, 7> Zooms{30, 50, 80, 100, 120, 150, 200};
    static inline const QString MouseInPage = QStringLiteral("MOUSE_IN_P(n)");
    static inline const QString ZoomedByClick = QStringLiteral("PFD");

    PreviewNavigation(PrintSet &print, PagePass &pass, PreviewScreen &screen);

    //! Lays the thumbnail grid out for the page area, back to the first pages, and draws it.
    void LayoutPageGrid();
    //! The thumbnail pass: nothing in the single-page view or while a pass runs.
    void ShowAllPages();
    //! Draws the page pointed at on the zoomed page at the zoom list's zoom.
    void DrawZoomedPage();
    //! Fits the scroll bars to the zoomed page of \a size.
    void SetZoomScrollBars(QSize size);
    //! One step of a visible bar: 0 up, 1 down, 2 left, 3 right; nothing at its end.
    void ScrollOneStep(int16_t direction);

    void mouseMoved(QPointF at);
    /*!
     * A press at \a at on the page area. In the page grid a press on a
     * thumbnail opens it even when no move has pointed at it since the
     * single page was left.
     */
    void mousePressed(QPointF at);
    void zoomedPageClicked();
    //! The zoom list's choice \a index; the zoomed page follows while the list is shown.
    void zoomChosen(int index);
    void toolClicked(ToolKey key);
    void hScrolled(int32_t value);
    void vScrolled(int32_t value);
    /*!
     * A key with the system's key code \a code (keyCodeOf): the page area
     * takes the focus and a zoom or arrow key acts; false for another key
     * and for any key while the zoom list has the focus.
     */
    bool keyPressed(int code, bool zoomListActive);
    //! The system's key code of Qt key \a key: letters by their capital, arrows 37 to 40, F1 112 on.
    static int keyCodeOf(int key);

    const PageGridLayout &grid() const { return m_grid; }
    int16_t HitCol = 0;
    int16_t HitRow = 0;
    QString MouseState;
    bool Drawing = false;
    Bar hBar;
    Bar vBar;
    //! The zoom list: its selection, shown only in the single-page view opened by a click.
    int zoomIndex = 2;
    bool zoomListShown = false;
    //! "打印本页" can be pressed.
    bool printThisPageEnabled = false;
    //! The custom pointer is on, with image 1 (thumbnails) or 2 (zoomed page).
    bool customPointer = false;
    int pointerImage = 1;

private:
    //! Sets a bar's value; a new value runs its change handling (\a across: the horizontal bar).
    void setBar(Bar &bar, int32_t value, bool across);
    void fitBar(Bar &bar, int32_t shown, int32_t pages, int32_t first, bool across);
    //! In the thumbnail view the bar picks the first shown page column or row; else it moves the zoomed page.
    void barChanged(bool across);
    //! Moves the pointed page by (\a dx, \a dy) in the single-page view; false at the grid's edge.
    bool movePointed(int dx, int dy);

    PrintSet &m_print;
    PagePass &m_pass;
    PreviewScreen &m_screen;
    PageGridLayout m_grid;
};

} // namespace varo
