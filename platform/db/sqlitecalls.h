#pragma once

#include "platform/db/sqlvalue.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_context;
struct sqlite3_value;

namespace varo {
class RowHash;
}

/*!
 * The calls on a SQLite connection that every statement run beneath Qt SQL
 * makes the same way, so that their errors read alike.
 */
namespace varo::sqlitecalls {

//! \a sql prepared on \a db; raises the engine's error.
sqlite3_stmt *prepare(sqlite3 *db, const QString &sql);
//! Raises the latest error of \a db, resetting \a statement (when there is one) and clearing its bindings so that it can run again.
[[noreturn]] void raise(sqlite3 *db, sqlite3_stmt *statement);
//! Binds \a value, a text copied, to parameter \a index (from 1) of \a statement; the engine's answer.
int bind(sqlite3_stmt *statement, int index, const SqlValue &value);
/*!
 * Binds \a values to the parameters of \a statement in order, borrowing
 * their texts until the statement is reset and its bindings cleared: an
 * ASCII text as UTF-8 kept in \a utf8, which must not change until then,
 * any other as it is. The engine's first answer other than success.
 */
int bindBorrowed(sqlite3_stmt *statement, std::span<const SqlValue> values, std::string &utf8);

//! \a text in UTF-8, as the database stores it, kept in \a buffer.
std::string_view utf8Of(const QString &text, std::string &buffer);

//! Makes \a value, a text copied, what the SQL function of \a context returns.
void result(sqlite3_context *context, const SqlValue &value);
/*!
 * The text \a value holds as reading it back gives it: an ASCII text
 * widened from the UTF-8 as it stands into \a buffer, any other through
 * SQLite's own UTF-16. None when SQLite runs out of memory giving it. The
 * view lasts until \a buffer or \a value changes.
 */
std::optional<QStringView> storedText(sqlite3_value *value, std::u16string &buffer);
//! Adds \a value, as a row stores it, to \a hash; false for a BLOB, which no row image holds, or when SQLite
//! runs out of memory.
bool addStored(sqlite3_value *value, RowHash &hash);

} // namespace varo::sqlitecalls
