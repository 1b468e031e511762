#include "platform/db/inplacewriter.h"

#include "platform/db/dberror.h"
#include "platform/db/rowhash.h"
#include "platform/db/rowimages.h"
#include "platform/db/rowreader.h"
#include "platform/db/sqlitecalls.h"
#include "platform/db/sqlvalue.h"
#include "platform/db/tabledef.h"

#include <sqlite3.h>

namespace varo {

using tabledef::quoted;

namespace {

// Triggers in the temporary schema may watch a table of the main one. A
// table whose definition speaks of CHECK or STORED (a generated column kept
// in the row) is passed over, whether or not the words name those.
const char allowsSql[] = "SELECT (SELECT encoding FROM pragma_encoding) = 'UTF-8'"
                         " AND (SELECT foreign_keys FROM pragma_foreign_keys) = 0"
                         " AND NOT EXISTS (SELECT 1 FROM main.sqlite_schema"
                         " WHERE type = 'trigger' AND tbl_name = ?1 COLLATE NOCASE)"
                         " AND NOT EXISTS (SELECT 1 FROM temp.sqlite_schema"
                         " WHERE type = 'trigger' AND tbl_name = ?1 COLLATE NOCASE)"
                         " AND NOT EXISTS (SELECT 1 FROM main.sqlite_schema WHERE type = 'table'"
                         " AND name = ?1 COLLATE NOCASE AND (sql LIKE '%check%' OR sql LIKE '%stored%'))";

// The rows are named by a JSON array of their rowids, or read from the
// first to the last when they are most of the rows between: walking the
// table costs less than looking each up.
QString readSql(const QString &table, const QStringList &columns, bool range)
{
    QStringList names;
    for (const QString &column : columns)
        names << quoted(column);
    return QStringLiteral("SELECT rowid, ") + names.join(u',') + QStringLiteral(" FROM main.") + quoted(table)
           + (range ? QStringLiteral(" WHERE rowid BETWEEN ? AND ?")
                    : QStringLiteral(" WHERE rowid IN (SELECT value FROM json_each(?)) ORDER BY rowid"));
}

bool readAsRange(std::span<const RowRewriter::Row> rows)
{
    return uint64_t(rows.back().rowid - rows.front().rowid) < 2 * uint64_t(rows.size());
}

} // namespace

InPlaceWriter::InPlaceWriter(sqlite3 *db, const QString &table, const QStringList &columns,
                             std::span<const ColumnAffinity> affinities)
    : m_db(db)
    , m_table(table.toUtf8())
    , m_affinities(affinities.begin(), affinities.end())
    , m_readList(readSql(table, columns, false))
    , m_readRange(readSql(table, columns, true))
    , m_blobs(size_t(columns.size()), nullptr)
{
    for (const QString &column : columns)
        m_columns.push_back(column.toUtf8());
}

InPlaceWriter::~InPlaceWriter()
{
    closeBlobs();
}

std::vector<size_t> InPlaceWriter::write(std::span<RowRewriter::Row> rows, std::span<const int> positions,
                                         RowImages &images)
{
    // A row's columns to write are bits of a plan; all of them set leave it over.
    Plan planned = m_columns.size() < 64 && tableAllows() ? plan(rows, positions) : leaveAll(rows);
    if (!openBlobs(rows, planned))
        planned = leaveAll(rows);
    std::vector<size_t> left;
    try {
        for (size_t i = 0; i < rows.size(); ++i) {
            if (planned[i] == leftOver) {
                left.push_back(i);
            } else if (planned[i] != 0) {
                images.wroteInBatch(rows[i].rowid);
                writeRow(rows[i], planned[i]);
            }
        }
    } catch (...) {
        closeBlobs();
        throw;
    }
    closeBlobs();
    return left;
}

InPlaceWriter::Plan InPlaceWriter::leaveAll(std::span<RowRewriter::Row> rows)
{
    for (RowRewriter::Row &row : rows) {
        row.before = {};
        row.calls = 0;
    }
    return Plan(rows.size(), leftOver);
}

bool InPlaceWriter::tableAllows()
{
    const SqlValue table(QString::fromUtf8(m_table));
    RowReader allows(m_db, QString::fromLatin1(allowsSql), {&table, 1});
    return allows.next() && allows.integer(0) == 1;
}

// The rows are read in one pass before any is written: a blob write moves
// every other cursor of the table off its place.
InPlaceWriter::Plan InPlaceWriter::plan(std::span<RowRewriter::Row> rows, std::span<const int> positions)
{
    Plan planned(rows.size(), leftOver);
    const bool range = readAsRange(rows);
    const SqlValue named[] = {range ? SqlValue(rows.front().rowid) : RowRewriter::listOf(rows), rows.back().rowid};
    RowReader read(m_db, range ? m_readRange : m_readList, std::span(named, range ? 2 : 1));
    size_t next = 0;
    while (next < rows.size() && read.next()) {
        const int64_t rowid = read.integer(0);
        while (next < rows.size() && rows[next].rowid < rowid)
            ++next;
        if (next < rows.size() && rows[next].rowid == rowid)
            planned[next] = columnsToWrite(read, rows[next], positions);
    }
    return planned;
}

// What the row holds is added to its before hash only when the row is
// written here; the statement adds it for the others.
uint64_t InPlaceWriter::columnsToWrite(const RowReader &read, RowRewriter::Row &row, std::span<const int> positions)
{
    uint64_t columns = 0;
    RowHash before;
    size_t calls = 0;
    for (size_t j = 0; j < m_columns.size(); ++j) {
        sqlite3_value *held = read.stored(int(j) + 1);
        const int type = sqlite3_value_type(held);
        // In UTF-8, before the hash may ask for the text in UTF-16; a number
        // asked its length would turn into a text.
        const int bytes = type == SQLITE_TEXT ? sqlite3_value_bytes(held) : 0;
        RowHash heldTerm;
        heldTerm.setColumn(positions[j]);
        const bool known = sqlitecalls::addStored(held, heldTerm);
        if (known) {
            before += heldTerm;
            ++calls;
        }
        const SqlValue &wanted = row.values[j];
        RowHash wantedTerm;
        wantedTerm.setColumn(positions[j]);
        if (known && m_affinities[j].addStored(wanted, wantedTerm) && wantedTerm.value() == heldTerm.value())
            continue;
        if (wanted.kind() != SqlValue::Kind::Text || m_affinities[j].kind() != ColumnAffinity::Text
            || type != SQLITE_TEXT || sqlitecalls::utf8Of(wanted.text(), m_utf8).size() != size_t(bytes))
            return leftOver;
        columns |= uint64_t(1) << j;
    }
    row.before = before;
    row.calls = calls;
    return columns;
}

// Every blob is opened before anything is written, so that a column SQLite
// will not write this way (an indexed one) leaves the whole batch to the
// statement.
bool InPlaceWriter::openBlobs(std::span<const RowRewriter::Row> rows, const Plan &plan)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        if (plan[i] == leftOver)
            continue;
        for (size_t j = 0; j < m_columns.size(); ++j) {
            if ((plan[i] >> j & 1) == 0 || m_blobs[j])
                continue;
            if (sqlite3_blob_open(m_db, "main", m_table.constData(), m_columns[j].constData(), rows[i].rowid, 1,
                                  &m_blobs[j])
                != SQLITE_OK) {
                closeBlobs();
                return false;
            }
        }
    }
    return true;
}

void InPlaceWriter::writeRow(const RowRewriter::Row &row, uint64_t columns)
{
    for (size_t j = 0; j < m_columns.size(); ++j) {
        if ((columns >> j & 1) == 0)
            continue;
        sqlite3_blob *blob = m_blobs[j];
        const std::string_view bytes = sqlitecalls::utf8Of(row.values[j].text(), m_utf8);
        if (sqlite3_blob_reopen(blob, row.rowid) != SQLITE_OK)
            sqlitecalls::raise(m_db, nullptr);
        // A write shorter than the value would leave the rest of the old one.
        if (sqlite3_blob_bytes(blob) != int(bytes.size()))
            throw DbError(DbError::EngineFailure, QStringLiteral("A row changed while it was rewritten."));
        if (sqlite3_blob_write(blob, bytes.data(), int(bytes.size()), 0) != SQLITE_OK)
            sqlitecalls::raise(m_db, nullptr);
    }
}

void InPlaceWriter::closeBlobs()
{
    for (sqlite3_blob *&blob : m_blobs) {
        sqlite3_blob_close(blob);
        blob = nullptr;
    }
}

} // namespace varo
