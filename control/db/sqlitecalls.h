#pragma once

#include "db/sqlvalue.h"

#include <QString>
#include <span>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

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

} // namespace varo::sqlitecalls
