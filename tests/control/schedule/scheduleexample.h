#pragma once

#include <QString>

namespace varo {

/*!
 * Reads the small plan file at \a path, one statement a line, and checks
 * it in order: the plan is built on a SchedulePlan (project starting
 * Monday 8 January 2024, every day worked unless the file rests some),
 * calculated, and each expectation compared, every mismatch failing the
 * running test with the file's line, the work and the field.
 *
 *   # a comment                       (blank lines too)
 *   rest 0 6 7 13                     weekly rest flags of the calendar
 *   restday 2024-01-10                an exception day: a holiday (on a rest day, worked)
 *   work ID DAYS [under ID] [F=V ...] a work of DAYS working days, fields set
 *   link FROM TO [TYPE [LAG]]         a relation, written on both sides
 *   calc network | keypath            CalcNetworkTimes or CalcKeyPath, unsaved
 *   expect ID F=V ...                 a work's fields after the calculation
 *   expect project F=V ...            pjtime, restTime, endDate, keyChange
 *
 * A field set on a work holds what the calculation stores: working days
 * from the project start for TES to FT, calendar days from its day for the
 * drawn ones; constraint and window days are dates. Expected starts and
 * finishes (TES, TEF, TLS, TLF, drwES, drwEF) are the days a planner reads,
 * as dates ("2024-01-15", or "2024-01-12T12:00" within a day): the start's
 * day and the finish's last day, each turned from the work's time through
 * the plan's calendar as the control shows it. Durations and floats
 * (PlanTime, FF, FT, drwFF, pjtime, restTime) stay numbers of days.
 */
void RunScheduleExample(const QString &path);

} // namespace varo
