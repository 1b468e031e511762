#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <array>
#include <string_view>

namespace varo {

//! Room for the longest date text: "-9999-12-31T23:59:59.999".
using XmlDateBuffer = std::array<char, 32>;

/*!
 * The text a date goes out as: the day serial \a serial in ISO 8601,
 * "2024-03-05", followed by "T08:30:00" when the time of day is not
 * midnight (and ".250" when it has milliseconds), whatever the locale.
 * The day and time are those of vb::serialDayTime; a serial outside its
 * range raises overflow (6). Written into \a buffer.
 */
VARO_CHART_EXPORT std::string_view xmlDateText(double serial, XmlDateBuffer &buffer);
//! Writes \a value (0 or more) at \a out in decimal, zero-padded to \a width digits; returns the end.
VARO_CHART_EXPORT char *zeroPaddedDigits(char *out, int value, int width);
VARO_CHART_EXPORT QString xmlDateText(double serial);

} // namespace varo
