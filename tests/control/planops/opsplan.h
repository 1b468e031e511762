#pragma once

#include "qstringprinter.h"
#include "state/controlstate.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace varo {

/*!
 * A control with its working database and a plan filed into its work list
 * from {id, parent id} pairs (0: top level), in order: codes by position
 * ("001", "001.002", ...), sibling chains on every level, relations added
 * with link(), and every work written to the works table by save().
 */
class OpsPlan : public ::testing::Test
{
protected:
    OpsPlan();

    void build(const std::vector<std::pair<int32_t, int32_t>> &works);
    //! Empties the plan's work list and the works table, for the next case of a table.
    void clear();
    //! Selects \a ids on the bar chart, \a current (0: none) as the current work.
    void select(const std::vector<int32_t> &ids, int32_t current);
    //! A finish-start relation, written on both sides.
    void link(int32_t from, int32_t to);
    //! Writes every work of the plan into the works table.
    void save();

    CTaskPtr at(int32_t id) const;

    //! The tree depth-first from the top level as "id code level", one entry per
    //! work.
    QStringList outline() const;
    //! The works of the plan's work list in its order, as ids.
    QList<int32_t> listed() const;
    //! The rows of the works table in code order as "id code level".
    QStringList rows();
    //! The rows of the works table in \a order as the values of \a columns (comma-separated), space-separated.
    QStringList tableRows(const QString &columns, const QString &order);
    /*!
     * Everything the operations change, for "nothing changed" checks: per
     * work of the list its id, code, level, kind, parent, siblings, children
     * and relation lists, then the table's rows with their relation lists.
     */
    QStringList picture();

    ControlState state;
};

} // namespace varo
