#pragma once

#include "platform/db/columnaffinity.h"
#include "platform/db/rowrewriter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_blob;

namespace varo {

class RowImages;
class RowReader;
class SqlValue;

/*!
 * Writes new values into rows without rebuilding them, where the rows allow:
 * SQLite's UPDATE reads and writes back every column of a row it changes,
 * which for a wide row costs several times the change, while an incremental
 * blob write replaces a value's bytes where they stand.
 *
 * A row is written so when each new value either is what the row holds (as
 * the column's affinity would store it) or is a text of the same length in
 * UTF-8 taking the place of a text, in a column of text affinity: the row's
 * size and its values' storage classes stay. Blob writes run no trigger,
 * check no constraint, compute no stored column and call no update hook:
 * the writer is used only on a table without triggers, CHECK constraints or
 * stored generated columns, in a database that keeps its texts in UTF-8
 * and enforces no foreign keys (SQLite itself refuses an indexed column),
 * and its caller tells the row images what it wrote.
 */
class InPlaceWriter
{
public:
    //! The writer of \a columns of \a table, of the affinities \a affinities.
    InPlaceWriter(sqlite3 *db, const QString &table, const QStringList &columns,
                  std::span<const ColumnAffinity> affinities);
    ~InPlaceWriter();
    InPlaceWriter(const InPlaceWriter &) = delete;
    InPlaceWriter &operator=(const InPlaceWriter &) = delete;

    /*!
     * Reads what \a rows (ascending rowids) hold in the columns into each
     * row's before hash, as the rewriting statement would, and writes in
     * place every row that allows it, telling \a images. Returns the places in \a rows of the rows left
     * for the statement, whose before hashes it leaves empty. A failure
     * after some rows were written raises the engine's error: the caller's
     * savepoint takes them back.
     */
    std::vector<size_t> write(std::span<RowRewriter::Row> rows, std::span<const int> positions, RowImages &images);

private:
    //! For each row, the columns to write in place as bits; leftOver where the statement must write it.
    using Plan = std::vector<uint64_t>;
    static constexpr uint64_t leftOver = ~uint64_t(0);

    static Plan leaveAll(std::span<RowRewriter::Row> rows);
    bool tableAllows();
    Plan plan(std::span<RowRewriter::Row> rows, std::span<const int> positions);
    uint64_t columnsToWrite(const RowReader &read, RowRewriter::Row &row, std::span<const int> positions);
    bool openBlobs(std::span<const RowRewriter::Row> rows, const Plan &plan);
    void writeRow(const RowRewriter::Row &row, uint64_t columns);
    void closeBlobs();

    sqlite3 *m_db;
    QByteArray m_table;
    std::vector<QByteArray> m_columns;
    std::vector<ColumnAffinity> m_affinities;
    QString m_readList;  // the query of rows named one by one
    QString m_readRange; // and of the rows from the first to the last
    std::vector<sqlite3_blob *> m_blobs;
    std::string m_utf8; // the text being compared or written, kept to reuse its room
};

} // namespace varo
