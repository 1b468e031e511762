/*
 * Stores the network's dummy works and reads them back. Saving replaces the whole table inside a
 * transaction; reading clears the list and adds row by row, so an error midway leaves a shorter
 * list. Tables without REL and VH are handled on both sides: saving adds the columns, reading
 * takes a negative column number as missing.
 */
#include "store/dummyworktable.h"

#include "base/vberror.h"
#include "base/vbnumbers.h"
#include "model/cfworks.h"
#include "db/database.h"
#include "db/nativestatement.h"
#include "store/planschema.h"

namespace varo {

namespace {

const QString table = QStringLiteral("虚工作");

void addMissingColumns(Database &ldb)
{
    for (const QString &name : {QStringLiteral("REL"), QStringLiteral("VH")}) {
        if (ldb.hasField(table, name))
            continue;
        // The definition comes from the schema, so an added column matches the one a new table
        // gets.
        for (const FieldDef &field : PlanSchema::table(table).fields) {
            if (field.name == name)
                ldb.addField(table, field);
        }
    }
}

// A file without the column (an old one) has no relation text; a row whose
// text is Null is refused, not read as some other relation.
QString relationText(const Recordset &rows, int column)
{
    if (column < 0)
        return QString();
    const QVariant value = rows.value(column);
    if (value.isNull())
        throw VbError(VbError::InvalidUseOfNull);
    return value.toString();
}

// The vertical flag is a byte: a stored value beyond one is refused, not cut.
uint8_t verticalFlag(const Recordset &rows, int column)
{
    const QVariant value = column < 0 ? QVariant() : rows.value(column);
    if (value.isNull())
        return 0;
    // Rounded before the range test: 255.4 becomes 255 and is accepted, 255.6 becomes 256 and
    // raises Overflow.
    const double number = vb::Round(value.toDouble());
    if (number < 0 || number > 255)
        throw VbError(VbError::Overflow);
    return uint8_t(number);
}

} // namespace

void SaveFworks(const CFworks &works, Database &ldb)
{
    Transaction transaction(ldb);
    // Must come before the insert is prepared, which names both columns, and inside the
    // transaction, so a failed save takes the new columns back as well.
    addMissingColumns(ldb);
    ldb.execute(QStringLiteral("DELETE FROM 虚工作"));
    NativeStatement insert(ldb, QStringLiteral("INSERT INTO 虚工作 (E, S, Y, C, Rel, Vh) VALUES (?, ?, ?, ?, ?, ?)"));
    // A null Mrel is written as empty text, because relationText refuses a Null when the row is
    // read again.
    for (const CFworkPtr &work : works)
        insert.exec(QVariantList {work->E, work->S, work->Y, work->c,
                                  work->Mrel.isNull() ? QStringLiteral("") : work->Mrel, int(work->Vh)});
    transaction.commit();
}

void GetWnode(CFworks &works, Database &ldb)
{
    // Cleared before the query, so a table that cannot be opened leaves the list empty, not with
    // its earlier works.
    works.Clear();
    Recordset rows = ldb.openRecordset(QStringLiteral("SELECT * FROM 虚工作"));
    const int e = rows.column(QStringLiteral("E"));
    const int s = rows.column(QStringLiteral("S"));
    const int y = rows.column(QStringLiteral("Y"));
    const int c = rows.column(QStringLiteral("C"));
    const int rel = rows.column(QStringLiteral("Rel"));
    const int vh = rows.column(QStringLiteral("Vh"));
    while (rows.next()) {
        // Both helpers run before Add is entered, so a row they refuse adds nothing.
        works.Add(rows.value(e).toInt(), rows.value(s).toInt(), rows.value(y).toInt(), rows.value(c).toInt(),
                  relationText(rows, rel), verticalFlag(rows, vh));
    }
}

} // namespace varo
