#include "platform/db/sqlitecalls.h"

#include "platform/db/dberror.h"
#include "platform/db/rowhash.h"

#include <sqlite3.h>

namespace varo::sqlitecalls {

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

int bind(sqlite3_stmt *statement, int index, const SqlValue &value, TextBinding text)
{
    switch (value.kind()) {
    case SqlValue::Kind::Null:
        return sqlite3_bind_null(statement, index);
    case SqlValue::Kind::Integer:
        return sqlite3_bind_int64(statement, index, value.integer());
    case SqlValue::Kind::Real:
        return sqlite3_bind_double(statement, index, value.real());
    case SqlValue::Kind::Text: {
        // An empty text stays a text: a null pointer would bind Null.
        const QString &characters = value.text();
        const void *first = characters.isEmpty() ? static_cast<const void *>(u"") : characters.utf16();
        return sqlite3_bind_text16(statement, index, first, int(characters.size() * sizeof(char16_t)),
                                   text == TextBinding::Borrowed ? SQLITE_STATIC : SQLITE_TRANSIENT);
    }
    }
    return SQLITE_MISUSE;
}

bool addStored(sqlite3_stmt *statement, int column, RowHash &hash)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        hash.addInteger(sqlite3_column_int64(statement, column));
        return true;
    case SQLITE_FLOAT:
        hash.addReal(sqlite3_column_double(statement, column));
        return true;
    case SQLITE_TEXT: {
        const auto *characters = static_cast<const char16_t *>(sqlite3_column_text16(statement, column));
        hash.addText(QStringView(characters, sqlite3_column_bytes16(statement, column) / qsizetype(sizeof(char16_t))));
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
