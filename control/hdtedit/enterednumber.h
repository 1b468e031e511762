#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <optional>

namespace varo {

/*!
 * The number a user typed into a number field: the number \a text starts
 * with, within \a low..\a high. None, after the message "<what>必须是<low>到
 * <high>之间的数字！", for a text that starts with no number or with one out
 * of range. Shared by the work dialog's boxes and the grid's cell editor,
 * so a number refused in one is refused in the other.
 */
VARO_CHART_EXPORT std::optional<double> EnteredNumber(const QString &text, const QString &what, double low,
                                                      double high);

//! A work's duration as typed: 0 to 3650 days, checked as EnteredNumber checks it.
VARO_CHART_EXPORT std::optional<double> EnteredDuration(const QString &text);

} // namespace varo
