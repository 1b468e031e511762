#pragma once

#include "db/sqlvalue.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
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
    /*!
     * The columns of \a file's works table besides \a members, which a read
     * selects after the rowid; their own go after \a first columns.
     */
    UnreadWorkColumns(Database &file, std::span<const WorkColumn *const> members, int first);

    //! What the read adds to its select list.
    const QString &selected() const { return m_selected; }
    /*!
     * Looks at the current row of \a reader, whose rowid is its first
     * column: names each text no UTF-8 to \a check, and keeps the row's
     * values unless the check has found a fault, which refuses the file.
     */
    void look(const RowReader &reader, PlanFileCheck &check);

    //! "ID" and the columns a save writes nothing to; none when the table has no such column or no "ID".
    const QStringList &keptColumns() const { return m_keptColumns; }
    //! The values of keptColumns() of the rows holding other than a new row's default in any, in table order.
    const std::vector<QVariantList> &keptRows() const { return m_keptRows; }

private:
    QStringList m_names;
    int m_first = 0;
    QString m_selected;
    //! For each of m_names a save writes nothing to, a new row's default there.
    std::vector<std::optional<SqlValue>> m_defaults;
    //! Where keptColumns() stand in the select list.
    std::vector<int> m_keptAt;
    QStringList m_keptColumns;
    std::vector<QVariantList> m_keptRows;
};

} // namespace varo
