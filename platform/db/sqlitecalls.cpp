/*
 * Wraps the SQLite C calls for preparing, binding, returning results and reporting errors. Texts
 * cross in UTF-16 with their length in bytes, except the SQL itself, which goes in as UTF-8.
 * prepare() reports failure by throwing through raise(), whereas bind() hands back SQLite's code
 * for its caller to check.
 */
#include "platform/db/sqlitecalls.h"

#include "platform/db/dberror.h"
#include "platform/db/rowhash.h"

#include <sqlite3.h>

namespace varo::sqlitecalls {

namespace {

// An empty text stays a text: a null pointer would give SQLite Null.
const void *charactersOf(const QString &text)
{
    return text.isEmpty() ? static_cast<const void *>(u"") : text.utf16();
}

// Counts UTF-16 units, not characters: "abc" gives 6 bytes, and one character outside the basic
// plane gives 4.
int bytesOf(const QString &text)
{
    return int(text.size() * qsizetype(sizeof(char16_t)));
}

} // namespace

// The statement is the caller's to finalize. SQL that is empty or only a comment yields a null
// statement without an error.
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
    // The message is copied before the reset below, since later calls on the connection may
    // replace it.
    const QString text = QString::fromUtf16(static_cast<const char16_t *>(sqlite3_errmsg16(db)));
    if (statement) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    throw DbError::fromText(text);
}

int bind(sqlite3_stmt *statement, int index, const SqlValue &value, TextBinding text)
{
    switch (value.kind()) {
    case SqlValue::Kind::Null:
        return sqlite3_bind_null(statement, index);
    case SqlValue::Kind::Integer:
        return sqlite3_bind_int64(statement, index, value.integer());
    case SqlValue::Kind::Real:
        return sqlite3_bind_double(statement, index, value.real());
    case SqlValue::Kind::Text:
        // A borrowed text is not copied, so its characters must stay put and unchanged until the
        // parameter is bound anew or cleared.
        return sqlite3_bind_text16(statement, index, charactersOf(value.text()), bytesOf(value.text()),
                                   text == TextBinding::Borrowed ? SQLITE_STATIC : SQLITE_TRANSIENT);
    }
    return SQLITE_MISUSE;
}

void result(sqlite3_context *context, const SqlValue &value)
{
    switch (value.kind()) {
    case SqlValue::Kind::Null:
        return sqlite3_result_null(context);
    case SqlValue::Kind::Integer:
        return sqlite3_result_int64(context, value.integer());
    case SqlValue::Kind::Real:
        return sqlite3_result_double(context, value.real());
    case SqlValue::Kind::Text:
        return sqlite3_result_text16(context, charactersOf(value.text()), bytesOf(value.text()), SQLITE_TRANSIENT);
    }
}

bool addStored(sqlite3_value *value, RowHash &hash)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        hash.addInteger(sqlite3_value_int64(value));
        return true;
    case SQLITE_FLOAT:
        hash.addReal(sqlite3_value_double(value));
        return true;
    case SQLITE_TEXT: {
        const auto *characters = static_cast<const char16_t *>(sqlite3_value_text16(value));
        if (!characters)
            return false;
        // The length is asked for after the conversion to UTF-16, so it describes the converted
        // text: 6 bytes make 3 units.
        hash.addText(QStringView(characters, sqlite3_value_bytes16(value) / qsizetype(sizeof(char16_t))));
        return true;
    }
    case SQLITE_NULL:
        hash.addNull();
        return true;
    default:
        return false;
    }
}

} // namespace varo::sqlitecalls
