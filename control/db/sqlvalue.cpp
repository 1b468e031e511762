/*
 * Each conversion and the comparison look at the kind before reading the value, as the accessors
 * throw for an alternative that is not held, and Null ends at the closing zero or null text.
 */
#include "db/sqlvalue.h"

#include <QLocale>
#include <QtGlobal>
#include <bit>

namespace varo {

double SqlValue::toDouble() const
{
    switch (kind()) {
    case Kind::Integer:
        return double(integer());
    case Kind::Real:
        return real();
    case Kind::Text:
        return text().toDouble();
    case Kind::Null:
        break;
    }
    return 0;
}

float SqlValue::toFloat() const
{
    // For 2^60 + 2^36 + 1 the direct conversion gives 2^60 + 2^37; a double would first drop the 1
    // and leave a tie that goes to 2^60.
    return kind() == Kind::Integer ? float(integer()) : float(toDouble());
}

int32_t SqlValue::toInt() const
{
    constexpr double twoTo63 = 9223372036854775808.0;
    switch (kind()) {
    case Kind::Integer:
        return int32_t(integer());
    case Kind::Real:
        // NaN fails both comparisons and gives 0 as well. 2.5 becomes 3, and 4294967298.0 keeps
        // its low bits, 2.
        return real() > -twoTo63 && real() < twoTo63 ? int32_t(qRound64(real())) : 0;
    case Kind::Text:
        // A text that is not wholly a whole number, such as "2.5", gives 0.
        return int32_t(text().toLongLong());
    case Kind::Null:
        break;
    }
    return 0;
}

QString SqlValue::toString() const
{
    switch (kind()) {
    case Kind::Integer:
        return QString::number(integer());
    case Kind::Real:
        return QString::number(real(), 'g', QLocale::FloatingPointShortest);
    case Kind::Text:
        return text();
    case Kind::Null:
        break;
    }
    return {};
}

bool SqlValue::operator==(const SqlValue &other) const
{
    if (kind() != other.kind())
        return false;
    switch (kind()) {
    case Kind::Null:
        return true;
    case Kind::Integer:
        return integer() == other.integer();
    case Kind::Real:
        // NaN therefore equals a NaN of the same bits.
        return std::bit_cast<uint64_t>(real()) == std::bit_cast<uint64_t>(other.real());
    case Kind::Text:
        return text() == other.text();
    }
    return false;
}

} // namespace varo
