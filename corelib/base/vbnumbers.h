#pragma once

#include "varo_core_export.h"

#include <QString>
#include <cstdint>

namespace varo {

/*!
 * Number conversions that behave as the plan files, relation lists and stored
 * settings expect: the leading-number reading of relation entries, rounding
 * half to even with range checks, and the short text form of a single.
 * All of them ignore the process locale.
 */
namespace vb {

//! The value of the longest numeric prefix of \a text (blanks inside are skipped,
//! "&H"/"&O" prefixes read hex and octal); 0 when there is none. Never fails.
VARO_CORE_EXPORT double Val(QStringView text);

//! \a text read as a whole number text (surrounding blanks allowed);
//! raises type mismatch (13) when it is not one.
VARO_CORE_EXPORT double toNumber(QStringView text);

//! Rounds to the nearest whole number, an exact half going to the even neighbour.
VARO_CORE_EXPORT double Round(double value);

//! Rounded into 16 bits; raises overflow (6) outside -32768..32767.
VARO_CORE_EXPORT int16_t CInt(double value);
//! Rounded into 32 bits; raises overflow (6) outside the 32-bit range.
VARO_CORE_EXPORT int32_t CLng(double value);
//! Text converted as by toNumber, then rounded into 16 or 32 bits.
VARO_CORE_EXPORT int16_t CInt(QStringView text);
VARO_CORE_EXPORT int32_t CLng(QStringView text);

//! \a value padded with leading zeros to the number of "0" in \a zeros ("000" gives 007).
VARO_CORE_EXPORT QString Format(long long value, QStringView zeros);

//! The text form of a single: at most 7 significant digits, no trailing zeros,
//! no point for whole numbers, "1E+07" style for very large or small values.
VARO_CORE_EXPORT QString singleText(float value);

} // namespace vb

} // namespace varo
