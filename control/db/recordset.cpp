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
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_BLOB:
        // No bytes give a null array, as Qt's driver gives them.
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, column)),
                          sqlite3_column_bytes(statement, column));
    case SQLITE_TEXT: {
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        const int size = sqlite3_column_bytes(statement, column);
        if (std::optional<QString> text = sqlitecalls::utf8Text(bytes, size))
            return std::move(*text);
        sqlitecalls::raiseInvalidText(statement, column, sqlitecalls::shownText(bytes, size));
    }
    default:
        return QVariant(QMetaType::fromType<QString>());
    }
}

QVariant Recordset::value(const QString &name) const
{
    return value(column(name));
}

} // namespace varo
