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
    m_values.clear();
}

void TableCursor::edit()
{
    if (noMatch())
        throw DbError(DbError::EngineFailure, QStringLiteral("No current record."));
    m_mode = Mode::Editing;
    m_values.clear();
}

void TableCursor::setValue(const QString &column, const QVariant &value)
{
    m_values.emplace_back(column, value);
}

void TableCursor::update()
{
    if (m_mode == Mode::None)
        throw DbError(DbError::EngineFailure, QStringLiteral("Update without AddNew or Edit."));
    QString signature = m_mode == Mode::Adding ? QStringLiteral("+") : QStringLiteral("=");
    signature.reserve(qsizetype(m_values.size()) * 12);
    QVariantList params;
    params.reserve(qsizetype(m_values.size()) + 1);
    for (const auto &[column, value] : m_values) {
        signature += column;
        signature += u'\x1f';
        params << value;
    }
    const bool adding = m_mode == Mode::Adding;
    if (!adding)
        params << m_row;
    NativeStatement &statement = statementFor(signature, adding);
    m_mode = Mode::None;
    m_values.clear();
    statement.exec(params);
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

NativeStatement &TableCursor::statementFor(const QString &signature, bool adding)
{
    std::unique_ptr<NativeStatement> &statement = m_statements[signature];
    if (!statement)
        statement = std::make_unique<NativeStatement>(m_db, adding ? insertSql() : updateSql());
    return *statement;
}

QString TableCursor::insertSql() const
{
    QStringList columns;
    QStringList marks;
    for (const auto &entry : m_values) {
        columns << quoted(entry.first);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO ") + quoted(m_table) + QStringLiteral(" (") + columns.join(u',')
           + QStringLiteral(") VALUES (") + marks.join(u',') + u')';
}

QString TableCursor::updateSql() const
{
    QStringList sets;
    for (const auto &entry : m_values)
        sets << quoted(entry.first) + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE ") + quoted(m_table) + QStringLiteral(" SET ") + sets.join(u',')
           + QStringLiteral(" WHERE rowid = ?");
}

} // namespace varo
