#include "store/keptplantables.h"

#include "db/database.h"
#include "db/tabledef.h"
#include "store/planschema.h"
#include "store/projectinfo.h"
#include "store/workcolumns.h"
#include "store/workrecords.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <functional>

namespace varo {

namespace {

// The tables the plan model reads, and a save writes again from it.
const char16_t *const modelledTables[] = {u"工作表",   u"工程信息表", u"节点表",   u"虚工作",  u"环境参数",
                                          u"环境参数文本", u"周休日历",   u"休息日历", u"时间标尺"};

const QString works = QStringLiteral("工作表");
const QString project = QStringLiteral("工程信息表");
const QString pictures = QStringLiteral("图形打印");
const QString picturePath = QStringLiteral("picS");

bool isModelled(const QString &table)
{
    return std::any_of(std::begin(modelledTables), std::end(modelledTables), [&](const char16_t *name) {
        return table.compare(QString::fromUtf16(name), Qt::CaseInsensitive) == 0;
    });
}

QStringList columnsOf(Database &db, const QString &table)
{
    QStringList columns;
    for (const FieldDef &field : db.fields(table))
        columns << field.name;
    return columns;
}

//! \a columns less those named in \a names, letter case aside.
QStringList without(const QStringList &columns, const QStringList &names)
{
    QStringList rest;
    for (const QString &column : columns) {
        if (!names.contains(column, Qt::CaseInsensitive))
            rest << column;
    }
    return rest;
}

QString listOf(const QStringList &columns, const QString &suffix = QString())
{
    QStringList quoted;
    for (const QString &column : columns)
        quoted << tabledef::quoted(column) + suffix;
    return quoted.join(QStringLiteral(", "));
}

QString createSqlOf(Database &db, const QString &table)
{
    Recordset rows = db.openRecordset(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {table});
    return rows.next() ? rows.value(0).toString() : QString();
}

// Picture paths are stored relative to the plan file's folder: they are
// kept absolute, and stored again relative to the folder saved into.
QDir folderOf(const Database &db)
{
    return QFileInfo(db.path()).absoluteDir();
}

void rebasePictures(std::vector<QVariantList> &rows, qsizetype column, const std::function<QString(const QString &)> &path)
{
    for (QVariantList &row : rows) {
        const QString stored = row[column].toString();
        if (!row[column].isNull() && !stored.isEmpty())
            row[column] = path(stored);
    }
}

int64_t rowCountOf(Database &db, const QString &table)
{
    Recordset count = db.openRecordset(QStringLiteral("SELECT count(*) FROM ") + tabledef::quoted(table));
    return count.next() ? count.value(0).toLongLong() : 0;
}

//! The default of \a column in a new plan file's \a table, as SQL: 0 or NULL.
QString defaultOf(const QString &table, const QString &column)
{
    for (const FieldDef &field : PlanSchema::table(table).fields) {
        if (field.name.compare(column, Qt::CaseInsensitive) == 0 && field.defaultValue == QStringLiteral("0"))
            return QStringLiteral("0");
    }
    return QStringLiteral("NULL");
}

} // namespace

KeptPlanTables KeptPlanTables::read(Database &file, const QString &planPath, int loadableWorks)
{
    KeptPlanTables kept;
    for (const QString &table : file.tableNames()) {
        if (isModelled(table))
            continue;
        Rows rows = rowsOf(file, table, columnsOf(file, table), QString());
        rows.createSql = createSqlOf(file, table);
        if (const qsizetype at = rows.columns.indexOf(picturePath, 0); table == pictures && at >= 0) {
            const QDir folder = QFileInfo(planPath).absoluteDir();
            rebasePictures(rows.values, at, [&](const QString &stored) {
                return QDir::cleanPath(folder.absoluteFilePath(stored));
            });
        }
        kept.m_added.push_back(std::move(rows));
    }
    // Counting the rows reads the index of ids, not the works' rows.
    if (rowCountOf(file, works) > loadableWorks)
        kept.m_added.push_back(rowsOf(file, works, columnsOf(file, works), WorkRows::unloadable()));
    const QString firstProjectRow = QStringLiteral(" WHERE rowid = (SELECT min(rowid) FROM 工程信息表)");
    kept.m_added.push_back(rowsOf(file, project, columnsOf(file, project),
                                  QStringLiteral(" WHERE rowid > (SELECT min(rowid) FROM 工程信息表)")));
    for (const QString &settings : {QStringLiteral("环境参数"), QStringLiteral("环境参数文本")}) {
        Rows rows = rowsOf(file, settings, {QStringLiteral("参数"), QStringLiteral("值")}, QString());
        rows.keyed = true;
        kept.m_added.push_back(std::move(rows));
    }
    kept.m_added.push_back(rowsOf(file, QStringLiteral("时间标尺"), columnsOf(file, QStringLiteral("时间标尺")),
                                  QStringLiteral(" WHERE coalesce(RulerSet, -1) <> 0")));
    kept.m_projectColumns =
        rowsOf(file, project, without(columnsOf(file, project), ProjectInfoColumnNames()), firstProjectRow);

    const QStringList workOnly = without(columnsOf(file, works), workColumnNames());
    if (!workOnly.isEmpty()) {
        // A row a save adds holds the column's default: only other values are kept.
        QStringList held;
        for (const QString &column : workOnly)
            held << tabledef::quoted(column) + QStringLiteral(" IS NOT ") + defaultOf(works, column);
        kept.m_workColumns = rowsOf(file, works, QStringList {QStringLiteral("ID")} + workOnly,
                                    WorkRows::loadable() + QStringLiteral(" AND (")
                                        + held.join(QStringLiteral(" OR ")) + u')');
    }
    return kept;
}

KeptPlanTables::Rows KeptPlanTables::rowsOf(Database &file, const QString &table, const QStringList &columns,
                                            const QString &where)
{
    Rows rows {table, columns, {}, false, {}};
    if (columns.isEmpty())
        return rows;
    Recordset rs = file.openRecordset(QStringLiteral("SELECT ") + listOf(columns) + QStringLiteral(" FROM ")
                                      + tabledef::quoted(table) + where + QStringLiteral(" ORDER BY rowid"));
    while (rs.next()) {
        QVariantList values;
        values.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            values << rs.value(i);
        rows.values.push_back(std::move(values));
    }
    return rows;
}

void KeptPlanTables::write(Database &file) const
{
    Transaction transaction(file);
    for (const Rows &rows : m_added)
        writeRows(file, rows);
    writeProjectColumns(file);
    writeWorkColumns(file);
    transaction.commit();
}

void KeptPlanTables::writeRows(Database &file, const Rows &rows) const
{
    if (!file.tableNames().contains(rows.table, Qt::CaseInsensitive)) {
        if (rows.createSql.isEmpty())
            return;
        file.execute(rows.createSql);
    }
    if (rows.values.empty())
        return;
    // The columns a new file's table has; an older file may have had fewer.
    const QStringList target = columnsOf(file, rows.table);
    std::vector<qsizetype> positions;
    QStringList names;
    for (qsizetype i = 0; i < rows.columns.size(); ++i) {
        if (target.contains(rows.columns[i], Qt::CaseInsensitive)) {
            positions.push_back(i);
            names << rows.columns[i];
        }
    }
    if (names.isEmpty())
        return;
    const QString table = tabledef::quoted(rows.table);
    const QString marks = QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    QString sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + listOf(names) + QStringLiteral(") ");
    if (rows.keyed) {
        sql += QStringLiteral("SELECT ") + marks + QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM ") + table
            + QStringLiteral(" WHERE ") + tabledef::quoted(rows.columns[0]) + QStringLiteral(" = ?)");
    } else {
        sql += QStringLiteral("VALUES (") + marks + u')';
    }
    QSqlQuery insert = file.prepare(sql);
    const qsizetype picture = rows.table.compare(pictures, Qt::CaseInsensitive) == 0
        ? names.indexOf(picturePath, 0) : -1;
    const QDir folder = folderOf(file);
    for (const QVariantList &row : rows.values) {
        QVariantList values;
        for (const qsizetype position : positions)
            values << row[position];
        if (picture >= 0 && !values[picture].toString().isEmpty())
            values[picture] = folder.relativeFilePath(values[picture].toString());
        if (rows.keyed)
            values << row[0];
        Database::exec(insert, values);
    }
}

void KeptPlanTables::writeProjectColumns(Database &file) const
{
    if (m_projectColumns.values.empty())
        return;
    const QStringList target = columnsOf(file, project);
    QStringList names;
    QVariantList values;
    for (qsizetype i = 0; i < m_projectColumns.columns.size(); ++i) {
        if (target.contains(m_projectColumns.columns[i], Qt::CaseInsensitive)) {
            names << m_projectColumns.columns[i];
            values << m_projectColumns.values.front()[i];
        }
    }
    if (names.isEmpty())
        return;
    file.execute(QStringLiteral("UPDATE 工程信息表 SET ") + listOf(names, QStringLiteral(" = ?"))
                     + QStringLiteral(" WHERE rowid = (SELECT min(rowid) FROM 工程信息表)"),
                 values);
}

void KeptPlanTables::writeWorkColumns(Database &file) const
{
    if (m_workColumns.values.empty())
        return;
    const QStringList target = columnsOf(file, works);
    std::vector<qsizetype> positions;
    QStringList names;
    for (qsizetype i = 1; i < m_workColumns.columns.size(); ++i) {
        if (target.contains(m_workColumns.columns[i], Qt::CaseInsensitive)) {
            positions.push_back(i);
            names << m_workColumns.columns[i];
        }
    }
    if (names.isEmpty())
        return;
    QSqlQuery update = file.prepare(QStringLiteral("UPDATE 工作表 SET ") + listOf(names, QStringLiteral(" = ?"))
                                    + QStringLiteral(" WHERE ID = ?"));
    for (const QVariantList &row : m_workColumns.values) {
        QVariantList values;
        for (const qsizetype position : positions)
            values << row[position];
        values << row[0];
        Database::exec(update, values);
    }
}

} // namespace varo
