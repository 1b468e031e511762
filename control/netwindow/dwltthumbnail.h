#pragma once

#include "model/rect.h"
#include "views/pointapi.h"
#include "varo_chart_export.h"

#include <QSize>
#include <cstdint>
#include <optional>

namespace varo {

class CDWLT;

/*!
 * The network window's thumbnail: the scales at which the whole network
 * fills nine tenths of the strip, and the drag of the viewport frame, whose
 * release tells where the canvas scrolls to. The frame may be dragged past
 * the strip's edges; the scroll values are kept within the bars' ranges.
 */
class VARO_CHART_EXPORT DwltThumbnail
{
public:
    //! Thumbnail pixels per day.
    float thumbScaleX = 0;
    //! Thumbnail pixels per canvas pixel at scale 1, vertically.
    float thumbScaleY = 0;
    //! Rows the thumbnail spans.
    int32_t thumbRows = 1;

    /*!
     * Measures the network of \a view for a strip of \a strip pixels: its
     * time axis covers \a plannedDays (at least 25 days), its rows the lowest
     * drawn work, node or dummy work and two more.
     */
    void measure(const CDWLT &view, QSize strip, int32_t plannedDays, float twipsPerPixelY);

    //! A press at \a at with the frame at \a frame: a drag starts when the press lies inside it.
    void press(const RECT &frame, POINTAPI at);
    //! The frame after the mouse moved to \a at (shifted while dragging).
    RECT move(POINTAPI at);
    bool dragging() const { return m_dragging; }

    struct Scroll
    {
        int32_t h = 0;
        int32_t v = 0;
    };
    //! Ranges of the scroll bars a release scrolls.
    struct Ranges
    {
        int32_t hMin = 0;
        int32_t hMax = 0;
        int32_t hStep = 1;
        int32_t vMax = 0;
    };
    //! Ends a drag: the scroll values that show where the frame was dropped; none when no drag ran.
    std::optional<Scroll> release(const Ranges &ranges, int32_t rowHeight, float twipsPerPixelY);
    //! Where the frame stands.
    const RECT &frame() const { return m_frame; }

private:
    bool m_dragging = false;
    RECT m_frame;
    POINTAPI m_last;
};

} // namespace varo
