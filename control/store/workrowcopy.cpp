#include "store/workrowcopy.h"

#include "model/ctasks.h"
#include "platform/db/columnaffinity.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/rowimagerecorder.h"
#include "platform/db/readonlyconnection.h"
#include "platform/db/rowidranges.h"
#include "platform/db/rowimages.h"
#include "platform/db/rowreader.h"
#include "platform/db/tablecursor.h"
#include "store/controlstate.h"
#include "store/workcolumns.h"
#include "store/workrecords.h"

#include <algorithm>
#include <optional>
#include <span>
#include <system_error>
#include <sqlite3.h>
#include <unordered_set>
#include <vector>

namespace varo {

namespace {

//! The writer's columns, each quoted and preceded by \a prefix, comma-separated.
QString quotedColumns(const QString &prefix = QString())
{
    QStringList quoted;
    for (const QString &name : workColumnNames())
        quoted << prefix + tabledef::quoted(name);
    return quoted.join(u',');
}

//! Numbers the loadable rows of the attached plan file 1, 2, … in code order, by their rowids there.
QString orderStatement()
{
    return QStringLiteral("INSERT INTO temp.varo_copy_order (file_rowid) SELECT rowid FROM plan.工作表")
           + WorkRows::loadable() + QStringLiteral(" ORDER BY WBS, rowid");
}

//! Copies the numbered rows under their numbers as rowids.
QString copyStatement()
{
    return QStringLiteral("INSERT INTO main.工作表 (rowid,") + quotedColumns() + QStringLiteral(") SELECT o.position,")
           + quotedColumns(QStringLiteral("p."))
           + QStringLiteral(" FROM temp.varo_copy_order AS o CROSS JOIN plan.工作表 AS p ON p.rowid = o.file_rowid");
}

// How many connections read the images beside the copy, each a part of the rowids.
constexpr int64_t imageParts = 2;

/*!
 * What the loadable rows of the works table of the file at \a path with
 * rowids from \a first to \a last hold, as the copy stores their values
 * (RowImageRecorder), read on a connection of its own. The rows keep their
 * rowids in the file.
 */
std::vector<RowImageRecorder::Row> imagesOfPart(const QString &path, const std::vector<ColumnAffinity> &affinities,
                                                int idColumn, int64_t first, int64_t last)
{
    const std::unique_ptr<ReadOnlyConnection> connection = ReadOnlyConnection::open(path);
    if (!connection)
        throw DbError(DbError::CannotOpen, path);
    RowImageRecorder recorder(connection->handle(), affinities, idColumn);
    const SqlValue bounds[] = {first, last};
    const QString sql = QStringLiteral("SELECT ") + RowImageRecorder::call(QStringLiteral("rowid"), quotedColumns())
                        + QStringLiteral(" FROM main.工作表") + WorkRows::loadable()
                        + QStringLiteral(" AND rowid BETWEEN ? AND ?");
    RowReader rows(connection->handle(), sql, bounds);
    while (rows.next()) {
    }
    return recorder.rows();
}

//! The images of the copied \a rows; none when they are not one row for each of \a works.
std::optional<std::vector<RowImages::Row>> imagesOf(const std::vector<RowImageRecorder::Row> &rows, const CTasks &works)
{
    if (rows.size() != size_t(works.Count()))
        return std::nullopt;
    std::unordered_set<int64_t> ids;
    ids.reserve(rows.size());
    std::vector<RowImages::Row> images;
    images.reserve(rows.size());
    for (const RowImageRecorder::Row &row : rows) {
        if (!row.key || !ids.insert(*row.key).second)
            return std::nullopt;
        // A row whose values are not certain is written again by the next save.
        if (row.image)
            images.push_back({*row.key, row.rowid, *row.image});
    }
    for (const CTaskPtr &work : works) {
        if (!ids.contains(work->Id))
            return std::nullopt;
    }
    return images;
}

} // namespace

WorkRowCopy::WorkRowCopy(ControlState &state, const QString &path)
    : m_db(state.liveDatabase()), m_cursor(state.worksCursor()), m_path(path)
{
    try {
        m_db.execute(QStringLiteral("ATTACH DATABASE ? AS plan"), {path});
        m_attached = true;
        m_transaction = std::make_unique<Transaction>(m_db);
        copy();
    } catch (const DbError &) {
        // The works are read all the same: they are written one by one instead.
        m_copied = false;
    }
}

WorkRowCopy::~WorkRowCopy()
{
    end();
}

// Sorting only the codes with their rowids and then fetching each row by its
// rowid costs SQLite far less than sorting whole rows.
void WorkRowCopy::copy()
{
    m_db.execute(QStringLiteral("DELETE FROM main.工作表"));
    m_db.execute(QStringLiteral("CREATE TEMP TABLE varo_copy_order (position INTEGER PRIMARY KEY, file_rowid INTEGER)"));
    m_db.execute(orderStatement());
    readImagesAside();
    const int64_t before = sqlite3_total_changes64(m_db.handle());
    const int64_t copied = m_db.execute(copyStatement());
    const bool alone = sqlite3_total_changes64(m_db.handle()) - before == copied;
    RowReader order(m_db, QStringLiteral("SELECT file_rowid, position FROM temp.varo_copy_order"));
    while (order.next())
        m_positions.emplace_back(order.integer(0), order.integer(1));
    std::sort(m_positions.begin(), m_positions.end());
    m_db.execute(QStringLiteral("DROP TABLE temp.varo_copy_order"));
    m_copied = alone && size_t(copied) == m_positions.size();
}

// Hashing every value of every row is much of a copy's cost: other
// connections read the images meanwhile. Reading the file here has locked
// it for this transaction, so no one can change it before the copy ends and
// they read what the copy copies; a file kept in WAL mode gives no such
// lock, and its rows are taken without images.
void WorkRowCopy::readImagesAside()
{
    RowReader mode(m_db, QStringLiteral("PRAGMA plan.journal_mode"));
    if (!mode.next() || mode.value(0).kind() != SqlValue::Kind::Text
        || mode.value(0).text().compare(u"wal", Qt::CaseInsensitive) == 0)
        return;
    RowReader range(m_db, QStringLiteral("SELECT min(file_rowid), max(file_rowid) FROM temp.varo_copy_order"));
    if (!range.next() || range.value(0).kind() != SqlValue::Kind::Integer)
        return;
    const std::span<const ColumnAffinity> affinities = m_cursor.affinities(workColumnNames());
    const int idColumn = int(workColumnNames().indexOf(QStringLiteral("ID")));
    try {
        for (const auto &[from, to] : rowidRanges(range.integer(0), range.integer(1), imageParts)) {
            m_imageParts.push_back(std::async(std::launch::async, imagesOfPart, m_path,
                                              std::vector(affinities.begin(), affinities.end()), idColumn, from, to));
        }
    } catch (const std::system_error &) {
        // No thread for a part: the rows are taken without images.
        m_imageParts.clear();
    }
}

//! The rows the parts read, under their rowids in the copy; none when a part failed or a row was not copied.
std::optional<std::vector<RowImageRecorder::Row>> WorkRowCopy::copiedImages()
{
    std::vector<RowImageRecorder::Row> rows;
    bool complete = !m_imageParts.empty();
    for (std::future<std::vector<RowImageRecorder::Row>> &part : m_imageParts) {
        try {
            for (RowImageRecorder::Row &row : part.get())
                rows.push_back(row);
        } catch (...) {
            // Whatever kept a part from reading, the copy is true but unknown: the works are written one by one.
            complete = false;
        }
    }
    m_imageParts.clear();
    if (!complete || rows.size() != m_positions.size())
        return std::nullopt;
    for (RowImageRecorder::Row &row : rows) {
        const auto at = std::lower_bound(m_positions.begin(), m_positions.end(), std::pair(row.rowid, int64_t(0)));
        if (at == m_positions.end() || at->first != row.rowid)
            return std::nullopt;
        row.rowid = at->second;
    }
    return rows;
}

// The images are taken before the commit, while no other connection can change a row.
bool WorkRowCopy::finish(const CTasks &works)
{
    bool done = false;
    if (m_copied) {
        const std::optional<std::vector<RowImageRecorder::Row>> rows = copiedImages();
        const std::optional<std::vector<RowImages::Row>> images = rows ? imagesOf(*rows, works) : std::nullopt;
        try {
            if (images && m_cursor.images().adopt(*images)) {
                m_transaction->commit();
                done = true;
            }
        } catch (const DbError &) {
            // A commit that failed took the copy back: the works are written one by one.
        }
    }
    end();
    if (!done)
        m_db.execute(QStringLiteral("DELETE FROM 工作表"));
    return done;
}

void WorkRowCopy::end() noexcept
{
    // The parts end first: this transaction's lock keeps the file as they read it.
    m_imageParts.clear();
    m_transaction.reset();
    if (m_attached) {
        try {
            m_db.execute(QStringLiteral("DETACH DATABASE plan"));
        } catch (const DbError &) {
            // The attachment ends with the connection.
        }
        m_attached = false;
    }
}

} // namespace varo
