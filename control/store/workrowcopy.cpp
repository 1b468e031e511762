#include "store/workrowcopy.h"

#include "model/ctasks.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/rowhash.h"
#include "platform/db/rowimages.h"
#include "platform/db/rowreader.h"
#include "platform/db/tablecursor.h"
#include "store/controlstate.h"
#include "store/workcolumns.h"

#include <unordered_set>
#include <vector>

namespace varo {

namespace {

QString quotedColumns()
{
    QStringList quoted;
    for (const QString &name : workColumnNames())
        quoted << tabledef::quoted(name);
    return quoted.join(u',');
}

//! Copies the loadable rows of the attached plan file; false when its works table lacks a column.
bool copyRows(Database &db, const QString &path)
{
    const QString columns = quotedColumns();
    db.execute(QStringLiteral("ATTACH DATABASE ? AS plan"), {path});
    bool copied = true;
    try {
        db.execute(QStringLiteral("INSERT INTO main.工作表 (") + columns + QStringLiteral(") SELECT ") + columns
                   + QStringLiteral(" FROM plan.工作表 WHERE WBS <> '' AND substr(WBS, 1, 3) <> 'cut' ORDER BY WBS, rowid"));
    } catch (const DbError &) {
        copied = false;
    }
    db.execute(QStringLiteral("DETACH DATABASE plan"));
    return copied;
}

//! The images of the rows now in the table; false when they are not one row for each of \a works.
bool readImages(Database &db, const CTasks &works, std::vector<RowImages::Row> &images)
{
    const int count = int(workColumnNames().size());
    const int idColumn = int(workColumnNames().indexOf(QStringLiteral("ID"))) + 1;
    std::unordered_set<int64_t> ids;
    RowReader rows(db, QStringLiteral("SELECT rowid, ") + quotedColumns() + QStringLiteral(" FROM main.工作表"));
    while (rows.next()) {
        const SqlValue id = rows.value(idColumn);
        if (id.kind() != SqlValue::Kind::Integer || !ids.insert(id.integer()).second)
            return false;
        RowHash hash;
        bool known = true;
        for (int column = 1; column <= count && known; ++column)
            known = rows.addStored(column, hash);
        if (known)
            images.push_back({id.integer(), rows.integer(0), hash.value()});
    }
    if (ids.size() != size_t(works.Count()))
        return false;
    for (const CTaskPtr &work : works) {
        if (!ids.contains(work->Id))
            return false;
    }
    return true;
}

} // namespace

bool CopyWorkRows(ControlState &state, const QString &path, const CTasks &works)
{
    Database &db = state.liveDatabase();
    db.execute(QStringLiteral("DELETE FROM 工作表"));
    std::vector<RowImages::Row> images;
    images.reserve(size_t(works.Count()));
    RowImages *known = state.worksCursor().images();
    if (copyRows(db, path) && readImages(db, works, images) && known && known->adopt(images))
        return true;
    db.execute(QStringLiteral("DELETE FROM 工作表"));
    return false;
}

} // namespace varo
