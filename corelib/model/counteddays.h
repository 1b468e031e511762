#pragma once

#include <cstdint>

namespace varo {

/*!
 * The days a working calendar (CCalendar) counts: from its pattern's
 * anchor, Sunday 7 January 1900, to 31 December 9999, as day serials. No
 * walk of the calendar ends outside them, so no date, and no duration,
 * of a plan can lie beyond.
 */
namespace CountedDays {

constexpr int64_t first = 8;
constexpr int64_t last = 2958465;
//! The most working days a calendar counts: every day from the first to the last.
constexpr int64_t mostWorkDays = last - first + 1;

} // namespace CountedDays

} // namespace varo
