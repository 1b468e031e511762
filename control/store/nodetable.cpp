/*
 * Stores the network nodes as the rows of one table and rebuilds the set from them. Both
 * directions replace everything: a save deletes all rows before inserting, a load clears the set
 * before reading.
 */
#include "store/nodetable.h"

#include "model/cnodes.h"
#include "db/database.h"
#include "db/dberror.h"
#include "db/nativestatement.h"

namespace varo {

void SaveWnode(const CNodes &nodes, Database &ldb)
{
    Transaction transaction(ldb);
    ldb.execute(QStringLiteral("DELETE FROM 节点表"));
    NativeStatement insert(
        ldb, QStringLiteral("INSERT INTO 节点表 (Nx, Ny, N, color, text, tag, stype) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (const CNodePtr &node : nodes) {
        // The values are bound by position and must follow the column list above. A null text is
        // stored as the empty text.
        insert.exec(QVariantList {double(node->Nx), node->Ny, node->n, node->color,
                                  node->Text.isNull() ? QStringLiteral("") : node->Text, int(node->Tag), int(node->Stype)});
    }
    transaction.commit();
}

void GetWnode(CNodes &nodes, Database &ldb)
{
    nodes.Clear();
    std::optional<Recordset> rows;
    try {
        // Only the opening is guarded. An error while stepping through the rows goes to the
        // caller, with the nodes added so far left in the set.
        rows.emplace(ldb.openRecordset(QStringLiteral("SELECT * FROM 节点表")));
    } catch (const DbError &) {
        return; // an old file without network nodes
    }
    const int nx = rows->column(QStringLiteral("Nx"));
    const int ny = rows->column(QStringLiteral("Ny"));
    const int n = rows->column(QStringLiteral("N"));
    const int tag = rows->column(QStringLiteral("tag"));
    const int color = rows->column(QStringLiteral("color"));
    const int text = rows->column(QStringLiteral("text"));
    const int stype = rows->column(QStringLiteral("stype"));
    while (rows->next()) {
        QString key = rows->value(n).toString();
        const CNodePtr node = nodes.Add(rows->value(nx).toFloat(), rows->value(ny).toFloat(), key);
        if (!node)
            continue;
        // Tag and Stype are narrowed from int: a stored stype of 256 would come back as 0.
        node->Tag = int16_t(rows->value(tag).toInt());
        node->color = rows->value(color).toInt();
        node->Text = rows->value(text).toString();
        node->Stype = uint8_t(rows->value(stype).toInt());
    }
}

} // namespace varo
