#pragma once

#include <QString>

namespace varo {

/*!
 * Reads the small plan file at \a path, one statement a line, and checks
 * it in order: the plan is built on a SchedulePlan (project starting
 * Monday 8 January 2024), calculated, and each expectation compared, every
 * mismatch failing the running test with the file's line. Times are the
 * calculation's own: working days from the start for TES to FT, calendar
 * days for the drawn ones; constraint and window days are dates.
 *
 *   # a comment                       (blank lines too)
 *   rest 0 6 7 13                     weekly rest flags of the calendar
 *   work ID DAYS [under ID] [F=V ...] a work of DAYS working days, fields set
 *   link FROM TO [TYPE [LAG]]         a relation, written on both sides
 *   calc network | keypath            CalcNetworkTimes or CalcKeyPath, unsaved
 *   expect ID F=V ...                 a work's fields after the calculation
 *   expect project F=V ...            pjtime, restTime, endDate, keyChange
 */
void RunScheduleExample(const QString &path);

} // namespace varo
