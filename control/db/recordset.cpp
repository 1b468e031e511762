/*
 * Reads a query's rows forward, fetching the first one in the constructor. The first next() only
 * hands out that stored result, and later calls step the statement. value() reads the row the
 * statement stands on, so before the first next() and after the last row it gives an invalid
 * QVariant.
 */
#include "db/recordset.h"

#include "db/database.h"
#include "db/sqlitecalls.h"

#include <QByteArray>
#include <QStringView>
#include <sqlite3.h>

namespace varo {

Recordset::Recordset(Database &db, const QString &sql, const QVariantList &params)
    : m_db(db.handle()), m_statement(sqlitecalls::prepare(m_db, sql))
{
    // SQLite counts parameters from 1, the list from 0.
    for (qsizetype i = 0; i < params.size(); ++i) {
        if (sqlitecalls::bind(m_statement.get(), int(i + 1), params[i]) != SQLITE_OK)
            sqlitecalls::raise(m_db, m_statement.get());
    }
    m_firstRow = step();
}

bool Recordset::step()
{
    if (sqlitecalls::step(m_db, m_statement.get(), m_done))
        return true;
    // Done with, it holds no lock on the database.
    sqlite3_reset(m_statement.get());
    return false;
}

bool Recordset::next()
{
    if (!m_started) {
        m_started = true;
        // For an empty result this is false, and the constructor's step has already set m_done.
        return m_firstRow;
    }
    // Stepping a finished statement would start it over.
    return !m_done && step();
}

int Recordset::column(const QString &name) const
{
    return sqlitecalls::columnIndex(m_statement.get(), name);
}

QVariant Recordset::value(int column) const
{
    sqlite3_stmt *statement = m_statement.get();
    if (column < 0 || column >= sqlite3_column_count(statement) || !m_started || m_done)
        return {};
    return sqlitecalls::variant(statement, column);
}

QVariant Recordset::value(const QString &name) const
{
    return value(column(name));
}

} // namespace varo
