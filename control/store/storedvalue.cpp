/*
 * Turns raw database values into doubles and narrows those to the types the settings members hold.
 * A value that does not fit raises a VbError instead of being rounded or clipped, so the caller
 * can keep the old member.
 */
#include "store/storedvalue.h"

#include "base/dayserial.h"
#include "base/vberror.h"
#include "base/vbnumbers.h"

#include <cmath>
#include <limits>

namespace varo::storedvalue {

namespace {

// Whole-number members hold what was stored whole; infinities and NaN are out of range.
double wholeNumber(double value)
{
    if (std::isfinite(value) && value != std::trunc(value))
        throw VbError(VbError::TypeMismatch, QStringLiteral("不是整数"));
    return value;
}

} // namespace

double number(const QVariant &value)
{
    bool ok = false;
    const double result = value.isNull() || value.typeId() == QMetaType::QByteArray ? 0 : value.toDouble(&ok);
    if (!ok)
        throw VbError(VbError::TypeMismatch);
    return result;
}

uint8_t toByte(double value)
{
    const int16_t whole = vb::CInt(wholeNumber(value));
    // The 16-bit step leaves room to see -1 and 256 as out of range before the cast would wrap
    // them.
    if (whole < 0 || whole > std::numeric_limits<uint8_t>::max())
        throw VbError(VbError::Overflow);
    return uint8_t(whole);
}

int16_t toInteger(double value)
{
    return vb::CInt(wholeNumber(value));
}

int32_t toLong(double value)
{
    return vb::CLng(wholeNumber(value));
}

float toSingle(double value)
{
    // Written as a negated comparison so that NaN, which compares false, raises too.
    if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
        throw VbError(VbError::Overflow);
    return float(value);
}

double toDate(double value)
{
    vb::serialToDate(value); // raises outside the date range
    return value;
}

} // namespace varo::storedvalue
