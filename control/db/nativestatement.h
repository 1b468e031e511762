#pragma once

#include "varo_chart_export.h"

#include "db/sqlvalue.h"

#include <QString>
#include <QVariantList>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace varo {

class Database;

/*!
 * One prepared statement run straight on a database's SQLite connection,
 * for a statement run many times: once per row of a whole plan (the table
 * cursor's seek, insert and update, bound as SqlValues, without the cost of
 * QVariant, which dominates such writes) or once per row of a smaller table
 * (bound as QVariants, as Recordset binds them). Texts bind as UTF-8, so
 * every character is stored as written.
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
    void exec(std::span<const SqlValue> params);
    //! As exec, binding \a params as Recordset does: a byte array as a BLOB, a null value as Null.
    void exec(const QVariantList &params);
    //! Binds \a params, runs the statement and gives column 0 of its first row as a number; none without a row.
    std::optional<int64_t> firstNumber(std::span<const SqlValue> params);
    //! The rowid of the row the last insert on this connection added.
    int64_t lastInsertId() const;

private:
    //! Binds \a params; the engine's answer to the first step.
    int start(std::span<const SqlValue> params);
    //! Raises unless \a result, the engine's answer to the first step, is a row or the end; then finish().
    void end(int result);
    //! Makes the statement ready to run again, letting go of the texts it borrowed.
    void finish();
    [[noreturn]] void raise() const;

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    std::string m_utf8; // the texts bound, as the UTF-8 SQLite reads them
};

} // namespace varo
