/*
 * Reads a plan file into sorted lists of row texts, one list per table, and compares two such
 * results position by position. Since the rows are plain strings, the comparison needs to know
 * nothing of the columns.
 */
#include "planfiletables.h"

#include "db/database.h"

namespace varo {

std::map<QString, QStringList> everyTable(const QString &path)
{
    std::map<QString, QStringList> tables;
    Database db = Database::open(path);
    for (const QString &table : db.tableNames()) {
        QStringList quoted;
        // quote() turns NULL into the word NULL. Unquoted, a single NULL would make the whole
        // concatenated row NULL, and it could not be told from an empty text.
        for (const FieldDef &field : db.fields(table))
            quoted << QStringLiteral("quote(\"") + field.name + QStringLiteral("\")");
        Recordset rs = db.openRecordset(QStringLiteral("SELECT ") + quoted.join(QStringLiteral(" || '|' || "))
                                        + QStringLiteral(" FROM \"") + table + u'"');
        QStringList rows;
        while (rs.next())
            rows << rs.value(0).toString();
        rows.sort();
        tables[table] = rows;
    }
    return tables;
}

QString tableDifferences(const std::map<QString, QStringList> &a, const std::map<QString, QStringList> &b)
{
    static const QStringList none;
    // Collects the table names of both sides, so a table found in only one is compared with an
    // empty list.
    std::map<QString, int> tables;
    for (const auto &[table, rows] : a)
        tables[table] = 0;
    for (const auto &[table, rows] : b)
        tables[table] = 0;
    QStringList told;
    for (const auto &entry : tables) {
        const QString &table = entry.first;
        const QStringList &left = a.contains(table) ? a.at(table) : none;
        const QStringList &right = b.contains(table) ? b.at(table) : none;
        int differing = 0;
        QString first;
        // value() gives an empty string past the end, so surplus rows count as differing. Rows 1,
        // 2, 3 against 2, 3 differ at all three positions, because the missing row shifts the
        // rest.
        for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
            if (left.value(i) == right.value(i))
                continue;
            if (differing++ == 0)
                first = left.value(i) + QStringLiteral("\n  / ") + right.value(i);
        }
        if (differing > 0)
            told << QStringLiteral("%1: %2 rows differ, first:\n  %3").arg(table).arg(differing).arg(first);
    }
    return told.join(u'\n');
}

} // namespace varo
