#pragma once

#include "varo_core_export.h"

namespace varo {

class CProject;

/*!
 * The drawing end of \a project: the day after the last calendar day the
 * plan draws, its StartDate's day plus restTime. The time axes of every
 * output end here; pjtime counts working days and falls short of it on a
 * calendar with rest days.
 */
VARO_CORE_EXPORT double DrawingEnd(const CProject &project);

} // namespace varo
