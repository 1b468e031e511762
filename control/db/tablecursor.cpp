/*
 * Finds, inserts, updates and deletes rows of one table through their rowid. A seek leaves the
 * rowid in m_row, with 0 for no match, and store reads that to choose between an insert and an
 * update. The statements for a column list are prepared at their first use and kept in a Writer,
 * which writerFor looks up by the list.
 */
#include "db/tablecursor.h"

#include "db/database.h"
#include "db/dberror.h"

namespace varo {

using tabledef::quoted;

namespace {

QString insertSql(const QString &table, const QStringList &columns)
{
    QStringList names;
    for (const QString &column : columns)
        names << quoted(column);
    return QStringLiteral("INSERT INTO ") + quoted(table) + QStringLiteral(" (") + names.join(u',')
           + QStringLiteral(") VALUES (") + QStringList(columns.size(), QStringLiteral("?")).join(u',') + u')';
}

QString updateSql(const QString &table, const QStringList &columns)
{
    QStringList sets;
    for (const QString &column : columns)
        sets << quoted(column) + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE ") + quoted(table) + QStringLiteral(" SET ") + sets.join(u',')
           + QStringLiteral(" WHERE rowid = ?");
}

} // namespace

// The seek statement is built from m_table and m_indexColumn, so both members must stay declared
// before m_seek: members are initialised in the order of their declaration.
TableCursor::TableCursor(Database &db, QString table, QString indexColumn)
    : m_db(db),
      m_table(std::move(table)),
      m_indexColumn(std::move(indexColumn)),
      m_seek(db, QStringLiteral("SELECT rowid FROM ") + quoted(m_table) + QStringLiteral(" WHERE ")
                     + quoted(m_indexColumn) + QStringLiteral(" = ? ORDER BY rowid LIMIT 1"))
{
}

TableCursor::~TableCursor() = default;

void TableCursor::seek(const SqlValue &key)
{
    m_row = m_seek.firstNumber({&key, 1}).value_or(0);
}

void TableCursor::writeRow(const SqlValue &key, const QStringList &columns, std::span<const SqlValue> values)
{
    Writer &writer = writerFor(columns);
    seek(key);
    store(writer, values);
}

void TableCursor::appendRow(const QStringList &columns, std::span<const SqlValue> values)
{
    Writer &writer = writerFor(columns);
    // No current row sends store down its insert branch without a seek.
    m_row = 0;
    store(writer, values);
}

void TableCursor::store(Writer &writer, std::span<const SqlValue> values)
{
    if (noMatch()) {
        if (!writer.insert)
            writer.insert = std::make_unique<NativeStatement>(m_db, insertSql(m_table, writer.columns));
        writer.insert->exec(values);
        // Reached after the insert has succeeded; if exec throws, the cursor still stands on no
        // row.
        m_row = writer.insert->lastInsertId();
        return;
    }
    if (!writer.update)
        writer.update = std::make_unique<NativeStatement>(m_db, updateSql(m_table, writer.columns));
    // The rowid goes last because the WHERE parameter follows those of SET: three columns make
    // four values.
    m_updateValues.assign(values.begin(), values.end());
    m_updateValues.emplace_back(m_row);
    writer.update->exec(m_updateValues);
}

void TableCursor::deleteRow()
{
    if (noMatch())
        throw DbError(DbError::EngineFailure, QStringLiteral("无当前记录。"));
    m_db.execute(QStringLiteral("DELETE FROM ") + quoted(m_table) + QStringLiteral(" WHERE rowid = ?"), {qint64(m_row)});
    // The cursor no longer has a row, so a second delete without a new seek raises the error
    // above.
    m_row = 0;
}

TableCursor::Writer &TableCursor::writerFor(const QStringList &columns)
{
    // A writer passes the same list row after row: the shared list is recognised at once.
    if (m_last && (m_last->columns.constData() == columns.constData() || m_last->columns == columns))
        return *m_last;
    // Names in another order make another list, as values are bound by position.
    for (const std::unique_ptr<Writer> &writer : m_writers) {
        if (writer->columns == columns) {
            m_last = writer.get();
            return *m_last;
        }
    }
    auto writer = std::make_unique<Writer>();
    // The copy shares the caller's data, which lets the pointer comparison above succeed on the
    // next row.
    writer->columns = columns;
    m_writers.push_back(std::move(writer));
    // The Writer is on the heap, so this pointer and the returned reference stay valid when the
    // vector grows.
    m_last = m_writers.back().get();
    return *m_last;
}

} // namespace varo
