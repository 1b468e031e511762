/*
 * Scales a whole network into the thumbnail strip and turns a drag of the viewport frame into
 * scroll bar values. The scales from measure must be set before release divides by them, while
 * press, move and release share the frame and the last mouse point.
 */
#include "dwltthumbnail.h"

#include "base/vbnumbers.h"
#include "views/cdwlt.h"
#include "views/rectgeometry.h"

#include <algorithm>
#include <utility>

namespace varo {

void DwltThumbnail::measure(const CDWLT &view, QSize strip, int32_t plannedDays, float twipsPerPixelY)
{
    // A strip 925 pixels wide and 300 planned days give 900 / 300 = 3 pixels a day.
    thumbScaleX = float(strip.width() - 25) / float(std::max(plannedDays, 25));
    int32_t lowest = std::max(view.dNodes->GetMaxY(), view.dFws->GetMaxY());
    for (const CTaskPtr &work : *view.mTasks)
        if (work->drawNum != 0 && work->Flow != 99)
            lowest = std::max(lowest, work->drawY);
    thumbRows = std::max(lowest + 2, 1);
    thumbScaleY = view.RowHeight > 0
        ? 0.9f * float(strip.height()) * twipsPerPixelY / (float(thumbRows) * float(view.RowHeight))
        : 0;
}

void DwltThumbnail::press(const RECT &frame, POINTAPI at)
{
    m_frame = frame;
    m_dragging = RectContains(frame, at.x, at.y);
    if (m_dragging)
        m_last = at;
}

RECT DwltThumbnail::move(POINTAPI at)
{
    const int32_t dx = at.x - m_last.x;
    const int32_t dy = at.y - m_last.y;
    m_last = at;
    if (m_dragging)
        m_frame = {m_frame.Left + dx, m_frame.Top + dy, m_frame.Right + dx, m_frame.Bottom + dy};
    return m_frame;
}

std::optional<DwltThumbnail::Scroll> DwltThumbnail::release(const Ranges &ranges, int32_t rowHeight,
                                                           float twipsPerPixelY)
{
    // The drag ends here even when the checks below give no result.
    const bool dropped = std::exchange(m_dragging, false);
    if (!dropped || thumbScaleX <= 0 || thumbScaleY <= 0 || rowHeight <= 0)
        return std::nullopt;
    const int32_t days = vb::CLng(m_frame.Left / double(thumbScaleX));
    // A frame at the top edge gives -1, which the clamp lifts to row 0.
    const int32_t rows = vb::CLng(m_frame.Top / (double(thumbScaleY) * rowHeight / twipsPerPixelY) - 1);
    Scroll s;
    s.h = std::clamp(days / std::max(ranges.hStep, 1), ranges.hMin, std::max(ranges.hMin, ranges.hMax));
    s.v = std::clamp(rows, 0, std::max(0, ranges.vMax));
    return s;
}

} // namespace varo
