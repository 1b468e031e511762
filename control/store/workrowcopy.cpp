#include "store/workrowcopy.h"

#include "model/ctasks.h"
#include "platform/db/columnaffinity.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/rowimagerecorder.h"
#include "platform/db/rowimages.h"
#include "platform/db/tablecursor.h"
#include "store/controlstate.h"
#include "store/workcolumns.h"

#include <optional>
#include <span>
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
const QString orderStatement = QStringLiteral(
    "INSERT INTO temp.varo_copy_order (file_rowid) SELECT rowid FROM plan.工作表"
    " WHERE WBS <> '' AND substr(WBS, 1, 3) <> 'cut' ORDER BY WBS, rowid");

//! Copies the numbered rows under their numbers as rowids, each through the recorder's function.
QString copyStatement()
{
    const QString values = quotedColumns(QStringLiteral("p."));
    return QStringLiteral("INSERT INTO main.工作表 (rowid,") + quotedColumns() + QStringLiteral(") SELECT ")
           + RowImageRecorder::call(QStringLiteral("o.position"), values) + u',' + values
           + QStringLiteral(" FROM temp.varo_copy_order AS o CROSS JOIN plan.工作表 AS p ON p.rowid = o.file_rowid");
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
    : m_db(state.liveDatabase()), m_cursor(state.worksCursor())
{
    // The images are made as the cursor makes those of its own writes.
    const std::span<const ColumnAffinity> affinities = m_cursor.affinities(workColumnNames());
    const int idColumn = int(workColumnNames().indexOf(QStringLiteral("ID")));
    m_recorder = std::make_unique<RowImageRecorder>(m_db.handle(), std::vector(affinities.begin(), affinities.end()),
                                                    idColumn);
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
    m_db.execute(orderStatement);
    const int64_t before = sqlite3_total_changes64(m_db.handle());
    const int64_t copied = m_db.execute(copyStatement());
    const bool alone = sqlite3_total_changes64(m_db.handle()) - before == copied;
    m_db.execute(QStringLiteral("DROP TABLE temp.varo_copy_order"));
    m_copied = alone && size_t(copied) == m_recorder->rows().size();
}

// The images are taken before the commit, while no other connection can change a row.
bool WorkRowCopy::finish(const CTasks &works)
{
    bool done = false;
    if (m_copied) {
        const std::optional<std::vector<RowImages::Row>> images = imagesOf(m_recorder->rows(), works);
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
    m_transaction.reset();
    m_recorder.reset();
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
