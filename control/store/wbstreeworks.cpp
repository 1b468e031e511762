#include "store/wbstreeworks.h"

#include "db/database.h"
#include "db/recordset.h"

namespace varo {

std::vector<int32_t> WbsTreeWorkIds(Database &db)
{
    std::vector<int32_t> ids;
    // The prefix is compared, never matched: the codes are the user's text.
    Recordset rows = db.openRecordset(
        QStringLiteral("select id from 工作表 where flow<20 and lower(substr(wbs,1,3)) <> 'cut' order by wbs"));
    while (rows.next())
        ids.push_back(rows.value(0).toInt());
    return ids;
}

} // namespace varo
