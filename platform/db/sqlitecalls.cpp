#include "platform/db/sqlitecalls.h"

#include "platform/db/dberror.h"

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
    if (statement)
        sqlite3_reset(statement);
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
        // An empty text stays a text: a null pointer would bind Null.
        const QString &text = value.text();
        const void *characters = text.isEmpty() ? static_cast<const void *>(u"") : text.utf16();
        return sqlite3_bind_text16(statement, index, characters, int(text.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
    }
    }
    return SQLITE_MISUSE;
}

} // namespace varo::sqlitecalls
