#include "db/rowreader.h"

#include "db/database.h"
#include "db/sqlitecalls.h"

#include <QByteArrayView>
#include <QStringView>
#include <QUtf8StringView>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>

namespace varo {

namespace {

// Whether SQLite's own UTF-16 of \a bytes is what decoding them as UTF-8
// gives: for well-formed UTF-8, but for the two noncharacters U+FFFE and
// U+FFFF, which SQLite turns into U+FFFD.
bool decodesAsSqliteDoes(const char *bytes, int size)
{
    if (!QUtf8StringView(QByteArrayView(bytes, size)).isValidUtf8())
        return false;
    // They are EF BF BE and EF BF BF; a lead byte EF is rare in Chinese texts.
    const char *const end = bytes + size;
    for (const char *at = bytes; (at = static_cast<const char *>(std::memchr(at, 0xEF, size_t(end - at)))); ++at) {
        if (end - at >= 3 && uchar(at[1]) == 0xBF && uchar(at[2]) >= 0xBE)
            return false;
    }
    return true;
}

// A text is read as Qt's driver reads it, through SQLite's own UTF-16, so
// that even a text that is no proper UTF-8 reads the same (in UTF-8
// databases, as the control makes them). Converting into UTF-16 and copying
// out is most of the cost of reading a row, so an ASCII text (codes,
// relation lists, empty texts) is widened and a well-formed one decoded
// straight from the UTF-8 SQLite holds, which gives the same characters.
QString textOf(sqlite3_value *stored)
{
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(stored));
    const int size = sqlite3_value_bytes(stored);
    if (std::all_of(bytes, bytes + size, [](char byte) { return uchar(byte) < 0x80; }))
        return QString::fromLatin1(bytes, size);
    if (decodesAsSqliteDoes(bytes, size))
        return QString::fromUtf8(bytes, size);
    // The characters before their size, as SQLite asks: the size alone could convert them.
    const auto *characters = static_cast<const QChar *>(sqlite3_value_text16(stored));
    return QString(characters, sqlite3_value_bytes16(stored) / qsizetype(sizeof(QChar)));
}

} // namespace

void RowReader::Finalize::operator()(sqlite3_stmt *statement) const
{
    sqlite3_finalize(statement);
}

RowReader::RowReader(Database &db, const QString &sql, std::span<const SqlValue> params)
    : m_db(db.handle()), m_statement(sqlitecalls::prepare(m_db, sql))
{
    for (size_t i = 0; i < params.size(); ++i) {
        if (sqlitecalls::bind(m_statement.get(), int(i + 1), params[i]) != SQLITE_OK)
            sqlitecalls::raise(m_db, m_statement.get());
    }
}

bool RowReader::next()
{
    // Stepping a finished statement would start it over.
    if (m_done)
        return false;
    const int result = sqlite3_step(m_statement.get());
    if (result == SQLITE_ROW)
        return true;
    m_done = true;
    if (result != SQLITE_DONE)
        sqlitecalls::raise(m_db, m_statement.get());
    return false;
}

int RowReader::column(const QString &name) const
{
    const int count = sqlite3_column_count(m_statement.get());
    for (int i = 0; i < count; ++i) {
        const auto *columnName = static_cast<const char16_t *>(sqlite3_column_name16(m_statement.get(), i));
        if (QStringView(columnName).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

SqlValue RowReader::value(int column) const
{
    bool blob = false;
    return value(column, blob);
}

SqlValue RowReader::value(int column, bool &blob) const
{
    blob = false;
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
    case SQLITE_TEXT:
        return textOf(stored);
    case SQLITE_BLOB: {
        blob = true;
        const auto *bytes = static_cast<const char *>(sqlite3_value_blob(stored));
        return QString::fromUtf8(bytes, sqlite3_value_bytes(stored));
    }
    default:
        return {};
    }
}

int64_t RowReader::integer(int column) const
{
    return sqlite3_column_int64(m_statement.get(), column);
}

} // namespace varo
