/*
 * Asks the works table which works are shown and turns their ids into the document's task objects,
 * keeping the query's order.
 */
#include "store/shownworks.h"

#include "db/database.h"
#include "db/recordset.h"
#include "document/plandocument.h"
#include "model/ctasks.h"

namespace varo {

std::vector<QString> ShownWorkIds(Database &db)
{
    std::vector<QString> ids;
    Recordset rows = db.openRecordset(QStringLiteral("Select ID,WBS From 工作表 Where drawNum <> 0 OR Blevel=1 Order By WBS"));
    while (rows.next())
        ids.push_back(rows.value(0).toString());
    return ids;
}

std::vector<CTaskPtr> ShownWorks(const PlanDocument &document)
{
    std::vector<CTaskPtr> works;
    for (const QString &id : ShownWorkIds(document.liveDatabase()))
        if (CTaskPtr work = document.Tasks->Item(id))
            works.push_back(std::move(work));
    return works;
}

int32_t HighestWorkId(Database &db)
{
    Recordset top = db.openRecordset(QStringLiteral("select max(id) from 工作表"));
    // Without rows, max() still yields one row holding Null, so next() alone does not reveal an
    // empty table; the Null test gives the 0.
    return top.next() && !top.value(0).isNull() ? top.value(0).toInt() : 0;
}

} // namespace varo
