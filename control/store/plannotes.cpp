/*
 * Carries a plan's two note tables, text notes and pictures, from one database to another together
 * with their table definitions. Reading takes columns and rows into memory and turns picture paths
 * absolute; writing replaces the tables in the target and makes those paths relative to the
 * target's own folder. The absolute form in between is what lets a picture still be found when the
 * two databases lie in different folders.
 */
#include "store/plannotes.h"

#include "db/database.h"
#include "db/tabledef.h"
#include "store/planschema.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace varo {

namespace {

const QString pictures = QStringLiteral("图形打印");
const QString picturePath = QStringLiteral("picS");

//! The statement \a db made \a table with; a plan's own for a table \a db lacks.
QString createSqlOf(Database &db, const QString &table)
{
    // The source's own statement is kept because the rows are later inserted under the source's
    // column names, which a plan's standard table might not all have.
    Recordset rows = db.openRecordset(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {table});
    return rows.next() ? rows.value(0).toString() : tabledef::createTableSql(PlanSchema::table(table));
}

//! Where the picture path stands in \a columns of \a table; -1 for text notes.
qsizetype picturePathIn(const QString &table, const QStringList &columns)
{
    if (table != pictures)
        return -1;
    const auto at = std::find_if(columns.begin(), columns.end(), [](const QString &column) {
        return column.compare(picturePath, Qt::CaseInsensitive) == 0;
    });
    return at == columns.end() ? -1 : at - columns.begin();
}

QString listOf(const QStringList &columns)
{
    QStringList quoted;
    for (const QString &column : columns)
        quoted << tabledef::quoted(column);
    return quoted.join(QStringLiteral(", "));
}

} // namespace

PlanNotes PlanNotes::read(Database &db, const QString &planPath)
{
    PlanNotes notes;
    const QDir folder = QFileInfo(planPath).absoluteDir();
    const QStringList tables = db.tableNames();
    for (const QString &name : {QStringLiteral("文字标注"), pictures}) {
        Table table {name, createSqlOf(db, name), {}, {}};
        if (!tables.contains(name, Qt::CaseInsensitive)) {
            // A missing table is still recorded, without rows, so that writing empties the
            // target's table instead of leaving another plan's notes there.
            notes.m_tables.push_back(std::move(table));
            continue;
        }
        for (const FieldDef &field : db.fields(name))
            table.columns << field.name;
        // This index also fits the row values, as the query below selects the columns in this same
        // order.
        const qsizetype picture = picturePathIn(name, table.columns);
        Recordset rows = db.openRecordset(QStringLiteral("SELECT ") + listOf(table.columns) + QStringLiteral(" FROM ")
                                          + tabledef::quoted(name) + QStringLiteral(" ORDER BY rowid"));
        while (rows.next()) {
            QVariantList values;
            for (int i = 0; i < table.columns.size(); ++i)
                values << rows.value(i);
            // With the plan in /a, "pic/x.png" becomes "/a/pic/x.png". An empty path stays empty,
            // since resolving it would give the folder itself.
            if (picture >= 0 && !values[picture].toString().isEmpty())
                values[picture] = QDir::cleanPath(folder.absoluteFilePath(values[picture].toString()));
            table.rows.push_back(std::move(values));
        }
        notes.m_tables.push_back(std::move(table));
    }
    return notes;
}

void PlanNotes::write(Database &db) const
{
    const QDir folder = QFileInfo(db.path()).absoluteDir();
    // A savepoint can nest in a transaction the caller already holds on this database, as the plan
    // read does.
    Savepoint savepoint(db);
    for (const Table &table : m_tables) {
        db.execute(QStringLiteral("DROP TABLE IF EXISTS ") + tabledef::quoted(table.name));
        db.execute(table.createSql);
        if (table.rows.empty())
            continue;
        const QString insert = QStringLiteral("INSERT INTO ") + tabledef::quoted(table.name) + QStringLiteral(" (")
            + listOf(table.columns) + QStringLiteral(") VALUES (")
            + QStringList(table.columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')';
        const qsizetype picture = picturePathIn(table.name, table.columns);
        // Through execute, which binds texts as UTF-8 (a chart holds few notes):
        // through Qt's driver a note led by U+FEFF or U+FFFE would lose it.
        for (QVariantList values : table.rows) {
            // For a database in /b, "/a/pic/x.png" is stored as "../a/pic/x.png". Only the loop's
            // copy changes, so the same notes can be written again elsewhere.
            if (picture >= 0 && !values[picture].toString().isEmpty())
                values[picture] = folder.relativeFilePath(values[picture].toString());
            db.execute(insert, values);
        }
    }
    savepoint.commit();
}

} // namespace varo
