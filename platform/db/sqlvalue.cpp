/*
 * Compares values by kind first, so Integer 1 differs from Real 1.0, and reals by their bits, so
 * 0.0 differs from -0.0 while a NaN equals an identical NaN.
 */
#include "platform/db/sqlvalue.h"

#include <bit>

namespace varo {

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
        return std::bit_cast<uint64_t>(real()) == std::bit_cast<uint64_t>(other.real());
    case Kind::Text:
        return text() == other.text();
    }
    return false;
}

} // namespace varo
