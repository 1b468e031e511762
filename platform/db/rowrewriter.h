#pragma once

#include "platform/db/rowhash.h"
#include "platform/db/sqlvalue.h"

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace varo {

/*!
 * Gives one UPDATE of many rows each row's new values of the columns it
 * sets, and tells what the rows held there before: while it lives, its
 * connection has an SQL function (call()) that the statement calls for each
 * column it sets, with the row's rowid, the column's place among those set
 * and the value the row holds; it returns the row's new value. The hash of
 * the values a row held in those columns lets a row image follow the update.
 */
class RowRewriter
{
public:
    struct Row
    {
        int64_t rowid;
        //! The new values, one per column set, in their order.
        std::span<const SqlValue> values;
        //! The values the row held, as columns \a positions of a row (see take()).
        RowHash before;
        //! How many of the row's columns the statement set.
        size_t calls = 0;
    };

    explicit RowRewriter(sqlite3 *db);
    ~RowRewriter();
    RowRewriter(const RowRewriter &) = delete;
    RowRewriter &operator=(const RowRewriter &) = delete;

    //! The SQL expression that sets column \a place (from 0) of those set, whose name is \a column.
    static QString call(int place, const QString &column);
    //! The rowids of \a rows as the JSON array a statement names them by.
    static SqlValue listOf(std::span<const Row> rows);
    /*!
     * Takes \a rows (distinct rowids, ascending) for the next statement; the
     * columns set stand at \a positions of a row, for the hashes of what
     * they held. Both must outlive the statement.
     */
    void take(std::span<Row> rows, std::span<const int> positions);

private:
    static void onCall(sqlite3_context *context, int count, sqlite3_value **values);
    Row *rowOf(int64_t rowid);

    sqlite3 *m_db;
    std::span<Row> m_rows;
    std::span<const int> m_positions;
    size_t m_last = 0; // the row of the last call: the statement asks for each row's columns in turn
};

} // namespace varo
