#pragma once

#include "model/datetype.h"
#include "varo_core_export.h"

namespace varo {

class CTask;

/*!
 * Whether the milestone \a work (a work of no duration), drawn at the
 * moment \a drawnStart of its times \a kind, stands at the end of a day
 * rather than at the start: it does when it follows working time of the
 * plan, so that a drawn start on a day boundary is the end of the working
 * day before it. One with nothing worked before it stands at the start of
 * the plan's first working day, and one its start constraint holds to the
 * constraint's day at the start of that day, never before it.
 * CTask::getStartEnd shows a milestone by it, and the Microsoft Project
 * export writes it so.
 */
VARO_CORE_EXPORT bool MilestoneEndsDay(const CTask &work, DateType kind, double drawnStart);
//! The same, of a milestone \a workedBefore working days from the plan's start, held by the start-no-earlier date
//! \a startNoEarlier (0 for none).
VARO_CORE_EXPORT bool MilestoneEndsDay(float workedBefore, double startNoEarlier, double drawnStart);

} // namespace varo
