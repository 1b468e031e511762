#include "platform/db/tablecursor.h"

#include "platform/db/database.h"
#include "platform/db/dberror.h"

namespace varo {

using tabledef::quoted;

TableCursor::TableCursor(Database &db, QString table, QString indexColumn)
    : m_db(db),
      m_table(std::move(table)),
      m_indexColumn(std::move(indexColumn)),
      m_seek(db.prepare(QStringLiteral("SELECT rowid FROM ") + quoted(m_table) + QStringLiteral(" WHERE ")
                        + quoted(m_indexColumn) + QStringLiteral(" = ? ORDER BY rowid LIMIT 1")))
{
}

void TableCursor::seek(const QVariant &key)
{
    Database::exec(m_seek, {key});
    m_row = m_seek.next() ? m_seek.value(0).toLongLong() : 0;
    m_seek.finish();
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
    QSqlQuery &statement = statementFor(signature, adding);
    m_mode = Mode::None;
    m_values.clear();
    Database::exec(statement, params);
    if (adding)
        m_row = statement.lastInsertId().toLongLong();
}

void TableCursor::deleteRow()
{
    if (noMatch())
        throw DbError(DbError::EngineFailure, QStringLiteral("No current record."));
    m_db.execute(QStringLiteral("DELETE FROM ") + quoted(m_table) + QStringLiteral(" WHERE rowid = ?"), {m_row});
    m_row = 0;
}

QSqlQuery &TableCursor::statementFor(const QString &signature, bool adding)
{
    auto found = m_statements.find(signature);
    if (found == m_statements.end())
        found = m_statements.insert(signature, m_db.prepare(adding ? insertSql() : updateSql()));
    return *found;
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
