#include "db/sqlitecalls.h"

#include "db/dberror.h"

#include <sqlite3.h>

namespace varo::sqlitecalls {

namespace {

// An empty text stays a text: a null pointer would give SQLite Null.
const void *charactersOf(const QString &text)
{
    return text.isEmpty() ? static_cast<const void *>(u"") : text.utf16();
}

int bytesOf(const QString &text)
{
    return int(text.size() * qsizetype(sizeof(char16_t)));
}

// Appends \a text to \a utf8 when it is ASCII. Such a text is handed to
// SQLite as the UTF-8 the database keeps, which spares SQLite converting it
// (and allocating for it) at every use.
bool appendAscii(const QString &text, std::string &utf8)
{
    const size_t start = utf8.size();
    for (const QChar character : text) {
        if (character.unicode() >= 0x80) {
            utf8.resize(start);
            return false;
        }
        utf8.push_back(char(character.unicode()));
    }
    return true;
}

//! \a text as UTF-8 in a buffer of this thread's, which the next call reuses, when it is ASCII; none otherwise.
const std::string *asAscii(const QString &text)
{
    thread_local std::string utf8;
    utf8.clear();
    return appendAscii(text, utf8) ? &utf8 : nullptr;
}

} // namespace

sqlite3_stmt *prepare(sqlite3 *db, const QString &sql)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK)
        raise(db, nullptr);
    return statement;
}

void raise(sqlite3 *db, sqlite3_stmt *statement)
{
    const QString text = QString::fromUtf16(static_cast<const char16_t *>(sqlite3_errmsg16(db)));
    if (statement) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    throw DbError::fromText(text);
}

int bind(sqlite3_stmt *statement, int index, const SqlValue &value)
{
    switch (value.kind()) {
    case SqlValue::Kind::Null:
        return sqlite3_bind_null(statement, index);
    case SqlValue::Kind::Integer:
        return sqlite3_bind_int64(statement, index, value.integer());
    case SqlValue::Kind::Real:
        return sqlite3_bind_double(statement, index, value.real());
    case SqlValue::Kind::Text: {
        if (const std::string *utf8 = asAscii(value.text()))
            return sqlite3_bind_text(statement, index, utf8->data(), int(utf8->size()), SQLITE_TRANSIENT);
        return sqlite3_bind_text16(statement, index, charactersOf(value.text()), bytesOf(value.text()),
                                   SQLITE_TRANSIENT);
    }
    }
    return SQLITE_MISUSE;
}

int bindBorrowed(sqlite3_stmt *statement, std::span<const SqlValue> values, std::string &utf8)
{
    // Room for every text first: the texts bound point into it.
    size_t room = 0;
    for (const SqlValue &value : values)
        room += value.kind() == SqlValue::Kind::Text ? size_t(value.text().size()) : 0;
    utf8.clear();
    utf8.reserve(room);
    for (size_t i = 0; i < values.size(); ++i) {
        const auto index = int(i + 1);
        int result = SQLITE_OK;
        if (values[i].kind() != SqlValue::Kind::Text) {
            result = bind(statement, index, values[i]);
        } else if (const QString &text = values[i].text(); appendAscii(text, utf8)) {
            result = sqlite3_bind_text(statement, index, utf8.data() + utf8.size() - size_t(text.size()),
                                       int(text.size()), SQLITE_STATIC);
        } else {
            result = sqlite3_bind_text16(statement, index, charactersOf(text), bytesOf(text), SQLITE_STATIC);
        }
        if (result != SQLITE_OK)
            return result;
    }
    return SQLITE_OK;
}

} // namespace varo::sqlitecalls
