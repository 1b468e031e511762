#pragma once

#include "varo_chart_export.h"

#include "document/keptfilecontent.h"
#include "store/workrecords.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <utility>
#include <vector>

namespace varo {

class CProject;
class Database;

/*!
 * What a plan file holds besides what the plan model reads from it: the
 * tables no part of the control reads (resources, quantities, contracts,
 * print settings, extension fields, and any table a newer program
 * added), the columns of the works and of the project record that no
 * member holds, the columns (generated ones too), virtual tables, views,
 * indexes and triggers another program added, the counters of tables that
 * number their rows themselves, the works table's rows that load as no work (an empty code,
 * works cut to the clipboard), settings under keys the settings store does
 * not know and the ruler sets other than the bar chart's. A read keeps it
 * with the plan (PlanDocument::keptTables) and a save writes it back, so
 * that opening a plan and saving it loses nothing the file held.
 */
class VARO_CHART_EXPORT KeptPlanTables : public KeptFileContent
{
public:
    /*!
     * Reads what \a file holds beyond the plan model; raises what the reads
     * raise. \a works are its works rows as read: how many load as works (a
     * table holding no others is not searched for them), what those hold
     * that a save writes otherwise, and the values of the columns a save
     * writes nothing to where the read kept them (a checked read with
     * UnreadWorkColumns::Values::Kept); otherwise these are read here.
     */
    static KeptPlanTables read(Database &file, const WorkRows &works);
    /*!
     * The columns of \a file's works table a save writes nothing to, each
     * with a new row's default there (Null or 0): a row holding other than
     * that in any is kept. None when the table has no such column or no
     * "ID" to find a row again by.
     */
    static std::vector<std::pair<QString, SqlValue>> workColumnsKept(Database &file);
    /*!
     * Writes it into \a file, whose plan (\a project, settings, rulers,
     * \a works) is written already: tables, columns and rows are added, the
     * kept columns of the project record's first row and of each work's row
     * (by id) set, and the values the project record and the works' rows
     * held that the save wrote otherwise written as held where reading them
     * gives what the project or the work holds.
     */
    void write(Database &file, const CProject &project, const CTasks &works) const override;
    std::shared_ptr<const KeptFileContent> withoutWorks() const override;

private:
    struct Rows
    {
        QString table;
        QStringList columns;
        //! How the file read declares each of the columns.
        QStringList types;
        std::vector<QVariantList> values;
        //! Rows go in only under a key (the first column) the table has no row of yet.
        bool keyed = false;
        //! The table's own statement, for a table a new plan file lacks.
        QString createSql;
        //! For columns set in rows a save wrote: how many columns first are the key of a row.
        qsizetype keys = 0;
        //! The condition that finds the row to set, the key's values bound in order.
        QString rowOf;
        //! The rows replace those the table was made with (a virtual table's shadow table).
        bool replacing = false;
    };

    static Rows rowsOf(Database &file, const QString &table, const QStringList &columns, const QString &where);
    static Rows setColumnsOf(Database &file, const QString &table, const QStringList &keys,
                             const QStringList &written, const QString &rows);
    static Rows workColumnsOf(Database &file, const WorkRows &works);
    static void addMissingColumns(Database &file, const Rows &rows);
    void writeRows(Database &file, const Rows &rows) const;
    static void writeColumns(Database &file, const Rows &rows);
    void writeHeldWorkValues(Database &file, const CTasks &works) const;
    void writeGeneratedColumns(Database &file) const;
    void writeCounters(Database &file) const;
    void writeOtherObjects(Database &file) const;

    //! Rows added to the tables, in the order read; virtual tables first, before the tables they keep their rows in.
    std::vector<Rows> m_added;
    //! The generated columns of the tables a new plan file has (another program added them), as "ALTER TABLE" adds them.
    std::vector<std::pair<QString, QString>> m_generatedColumns;
    //! The counters of the tables numbering their rows themselves ("sqlite_sequence").
    Rows m_counters;
    //! The statements of the views, indexes and triggers another program added, in the order made.
    QStringList m_otherObjects;
    /*!
     * The columns a save leaves alone in the rows it writes, for the rows
     * holding other than a new row's default in any: the first row of
     * "工程信息表", each work's row of "工作表" (by "ID"), and the columns
     * another program added to the other tables a save writes.
     */
    std::vector<Rows> m_setColumns;
    //! The first row of "工程信息表" as held, in the columns SaveProjectInfo writes.
    Rows m_projectValues;
    //! The values of the works' rows that a save of the works as read would write otherwise.
    std::vector<WorkRows::HeldValue> m_heldWorkValues;
};

} // namespace varo
