#pragma once

#include "varo_chart_export.h"

#include <QVariant>
#include <cstdint>

namespace varo {

/*!
 * Numbers read from plan tables, turned into the types of the members they
 * restore. Each conversion raises instead of storing a value the member
 * cannot hold, so a reader keeps the member as it was: type mismatch (13)
 * for a Null, a text that is no number or a BLOB (whatever its bytes
 * spell), and for a number with a fraction in a whole-number member (the
 * next save would write it rounded); overflow (6) for a number out of the
 * member's range.
 */
namespace storedvalue {

VARO_CHART_EXPORT double number(const QVariant &value);

//! Any non-zero number is true; stored as -1 and 0.
inline bool toBool(double value) { return value != 0; }
inline double fromBool(bool value) { return value ? -1 : 0; }

VARO_CHART_EXPORT uint8_t toByte(double value);
VARO_CHART_EXPORT int16_t toInteger(double value);
VARO_CHART_EXPORT int32_t toLong(double value);
VARO_CHART_EXPORT float toSingle(double value);
//! A day serial inside the date range (1 January 100 to 31 December 9999).
VARO_CHART_EXPORT double toDate(double value);

} // namespace storedvalue

} // namespace varo
