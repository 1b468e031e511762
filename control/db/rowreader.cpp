/*
 * Reads a query's rows forward, straight from SQLite's own values. The constructor only prepares
 * and binds, so the query first runs, and can first fail while running, in next(). After that the
 * reading methods look at the current row by column position, which column() finds from a name.
 */
#include "db/rowreader.h"

#include "db/database.h"
#include "db/sqlitecalls.h"

#include <QStringView>
#include <sqlite3.h>

namespace varo {

RowReader::RowReader(Database &db, const QString &sql, std::span<const SqlValue> params)
    : m_db(db.handle()), m_statement(sqlitecalls::prepare(m_db, sql))
{
    for (size_t i = 0; i < params.size(); ++i) {
        // This bind has SQLite copy the texts, so the parameters need not outlive the constructor.
        if (sqlitecalls::bind(m_statement.get(), int(i + 1), params[i]) != SQLITE_OK)
            sqlitecalls::raise(m_db, m_statement.get());
    }
}

bool RowReader::next()
{
    // Stepping a finished statement would start it over.
    return !m_done && sqlitecalls::step(m_db, m_statement.get(), m_done);
}

// Compares the names one by one on each call, so look a column up once before the loop over the
// rows.
int RowReader::column(const QString &name) const
{
    return sqlitecalls::columnIndex(m_statement.get(), name);
}

SqlValue RowReader::value(int column) const
{
    Held held = Held::AsRead;
    // The local variable hides the method of the same name, hence this->.
    SqlValue value = this->value(column, held);
    if (held == Held::InvalidText)
        sqlitecalls::raiseInvalidText(m_statement.get(), column, value.text());
    return value;
}

SqlValue RowReader::value(int column, Held &held) const
{
    held = Held::AsRead;
    // -1 is what column() gives for a name the query lacks, so the result goes in here untested.
    if (column < 0)
        return {};
    // One call on the statement per value: the calls on the value beneath
    // look nothing up again. It is used at once, on the statement's thread.
    sqlite3_value *stored = sqlite3_column_value(m_statement.get(), column);
    switch (sqlite3_value_type(stored)) {
    case SQLITE_INTEGER:
        return int64_t(sqlite3_value_int64(stored));
    case SQLITE_FLOAT:
        return sqlite3_value_double(stored);
    case SQLITE_TEXT: {
        // Straight from the UTF-8 SQLite holds: its own UTF-16 would turn
        // U+FFFE and U+FFFF into U+FFFD, and mend ill-formed bytes unseen.
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(stored));
        // Asked after the text itself, since fetching the text may convert the value and change
        // its length.
        const int size = sqlite3_value_bytes(stored);
        if (std::optional<QString> text = sqlitecalls::utf8Text(bytes, size))
            return std::move(*text);
        held = Held::InvalidText;
        return sqlitecalls::shownText(bytes, size);
    }
    case SQLITE_BLOB: {
        held = Held::Blob;
        const auto *bytes = static_cast<const char *>(sqlite3_value_blob(stored));
        // Ill-formed bytes become U+FFFD here too, but held stays Blob and does not tell of them.
        return QString::fromUtf8(bytes, sqlite3_value_bytes(stored));
    }
    default:
        return {};
    }
}

// Follows the same cases as value() with held, and the two must change together. A BLOB counts as
// Text because value() reads it as one.
SqlValue::Kind RowReader::kind(int column, Held &held) const
{
    held = Held::AsRead;
    if (column < 0)
        return SqlValue::Kind::Null;
    sqlite3_value *stored = sqlite3_column_value(m_statement.get(), column);
    switch (sqlite3_value_type(stored)) {
    case SQLITE_INTEGER:
        return SqlValue::Kind::Integer;
    case SQLITE_FLOAT:
        return SqlValue::Kind::Real;
    case SQLITE_TEXT:
        if (!sqlitecalls::isUtf8(reinterpret_cast<const char *>(sqlite3_value_text(stored)), sqlite3_value_bytes(stored)))
            held = Held::InvalidText;
        return SqlValue::Kind::Text;
    case SQLITE_BLOB:
        held = Held::Blob;
        return SqlValue::Kind::Text;
    default:
        return SqlValue::Kind::Null;
    }
}

// The column must be one the query has, as -1 is not caught here. SQLite converts what it holds:
// the text "12.5" gives 12.5, a Null gives 0.0.
double RowReader::real(int column) const
{
    return sqlite3_column_double(m_statement.get(), column);
}

QVariant RowReader::variant(int column) const
{
    return sqlitecalls::variant(m_statement.get(), column);
}

int64_t RowReader::integer(int column) const
{
    // A real loses its fraction, 2.7 giving 2, and a Null gives 0.
    return sqlite3_column_int64(m_statement.get(), column);
}

} // namespace varo
