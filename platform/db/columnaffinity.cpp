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
        if (m_kind == Text)
            hash.addText(QString::number(bound.integer()));
        else if (m_kind == Real)
            hash.addReal(double(bound.integer()));
        else
            hash.addInteger(bound.integer());
        return true;
    case SqlValue::Kind::Real: {
        const double value = bound.real();
        if (std::isnan(value)) {
            // SQLite binds a NaN as Null.
            hash.addNull();
            return true;
        }
        if (m_kind == Text)
            return false;
        if (isWhole(value) && std::fabs(value) >= wholeRealLimit && std::fabs(value) < integerRangeEnd)
            return false;
        const bool whole = isWhole(value) && std::fabs(value) < wholeRealLimit;
        if (whole && (m_kind == Numeric || m_kind == Integer))
            hash.addInteger(int64_t(value));
        else
            hash.addReal(whole && m_kind == Real ? double(int64_t(value)) : value);
        return true;
    }
    case SqlValue::Kind::Text:
        if (m_kind != Text && m_kind != Blob)
            return false;
        hash.addText(bound.text());
        return true;
    }
    return false;
}

} // namespace varo
