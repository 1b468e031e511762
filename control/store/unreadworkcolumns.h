#pragma once

#include "db/sqlvalue.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstdint>
#include <span>
#include <vector>

namespace varo {

class Database;
class PlanFileCheck;
class RowReader;
struct WorkColumn;

/*!
 * The columns of a plan file's works table that no member is read from,
 * looked at in the pass that reads the works, so that the file's largest
 * table is read once: their texts for the whole-file check, and the rows
 * holding other than a new row's default in the columns a save writes
 * nothing to, which the plan keeps (KeptPlanTables).
 */
class UnreadWorkColumns
{
public:
    //! Whether a read keeps the values of the columns a save writes nothing to, or only looks at their texts.
    enum class Values { Looked, Kept };

    /*!
     * The columns of \a file's works table besides \a members, which a read
     * selects after the rowid; their own go after \a first columns.
     */
    UnreadWorkColumns(Database &file, std::span<const WorkColumn *const> members, int first, Values values);

    //! What the read adds to its select list.
    const QString &selected() const { return m_selected; }
    /*!
     * Looks at the current row of \a reader, whose rowid is its first
     * column, without making values of what it only looks at: names each
     * text no UTF-8 to \a check, and keeps the row's values where they are
     * kept, unless the check has found a fault, which refuses the file.
     */
    void look(const RowReader &reader, PlanFileCheck &check);

    //! Takes over the rows kept by \a later, made alike, which looked at the rows that follow those looked at here.
    void followWith(UnreadWorkColumns &&later);

    //! Whether the values were kept (Values::Kept).
    bool keeps() const { return m_keeps; }
    //! "ID" and the columns a save writes nothing to; none when the table has no such column or no "ID".
    const QStringList &keptColumns() const { return m_keptColumns; }
    //! The values of keptColumns() of the rows holding other than a new row's default in any, in table order.
    const std::vector<QVariantList> &keptRows() const { return m_keptRows; }

private:
    //! What a new row holds in a column; Written for a column whose values are not kept.
    enum class Default : uint8_t { Written, Null, Zero };

    static bool isDefault(const RowReader &reader, int column, SqlValue::Kind kind, Default standard);

    QStringList m_names;
    int m_first = 0;
    QString m_selected;
    bool m_keeps = false;
    //! For each of m_names, a new row's value where the column's values are kept.
    std::vector<Default> m_defaults;
    //! Where keptColumns() stand in the select list.
    std::vector<int> m_keptAt;
    QStringList m_keptColumns;
    std::vector<QVariantList> m_keptRows;
};

} // namespace varo
