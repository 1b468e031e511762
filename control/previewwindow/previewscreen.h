#pragma once

#include <QPoint>
#include <QSize>

namespace varo {

struct PageGridLayout;

/*!
 * What the preview's navigation asks of its window: the page area and the
 * zoomed page it draws into. The window draws; the navigation decides.
 */
class PreviewScreen
{
public:
    virtual ~PreviewScreen() = default;

    //! The inner size of the page area.
    virtual QSize pageAreaSize() const = 0;
    //! Clears the page area to its grey.
    virtual void clearPageArea() = 0;
    //! Sizes and clears the buffers behind the thumbnails.
    virtual void prepareBuffers() = 0;
    //! Draws the shown thumbnails of \a grid into the page area.
    virtual void drawThumbnails(const PageGridLayout &grid) = 0;
    /*!
     * Draws the page the pass names at \a zoom (percent / 100) on the
     * zoomed page, placed at (5, 5) and shown; its size.
     */
    virtual QSize drawZoomedPage(float zoom) = 0;
    virtual void showZoomedPage(bool shown) = 0;
    //! Moves the zoomed page's top-left corner to \a at.
    virtual void placeZoomedPage(QPoint at) = 0;
    //! The page area takes the keyboard focus.
    virtual void focusPageArea() = 0;
};

} // namespace varo
