#pragma once

#include "varo_chart_export.h"

#include "db/nativestatement.h"
#include "db/sqlvalue.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <span>
#include <vector>

namespace varo {

class Database;

/*!
 * A table opened directly with one column as its current index: seek a key,
 * test whether a row matched, write a whole row under a key or delete the
 * row found. The works cursor on "工作表" by "ID" is one; the row writer
 * stores each work through it. The index need not be unique: a seek finds
 * the first row stored under the key.
 *
 * The insert and update of a column list are prepared once and reused.
 */
class VARO_CHART_EXPORT TableCursor
{
public:
    TableCursor(Database &db, QString table, QString indexColumn);
    ~TableCursor();

    Database &database() const { return m_db; }
    const QString &table() const { return m_table; }
    //! Positions on the first row whose index column equals \a key.
    void seek(const SqlValue &key);
    //! True when the last seek found no row.
    bool noMatch() const { return m_row == 0; }
    //! The rowid of the row the cursor is on (found, written or added); 0 for none.
    int64_t row() const { return m_row; }

    /*!
     * Stores \a values into \a columns of the row of \a key (the first one a
     * seek finds), adding a row when there is none, and leaves the cursor on
     * it. A value a column cannot take, or a column the table lacks, raises
     * and leaves the row as it was. Callers keep \a columns as one list, so
     * its statements are found again without comparing names.
     */
    void writeRow(const SqlValue &key, const QStringList &columns, std::span<const SqlValue> values);
    //! Adds \a values as a new row without looking for one under its key, for a table known to hold none.
    void appendRow(const QStringList &columns, std::span<const SqlValue> values);
    //! Deletes the row the last seek found.
    void deleteRow();

private:
    //! The statements of one column list.
    struct Writer
    {
        QStringList columns;
        std::unique_ptr<NativeStatement> insert;
        std::unique_ptr<NativeStatement> update;
    };

    Writer &writerFor(const QStringList &columns);
    void store(Writer &writer, std::span<const SqlValue> values);

    Database &m_db;
    QString m_table;
    QString m_indexColumn;
    NativeStatement m_seek;
    int64_t m_row = 0;
    std::vector<std::unique_ptr<Writer>> m_writers;
    Writer *m_last = nullptr;
    //! The values of an update with the row's rowid appended, kept to reuse its capacity.
    std::vector<SqlValue> m_updateValues;
};

} // namespace varo
