#pragma once

#include "platform/db/sqlvalue.h"

#include <QString>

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
//! How a text is bound: copied, or borrowed until the statement is reset and its bindings cleared.
enum class TextBinding { Copied, Borrowed };
//! Binds \a value to parameter \a index (from 1) of \a statement; the engine's answer.
int bind(sqlite3_stmt *statement, int index, const SqlValue &value, TextBinding text = TextBinding::Copied);

//! Makes \a value, a text copied, what the SQL function of \a context returns.
void result(sqlite3_context *context, const SqlValue &value);
//! Adds \a value, as a row stores it, to \a hash; false for a BLOB, which no row image holds, or when SQLite
//! runs out of memory.
bool addStored(sqlite3_value *value, RowHash &hash);

} // namespace varo::sqlitecalls
