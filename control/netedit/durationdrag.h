#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace varo {

struct NetEditContext;

//! The duration a drag shows: calendar days and working days.
struct DraggedDuration
{
    int32_t days = 0;
    int32_t workdays = 0;
};

/*!
 * The label of a drag over \a duration: "持续时间：" and the days when both
 * counts agree (\a fullWidthColon; the work-end drag writes "持续时间:"),
 * else "持续时间:" with the working days and the calendar days in brackets.
 */
VARO_CHART_EXPORT QString DurationLabel(const DraggedDuration &duration, bool fullWidthColon);

/*!
 * The duration the end of the selected work dragged to canvas x \a endX
 * gives: calendar days from its drawn planned start and working days from
 * its drawn start to the day before the date under \a endX. None when no
 * work is selected or the end lies at or before the start.
 */
VARO_CHART_EXPORT std::optional<DraggedDuration> WorkEndDuration(NetEditContext &context, float endX);

/*!
 * Commits the drag of the caught work's end released at canvas x
 * \a releaseX; \a shiftAnchorX, when above 0 and left of the release, ends
 * the work instead. The work's PlanTime becomes the working days from its
 * drawn start to the day before the date under the end, after an undo
 * record of the old duration; then the plan is calculated with saving and
 * its nodes placed again. A release at or before the work's start applies
 * nothing: false.
 */
VARO_CHART_EXPORT bool CommitDurationDrag(NetEditContext &context, int32_t releaseX, int32_t shiftAnchorX);

} // namespace varo
