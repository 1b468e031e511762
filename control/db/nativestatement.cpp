/*
 * Runs one prepared statement again and again on the SQLite connection. Each run binds, steps once
 * and resets; a failure leaves through raise(), which resets the statement before it throws.
 * Parameters given as SqlValues borrow their texts from m_utf8, while those given as QVariants are
 * copied by SQLite.
 */
#include "db/nativestatement.h"

#include "db/database.h"
#include "db/sqlitecalls.h"

#include <sqlite3.h>

namespace varo {

NativeStatement::NativeStatement(Database &db, const QString &sql)
    : m_db(db.handle()), m_statement(sqlitecalls::prepare(m_db, sql))
{
}

NativeStatement::~NativeStatement()
{
    sqlite3_finalize(m_statement);
}

int NativeStatement::start(std::span<const SqlValue> params)
{
    // Texts are borrowed, not copied: every run ends in finish() or raise(), which let them go.
    if (sqlitecalls::bindBorrowed(m_statement, params, m_utf8) != SQLITE_OK)
        raise();
    return sqlite3_step(m_statement);
}

void NativeStatement::finish()
{
    sqlite3_reset(m_statement);
    // A reset keeps the bindings. Left in place, they would point into m_utf8 after its next
    // change, and a parameter missing from the next run would silently keep its old value.
    sqlite3_clear_bindings(m_statement);
}

void NativeStatement::end(int result)
{
    if (result != SQLITE_DONE && result != SQLITE_ROW)
        raise();
    finish();
}

void NativeStatement::exec(std::span<const SqlValue> params)
{
    end(start(params));
}

void NativeStatement::exec(const QVariantList &params)
{
    for (qsizetype i = 0; i < params.size(); ++i) {
        if (sqlitecalls::bind(m_statement, int(i + 1), params[i]) != SQLITE_OK)
            raise();
    }
    end(sqlite3_step(m_statement));
}

std::optional<int64_t> NativeStatement::firstNumber(std::span<const SqlValue> params)
{
    const int result = start(params);
    if (result != SQLITE_DONE && result != SQLITE_ROW)
        raise();
    std::optional<int64_t> first;
    if (result == SQLITE_ROW)
        first = sqlite3_column_int64(m_statement, 0);
    // Only after column 0 is read, as the reset gives up the row.
    finish();
    return first;
}

int64_t NativeStatement::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

void NativeStatement::raise() const
{
    sqlitecalls::raise(m_db, m_statement);
}

} // namespace varo
