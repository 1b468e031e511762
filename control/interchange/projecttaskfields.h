#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace varo {

/*!
 * The fields of a Microsoft Project task that the plan's works hold in
 * terms of their own: the WBS code, the constraint and the priority.
 */
namespace ProjectTaskFields {

//! The code with every numeric part three digits wide: "1.2.10" gives "001.002.010"; other parts stay.
VARO_CHART_EXPORT QString wbs(QStringView code);

//! A work's constraint: its forceType and, where one is written, its forceTime (a day serial).
struct Constraint
{
    int16_t forceType = 0;
    std::optional<double> forceTime;

    bool operator==(const Constraint &) const = default;
};

/*!
 * The work's constraint for Microsoft Project's constraint \a type with
 * its date \a date and the task's start \a start (the plan's moments of
 * them, placed on their working days by the caller): as soon as possible none, must start on and
 * start no earlier than a start constraint on the date, finish no later
 * than a finish constraint on the date, any other a start constraint on
 * the task's start.
 */
VARO_CHART_EXPORT Constraint constraint(int32_t type, double date, double start);

/*!
 * The share of a day's work a milestone held at the end of that day's work
 * is held at: the last minute of the day, which the calculation's
 * hundredths of a day count as the whole day, while the constraint stays on
 * it.
 */
inline constexpr double endOfDayWork = 1 - 1.0 / (24 * 60);

/*!
 * The share of its day's work from which a start constraint on \a forceTime
 * (a day serial) holds: the fraction of its day, the whole day's work for
 * one held at its end (endOfDayWork), so that it goes out at the end of the
 * day's last working hour and not a few seconds before.
 */
VARO_CHART_EXPORT double startShare(double forceTime);

/*!
 * The work's power for the task's priority (0 to 1000), read in its
 * levels of a hundred: level 8 gives 1, 7 gives 2, 6 gives 3, 5 gives 4,
 * any other 5.
 */
VARO_CHART_EXPORT int16_t power(int32_t priority);

} // namespace ProjectTaskFields

} // namespace varo
