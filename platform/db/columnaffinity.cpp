/*
 * Predicts the value SQLite will hold after a write and feeds it to a row hash, so that a row can
 * be hashed without being read back. A declared type is first reduced to an affinity, then
 * addStored sends a bound value to the method for its kind, which adds it as integer, real, text
 * or null. A false result leaves the hash untouched, and the caller must then learn the stored
 * value another way.
 */
#include "platform/db/columnaffinity.h"

#include "platform/db/rowhash.h"
#include "platform/db/sqlvalue.h"

#include <cmath>

namespace varo {

namespace {

// SQLite stores a whole real of a numeric column as an integer when it is
// inside the 64-bit range, except at the very ends; a margin below 2^63
// keeps clear of those.
constexpr double wholeRealLimit = 9.2e18;
constexpr double integerRangeEnd = 0x1p63;

bool isWhole(double value)
{
    return std::isfinite(value) && value == std::trunc(value);
}

} // namespace

// The order decides when several words match: "FLOATING POINT" contains INT and so becomes
// Integer, not Real. DECIMAL(10,2) matches nothing and falls through to Numeric.
ColumnAffinity ColumnAffinity::ofDeclaredType(QStringView declaredType)
{
    // SQLite's rules, in SQLite's order.
    if (declaredType.contains(u"INT", Qt::CaseInsensitive))
        return ColumnAffinity(Integer);
    if (declaredType.contains(u"CHAR", Qt::CaseInsensitive) || declaredType.contains(u"CLOB", Qt::CaseInsensitive)
        || declaredType.contains(u"TEXT", Qt::CaseInsensitive))
        return ColumnAffinity(Text);
    if (declaredType.contains(u"BLOB", Qt::CaseInsensitive) || declaredType.trimmed().isEmpty())
        return ColumnAffinity(Blob);
    if (declaredType.contains(u"REAL", Qt::CaseInsensitive) || declaredType.contains(u"FLOA", Qt::CaseInsensitive)
        || declaredType.contains(u"DOUB", Qt::CaseInsensitive))
        return ColumnAffinity(Real);
    return ColumnAffinity(Numeric);
}

bool ColumnAffinity::addStored(const SqlValue &bound, RowHash &hash) const
{
    switch (bound.kind()) {
    case SqlValue::Kind::Null:
        hash.addNull();
        return true;
    case SqlValue::Kind::Integer:
        return addStoredInteger(bound.integer(), hash);
    case SqlValue::Kind::Real:
        return addStoredReal(bound.real(), hash);
    case SqlValue::Kind::Text:
        return addStoredText(bound.text(), hash);
    }
    return false;
}

bool ColumnAffinity::addStoredInteger(int64_t bound, RowHash &hash) const
{
    // In a text column 42 is stored as "42"; in a real column an integer beyond 2^53 may be
    // rounded by the conversion.
    if (m_kind == Text)
        hash.addText(QString::number(bound));
    else if (m_kind == Real)
        hash.addReal(double(bound));
    else
        hash.addInteger(bound);
    return true;
}

bool ColumnAffinity::addStoredReal(double bound, RowHash &hash) const
{
    // Tested before the affinity, because a Null is stored alike in every column, text ones
    // included.
    if (std::isnan(bound)) {
        // SQLite binds a NaN as Null.
        hash.addNull();
        return true;
    }
    if (m_kind == Text)
        return false;
    // Between the margin and 2^63 it is not certain whether an integer or a real is stored; from
    // 2^63 on the value can only stay a real.
    if (isWhole(bound) && std::fabs(bound) >= wholeRealLimit && std::fabs(bound) < integerRangeEnd)
        return false;
    const bool whole = isWhole(bound) && std::fabs(bound) < wholeRealLimit;
    // In an integer or numeric column 3.0 is hashed as the integer 3 and 2.5 as a real. In a real
    // column the trip through int64_t turns -0.0 into 0.0, as SQLite keeps whole reals there as
    // integers on disk.
    if (whole && (m_kind == Numeric || m_kind == Integer))
        hash.addInteger(int64_t(bound));
    else
        hash.addReal(whole && m_kind == Real ? double(int64_t(bound)) : bound);
    return true;
}

bool ColumnAffinity::addStoredText(QStringView bound, RowHash &hash) const
{
    // The other affinities turn a text that looks like a number into one, so "12" might come back
    // as 12.
    if (m_kind != Text && m_kind != Blob)
        return false;
    hash.addText(bound);
    return true;
}

} // namespace varo
