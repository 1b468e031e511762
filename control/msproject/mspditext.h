#pragma once

#include "varo_chart_export.h"

#include <QStringView>
#include <array>
#include <optional>
#include <string_view>

namespace varo {

//! Room for the longest date or duration text of an MSPDI file.
using MspdiTextBuffer = std::array<char, 48>;

/*!
 * A date as MSPDI files write it: "2026-03-02T08:00:00", the time always
 * given, to the second, whatever the locale. A serial outside the dates
 * raises overflow (6). Written into \a buffer.
 */
VARO_CHART_EXPORT std::string_view mspdiDateText(double serial, MspdiTextBuffer &buffer);
//! The day serial of an MSPDI date ("2026-03-02T08:00:00", or the day alone); none for other text.
VARO_CHART_EXPORT std::optional<double> mspdiDate(QStringView text);
//! The same of UTF-8 text; the forms MSPDI files write are read without making a QString.
VARO_CHART_EXPORT std::optional<double> mspdiDate(std::string_view text);

//! A duration of \a minutes (0 or more) as MSPDI files write it: "PT8H0M0S", seconds rounded.
VARO_CHART_EXPORT std::string_view mspdiDurationText(double minutes, MspdiTextBuffer &buffer);
/*!
 * The minutes of an ISO 8601 duration as MSPDI files hold it ("PT8H0M0S",
 * "PT1.5H", "P2DT4H30M" counting a day as 24 hours, a leading "-"); none
 * for other text, years, months and weeks among them.
 */
VARO_CHART_EXPORT std::optional<double> mspdiDurationMinutes(QStringView text);
//! The same of UTF-8 text; the form MSPDI files write ("PT8H0M0S") is read without making a QString.
VARO_CHART_EXPORT std::optional<double> mspdiDurationMinutes(std::string_view text);

//! \a text without the ASCII blanks QString::trimmed() takes off either end.
std::string_view trimmedAscii(std::string_view text);

} // namespace varo
