#pragma once

#include "varo_chart_export.h"

#include "platform/db/columnaffinity.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace varo {

class RowHash;

/*!
 * Tells what each row an INSERT … SELECT writes holds, without reading the
 * rows back: while it lives, its connection has an SQL function (call())
 * that the statement gives each row's rowid and values, in the table's
 * column order, and that returns the rowid for the statement to insert
 * under. It records the row's key and the image of what SQLite stores for
 * those values in columns of the given affinities; either is none where
 * that is not certain (a BLOB, a text into a numeric column, a key that
 * would not be stored as a whole number).
 *
 * Rows the function saw are not proof of rows inserted: the caller compares
 * their count with the rows the statement changed, and makes sure nothing
 * else (a trigger) changed them after.
 */
class VARO_CHART_EXPORT RowImageRecorder
{
public:
    struct Row
    {
        int64_t rowid;
        std::optional<int64_t> key;
        std::optional<uint64_t> image;
    };

    //! \a affinities are the columns' in the order of the values; the key is the value at \a keyColumn.
    RowImageRecorder(sqlite3 *db, std::vector<ColumnAffinity> affinities, int keyColumn);
    ~RowImageRecorder();
    RowImageRecorder(const RowImageRecorder &) = delete;
    RowImageRecorder &operator=(const RowImageRecorder &) = delete;

    //! The SQL expression that records a row: \a rowid and \a values are expressions, the values comma-separated.
    static QString call(const QString &rowid, const QString &values);
    //! The rows recorded, in the order the statement wrote them.
    const std::vector<Row> &rows() const { return m_rows; }

private:
    static void onCall(sqlite3_context *context, int count, sqlite3_value **values);
    std::optional<int64_t> keyOf(sqlite3_value *value) const;
    std::optional<uint64_t> imageOf(sqlite3_value **values);
    //! Adds what a column of \a affinity stores for \a value; false where that is not certain (a BLOB among them).
    bool addStored(sqlite3_value *value, const ColumnAffinity &affinity, RowHash &hash);

    sqlite3 *m_db;
    std::vector<ColumnAffinity> m_affinities;
    int m_keyColumn;
    std::vector<Row> m_rows;
    //! Holds an ASCII text widened, reused from value to value.
    std::u16string m_text;
};

} // namespace varo
