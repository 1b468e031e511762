#pragma once

#include "varo_chart_export.h"

#include "db/sqlvalue.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <span>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

/*!
 * The calls on a SQLite connection that every statement run beneath Qt SQL
 * makes the same way, so that their errors read alike.
 */
namespace varo::sqlitecalls {

//! Finalizes the statement a reader owns.
struct VARO_CHART_EXPORT FinalizeStatement
{
    void operator()(sqlite3_stmt *statement) const;
};
using OwnedStatement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

//! \a sql prepared on \a db; raises the engine's error.
sqlite3_stmt *prepare(sqlite3 *db, const QString &sql);
//! Raises the latest error of \a db, resetting \a statement (when there is one) and clearing its bindings so that it can run again.
[[noreturn]] void raise(sqlite3 *db, sqlite3_stmt *statement);
//! Binds \a value, a text copied as UTF-8, to parameter \a index (from 1) of \a statement; the engine's answer.
int bind(sqlite3_stmt *statement, int index, const SqlValue &value);
/*!
 * Binds \a values to the parameters of \a statement in order, borrowing
 * their texts until the statement is reset and its bindings cleared: each
 * as UTF-8 kept in \a utf8, which must not change until then. The
 * engine's first answer other than success.
 */
int bindBorrowed(sqlite3_stmt *statement, std::span<const SqlValue> values, std::string &utf8);
/*!
 * Binds \a value to parameter \a index (from 1) of \a statement as Qt's
 * driver binds it, but a text as UTF-8: Null (a null text or byte array
 * too), a byte array as a BLOB, whole numbers and Booleans as integers,
 * reals, anything else as its text. The engine's answer.
 */
int bind(sqlite3_stmt *statement, int index, const QVariant &value);
/*!
 * The \a size bytes of UTF-8 at \a bytes as a text, every character as
 * written, noncharacters too; none when they are no well-formed UTF-8.
 */
std::optional<QString> utf8Text(const char *bytes, int size);
//! Whether the \a size bytes at \a bytes are well-formed UTF-8, looked at without making a text of them.
bool isUtf8(const char *bytes, int size);
//! As utf8Text, but an ill-formed sequence shows as U+FFFD: how a value that is not well formed is named.
QString shownText(const char *bytes, int size);
/*!
 * Steps \a statement of \a db: true on a row; false once it is done, which
 * \a done then says (before an error is raised too, so that a finished or
 * failed statement is never stepped into starting over).
 */
bool step(sqlite3 *db, sqlite3_stmt *statement, bool &done);
//! The index of the result column of \a statement named \a name (case-insensitive); -1 when it has none.
int columnIndex(sqlite3_stmt *statement, const QString &name);
/*!
 * The value of column \a column of \a statement's current row as Qt's
 * driver reads it (a BLOB as a byte array, Null as a null text), but a
 * text from the UTF-8 SQLite holds; raises for a text that is no
 * well-formed UTF-8.
 */
QVariant variant(sqlite3_stmt *statement, int column);
//! Raises for column \a column of \a statement holding a text that is no well-formed UTF-8 (\a shown).
[[noreturn]] void raiseInvalidText(sqlite3_stmt *statement, int column, const QString &shown);

} // namespace varo::sqlitecalls
