#include "platform/db/tablecursor.h"

#include "platform/db/database.h"
#include "platform/db/dberror.h"

namespace varo {

using tabledef::quoted;

TableCursor::TableCursor(Database &db, QString table, QString indexColumn)
    : m_db(db),
      m_table(std::move(table)),
      m_indexColumn(std::move(indexColumn)),
      m_seek(db, QStringLiteral("SELECT rowid FROM ") + quoted(m_table) + QStringLiteral(" WHERE ")
                     + quoted(m_indexColumn) + QStringLiteral(" = ? ORDER BY rowid LIMIT 1"))
{
}

void TableCursor::seek(const QVariant &key)
{
    m_row = m_seek.firstNumber({key}).value_or(0);
}

void TableCursor::addNew()
{
    m_mode = Mode::Adding;
    clearValues();
}

void TableCursor::edit()
{
    if (noMatch())
        throw DbError(DbError::EngineFailure, QStringLiteral("No current record."));
    m_mode = Mode::Editing;
    clearValues();
}

void TableCursor::setValue(const QString &column, QVariant value)
{
    m_columns.push_back(column);
    m_values.push_back(std::move(value));
}

void TableCursor::update()
{
    if (m_mode == Mode::None)
        throw DbError(DbError::EngineFailure, QStringLiteral("Update without AddNew or Edit."));
    const bool adding = m_mode == Mode::Adding;
    if (!adding)
        m_values << m_row;
    NativeStatement &statement = statementFor(adding);
    m_mode = Mode::None;
    statement.exec(m_values);
    clearValues();
    if (adding)
        m_row = statement.lastInsertId();
}

void TableCursor::deleteRow()
{
    if (noMatch())
        throw DbError(DbError::EngineFailure, QStringLiteral("No current record."));
    m_db.execute(QStringLiteral("DELETE FROM ") + quoted(m_table) + QStringLiteral(" WHERE rowid = ?"), {m_row});
    m_row = 0;
}

void TableCursor::clearValues()
{
    // Both keep their capacity, so the rows after the first allocate nothing here.
    m_columns.clear();
    m_values.clear();
}

NativeStatement &TableCursor::statementFor(bool adding)
{
    // A writer sets the same columns row after row: the statement of the last row serves as long as they match.
    if (m_last && m_lastAdding == adding && m_lastColumns == m_columns)
        return *m_last;
    QString signature = adding ? QStringLiteral("+") : QStringLiteral("=");
    for (const QString &column : m_columns) {
        signature += column;
        signature += u'\x1f';
    }
    std::unique_ptr<NativeStatement> &statement = m_statements[signature];
    if (!statement)
        statement = std::make_unique<NativeStatement>(m_db, adding ? insertSql() : updateSql());
    m_last = statement.get();
    m_lastAdding = adding;
    m_lastColumns = m_columns;
    return *m_last;
}

QString TableCursor::insertSql() const
{
    QStringList columns;
    QStringList marks;
    for (const QString &column : m_columns) {
        columns << quoted(column);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO ") + quoted(m_table) + QStringLiteral(" (") + columns.join(u',')
           + QStringLiteral(") VALUES (") + marks.join(u',') + u')';
}

QString TableCursor::updateSql() const
{
    QStringList sets;
    for (const QString &column : m_columns)
        sets << quoted(column) + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE ") + quoted(m_table) + QStringLiteral(" SET ") + sets.join(u',')
           + QStringLiteral(" WHERE rowid = ?");
}

} // namespace varo
