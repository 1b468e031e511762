#pragma once

#include "varo_chart_export.h"

#include <QStringView>
#include <cstdint>

namespace varo {

class RowHash;
class SqlValue;

/*!
 * SQLite's affinity of a column, which decides how a bound value is stored
 * (a whole real in a numeric column becomes an integer, an integer in a real
 * column a real). It tells what a row holds after a write without reading
 * the row back.
 */
class VARO_CHART_EXPORT ColumnAffinity
{
public:
    enum Kind { Blob, Text, Numeric, Integer, Real };

    //! The affinity SQLite gives a column declared with \a declaredType.
    static ColumnAffinity ofDeclaredType(QStringView declaredType);

    explicit ColumnAffinity(Kind kind = Blob) : m_kind(kind) {}
    Kind kind() const { return m_kind; }

    /*!
     * Adds to \a hash the value a column of this affinity stores when \a bound
     * is written into it, as its storage class reads it back. False, adding
     * nothing useful, where that is not certain (a real into a text column,
     * whose text form is SQLite's own; a text into a numeric column).
     */
    bool addStored(const SqlValue &bound, RowHash &hash) const;
    //! As addStored, for a value of a known kind, without building a SqlValue.
    bool addStoredInteger(int64_t bound, RowHash &hash) const;
    bool addStoredReal(double bound, RowHash &hash) const;
    bool addStoredText(QStringView bound, RowHash &hash) const;

private:
    Kind m_kind;
};

} // namespace varo
