#pragma once

#include "db/database.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace varo {

//! Expected lines written as UTF-8 literals, as tables of cases hold them.
inline QStringList lines(const std::vector<const char *> &items)
{
    QStringList out;
    for (const char *item : items)
        out << QString::fromUtf8(item);
    return out;
}

//! The code stored in the row of \a id, as the table holds it.
inline QString storedCode(Database &db, int32_t id)
{
    Recordset row = db.openRecordset(QStringLiteral("SELECT WBS FROM 工作表 WHERE ID = ?"), {id});
    return row.next() ? row.value(0).toString() : QString();
}

} // namespace varo
