#pragma once

#include "varo_chart_export.h"

#include <QStringView>
#include <cstdint>
#include <optional>
#include <string_view>

namespace varo {

/*!
 * The values of the plan document's texts, as its readers take them back:
 * each gives nothing for a text that is no such value, so the reader can
 * refuse the document naming the element. Numbers are read with "."
 * whatever the locale; dates in ISO 8601 as the writer gives them, in the
 * older form "2024/3/5 8:30:00", or as a bare time of day ("0:00:00", the
 * zero date). Surrounding blanks are passed over.
 */
namespace XmlFieldValue {

//! A whole number rounded half to even into 16 bits.
VARO_CHART_EXPORT std::optional<int16_t> int16(QStringView text);
//! A whole number rounded half to even into 32 bits.
VARO_CHART_EXPORT std::optional<int32_t> int32(QStringView text);
//! A number that fits a single (no infinity, no NaN).
VARO_CHART_EXPORT std::optional<float> single(QStringView text);
//! A date as a day serial, inside the date range (1 January 100 to 31 December 9999).
VARO_CHART_EXPORT std::optional<double> date(QStringView text);
//! "True" or "False" in any case, or a number: non-zero is true.
VARO_CHART_EXPORT std::optional<bool> boolean(QStringView text);

// The same read from UTF-8, as a streaming reader has the text: a plain decimal is read without widening.
VARO_CHART_EXPORT std::optional<int16_t> int16(std::string_view utf8);
VARO_CHART_EXPORT std::optional<int32_t> int32(std::string_view utf8);
VARO_CHART_EXPORT std::optional<float> single(std::string_view utf8);
VARO_CHART_EXPORT std::optional<double> date(std::string_view utf8);
VARO_CHART_EXPORT std::optional<bool> boolean(std::string_view utf8);
//! The leading number of the text (vb::Val) as a single; nothing only when it does not fit one.
VARO_CHART_EXPORT std::optional<float> leadingSingle(QStringView text);
//! The leading number rounded into 16 bits; nothing beyond them.
VARO_CHART_EXPORT std::optional<int16_t> leadingInt16(QStringView text);
//! The leading number rounded into 32 bits; nothing beyond them.
VARO_CHART_EXPORT std::optional<int32_t> leadingInt32(QStringView text);
//! The leading number rounded into 0 to 255; nothing beyond.
VARO_CHART_EXPORT std::optional<uint8_t> leadingByte(QStringView text);

} // namespace XmlFieldValue

} // namespace varo
