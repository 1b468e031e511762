#include "store/dummyworktable.h"

#include "model/cfworks.h"
#include "db/database.h"
#include "store/planschema.h"

namespace varo {

namespace {

const QString table = QStringLiteral("虚工作");

void addMissingColumns(Database &ldb)
{
    for (const QString &name : {QStringLiteral("REL"), QStringLiteral("VH")}) {
        if (ldb.hasField(table, name))
            continue;
        for (const FieldDef &field : PlanSchema::table(table).fields) {
            if (field.name == name)
                ldb.addField(table, field);
        }
    }
}

} // namespace

void SaveFworks(const CFworks &works, Database &ldb)
{
    Transaction transaction(ldb);
    addMissingColumns(ldb);
    ldb.execute(QStringLiteral("DELETE FROM 虚工作"));
    QSqlQuery insert = ldb.prepare(QStringLiteral("INSERT INTO 虚工作 (E, S, Y, C, Rel, Vh) VALUES (?, ?, ?, ?, ?, ?)"));
    for (const CFworkPtr &work : works)
        Database::exec(insert, {work->E, work->S, work->Y, work->c,
                                work->Mrel.isNull() ? QStringLiteral("") : work->Mrel, int(work->Vh)});
    transaction.commit();
}

void GetWnode(CFworks &works, Database &ldb)
{
    works.Clear();
    Recordset rows = ldb.openRecordset(QStringLiteral("SELECT * FROM 虚工作"));
    const int e = rows.column(QStringLiteral("E"));
    const int s = rows.column(QStringLiteral("S"));
    const int y = rows.column(QStringLiteral("Y"));
    const int c = rows.column(QStringLiteral("C"));
    const int rel = rows.column(QStringLiteral("Rel"));
    const int vh = rows.column(QStringLiteral("Vh"));
    while (rows.next()) {
        works.Add(rows.value(e).toInt(), rows.value(s).toInt(), rows.value(y).toInt(), rows.value(c).toInt(),
                  rows.value(rel).toString(), uint8_t(rows.value(vh).toInt()));
    }
}

} // namespace varo
