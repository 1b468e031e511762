#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <QVariantList>
#include <cstdint>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace varo {

class Database;

/*!
 * One prepared statement run straight on a database's SQLite connection,
 * for the statements that run once per row of a whole plan (the table
 * cursor's seek, insert and update). Values bind as Qt's SQLite driver
 * binds them, so the rows are the same either way; what is saved is the
 * cost of Qt's positional binding, which dominates such writes.
 * It must be gone before its database is closed.
 */
class VARO_CHART_EXPORT NativeStatement
{
public:
    NativeStatement(Database &db, const QString &sql);
    ~NativeStatement();
    NativeStatement(const NativeStatement &) = delete;
    NativeStatement &operator=(const NativeStatement &) = delete;

    //! Binds \a params in order and runs the statement to its end; raises the engine's error.
    void exec(const QVariantList &params);
    //! Binds \a params, runs the statement and gives column 0 of its first row as a number; none without a row.
    std::optional<int64_t> firstNumber(const QVariantList &params);
    //! The rowid of the row the last insert on this connection added.
    int64_t lastInsertId() const;

private:
    //! Resets the statement and binds \a params; the engine's answer to the first step.
    int start(const QVariantList &params);
    [[noreturn]] void raise() const;

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
};

} // namespace varo
