#pragma once

#include "platform/db/sqlvalue.h"

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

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

//! Adds the value column \a column of \a statement's current row stores to \a hash; false for a BLOB, which no row image holds.
bool addStored(sqlite3_stmt *statement, int column, RowHash &hash);

} // namespace varo::sqlitecalls
