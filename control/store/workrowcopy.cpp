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

/*!
 * Puts the loadable rows of the attached plan file in place of the table's,
 * in code order under rowids 1, 2, …, recording what each holds, and has
 * \a known take that for \a works. Sorting only the codes with their rowids
 * and then fetching each row by its rowid costs SQLite far less than
 * sorting whole rows. The images are taken before the commit, while no
 * other connection can change a row. False, with the table as it was, when
 * the copy fails, anything but the copy itself (a trigger) changed rows, or
 * the rows do not serve.
 */
bool copyRows(Database &db, const RowImageRecorder &recorder, const CTasks &works, RowImages &known)
{
    try {
        Transaction transaction(db);
        db.execute(QStringLiteral("DELETE FROM main.工作表"));
        db.execute(
            QStringLiteral("CREATE TEMP TABLE varo_copy_order (position INTEGER PRIMARY KEY, file_rowid INTEGER)"));
        db.execute(orderStatement);
        const int64_t before = sqlite3_total_changes64(db.handle());
        const int64_t copied = db.execute(copyStatement());
        const bool alone = sqlite3_total_changes64(db.handle()) - before == copied;
        db.execute(QStringLiteral("DROP TABLE temp.varo_copy_order"));
        if (!alone || size_t(copied) != recorder.rows().size())
            return false;
        const std::optional<std::vector<RowImages::Row>> images = imagesOf(recorder.rows(), works);
        if (!images || !known.adopt(*images))
            return false;
        transaction.commit();
        return true;
    } catch (const DbError &) {
        return false;
    }
}

//! Copies the rows of the plan file at \a path into the table of \a cursor, whose images the copy's become.
bool copyInto(Database &db, TableCursor &cursor, const QString &path, const CTasks &works)
{
    // The images are made as the cursor makes those of its own writes.
    const std::span<const ColumnAffinity> affinities = cursor.affinities(workColumnNames());
    const int idColumn = int(workColumnNames().indexOf(QStringLiteral("ID")));
    RowImageRecorder recorder(db.handle(), {affinities.begin(), affinities.end()}, idColumn);
    try {
        db.execute(QStringLiteral("ATTACH DATABASE ? AS plan"), {path});
    } catch (const DbError &) {
        // The works are read already: they are written one by one instead.
        return false;
    }
    const bool copied = copyRows(db, recorder, works, cursor.images());
    db.execute(QStringLiteral("DETACH DATABASE plan"));
    return copied;
}

} // namespace

bool CopyWorkRows(ControlState &state, const QString &path, const CTasks &works)
{
    Database &db = state.liveDatabase();
    if (copyInto(db, state.worksCursor(), path, works))
        return true;
    db.execute(QStringLiteral("DELETE FROM 工作表"));
    return false;
}

} // namespace varo
