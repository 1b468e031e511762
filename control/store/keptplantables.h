#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace varo {

class Database;

/*!
 * What a plan file holds besides what the plan model reads from it: the
 * tables no part of the control reads (resources, quantities, contracts,
 * print settings, notes, extension fields, and any table a newer program
 * added), the columns of the works and of the project record that no
 * member holds, the works table's rows that load as no work (an empty code,
 * works cut to the clipboard), settings under keys the settings store does
 * not know and the ruler sets other than the bar chart's. A read keeps it
 * with the plan (ControlState::keptTables) and a save writes it back, so
 * that opening a plan and saving it loses nothing the file held.
 */
class VARO_CHART_EXPORT KeptPlanTables
{
public:
    /*!
     * Reads what \a file holds beyond the plan model; raises what the reads
     * raise. Picture paths are taken relative to the folder of \a planPath,
     * the plan's own file (\a file may be its converted copy).
     * \a loadableWorks is how many rows of the works table load as works
     * (WorkRows::count): a table holding no others is not searched for them.
     */
    static KeptPlanTables read(Database &file, const QString &planPath, int loadableWorks);
    /*!
     * Writes it into \a file, whose plan (project record, settings, rulers,
     * works) is written already: tables and rows are added, the kept columns
     * of the project record's first row and of each work's row (by id) set.
     */
    void write(Database &file) const;

private:
    struct Rows
    {
        QString table;
        QStringList columns;
        std::vector<QVariantList> values;
        //! Rows go in only under a key (the first column) the table has no row of yet.
        bool keyed = false;
        //! The table's own statement, for a table a new plan file lacks.
        QString createSql;
    };

    static Rows rowsOf(Database &file, const QString &table, const QStringList &columns, const QString &where);
    void writeRows(Database &file, const Rows &rows) const;
    void writeProjectColumns(Database &file) const;
    void writeWorkColumns(Database &file) const;

    //! Rows added to the tables, in the order read.
    std::vector<Rows> m_added;
    //! The first row's columns of "工程信息表" that SaveProjectInfo leaves alone.
    Rows m_projectColumns;
    //! "ID" and the columns of "工作表" that no work member holds, for the loadable rows holding any.
    Rows m_workColumns;
};

} // namespace varo
