#include "store/keptplantables.h"

#include "db/database.h"
#include "db/dberror.h"
#include "db/nativestatement.h"
#include "db/tabledef.h"
#include "store/planschema.h"
#include "store/projectinfo.h"
#include "store/unreadworkcolumns.h"
#include "store/workcolumns.h"
#include "store/workrecords.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace varo {

namespace {

// The tables the plan model reads, and a save writes again from it.
const char16_t *const modelledTables[] = {u"工作表",   u"工程信息表", u"节点表",   u"虚工作",  u"环境参数",
                                          u"环境参数文本", u"周休日历",   u"休息日历", u"时间标尺"};

const QString worksTable = QStringLiteral("工作表");
const QString project = QStringLiteral("工程信息表");

// The note tables, which a read puts into the working database and a save takes from there (PlanNotes).
const char16_t *const noteTables[] = {u"文字标注", u"图形打印"};

bool isModelled(const QString &table)
{
    const auto named = [&](const char16_t *name) { return table.compare(QString::fromUtf16(name), Qt::CaseInsensitive) == 0; };
    return std::any_of(std::begin(modelledTables), std::end(modelledTables), named)
        || std::any_of(std::begin(noteTables), std::end(noteTables), named);
}

QStringList columnsOf(Database &db, const QString &table)
{
    QStringList columns;
    for (const FieldDef &field : db.fields(table))
        columns << field.name;
    return columns;
}

//! How \a table declares each of \a columns, as its type name; one query for the table, not one a column.
QStringList declaredTypesOf(Database &db, const QString &table, const QStringList &columns)
{
    QHash<QString, QString> declared;
    Recordset rows = db.openRecordset(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table});
    while (rows.next())
        declared.insert(rows.value(0).toString().toCaseFolded(), rows.value(1).toString());
    QStringList types;
    for (const QString &column : columns)
        types << declared.value(column.toCaseFolded());
    return types;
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

//! \a columns that are named in \a names, letter case aside.
QStringList among(const QStringList &columns, const QStringList &names)
{
    return without(columns, without(columns, names));
}

QString listOf(const QStringList &columns, const QString &suffix = QString())
{
    QStringList quoted;
    for (const QString &column : columns)
        quoted << tabledef::quoted(column) + suffix;
    return quoted.join(QStringLiteral(", "));
}

//! The rows of \a table in the order they were added; a table another program made without rowids, in its key's.
QString orderOf(Database &db, const QString &table)
{
    Recordset list = db.openRecordset(
        QStringLiteral("SELECT wr FROM pragma_table_list WHERE schema = 'main' AND name = ? COLLATE NOCASE"), {table});
    return list.next() && list.value(0).toInt() != 0 ? QString() : QStringLiteral(" ORDER BY rowid");
}

QString createSqlOf(Database &db, const QString &table)
{
    Recordset rows = db.openRecordset(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {table});
    return rows.next() ? rows.value(0).toString() : QString();
}

//! True for a table a new plan file has.
bool isOwnTable(const QString &table)
{
    const std::vector<TableDef> &own = PlanSchema::tables();
    return std::any_of(own.begin(), own.end(),
                       [&](const TableDef &def) { return def.name.compare(table, Qt::CaseInsensitive) == 0; });
}

//! How \a db keeps each table, by name: "table", "virtual", or "shadow" for one a virtual table keeps its rows in.
QHash<QString, QString> tableKindsOf(Database &db)
{
    QHash<QString, QString> kinds;
    Recordset list = db.openRecordset(QStringLiteral("SELECT name, type FROM pragma_table_list WHERE schema = 'main'"));
    while (list.next())
        kinds.insert(list.value(0).toString().toCaseFolded(), list.value(1).toString());
    return kinds;
}

bool hasTable(Database &db, const QString &table)
{
    return db.openRecordset(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"), {table})
        .next();
}

/*!
 * The definitions of the generated columns of \a table, as "ALTER TABLE"
 * adds them: one stored in the table is added computed when read, which
 * gives the same values.
 */
QStringList generatedColumnsOf(Database &db, const QString &table, const QString &createSql)
{
    QStringList definitions;
    Recordset columns =
        db.openRecordset(QStringLiteral("SELECT name FROM pragma_table_xinfo(?) WHERE hidden IN (2, 3)"), {table});
    static const QRegularExpression stored(QStringLiteral("\\bSTORED\\b"), QRegularExpression::CaseInsensitiveOption);
    while (columns.next())
        definitions << tabledef::columnDefinition(createSql, columns.value(0).toString()).replace(stored, QStringLiteral("VIRTUAL"));
    return definitions;
}

// Qt reads an empty BLOB as a null byte array, which it would write as
// Null: an empty one goes back as the empty BLOB it was.
QVariant heldAsRead(const QVariant &value)
{
    if (value.typeId() == QMetaType::QByteArray && value.toByteArray().isNull())
        return QByteArray("");
    return value;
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

//! The names of the indexes a new plan file is made with.
QStringList ownIndexes()
{
    QStringList names;
    for (const TableDef &table : PlanSchema::tables()) {
        if (table.index)
            names << tabledef::sqlIndexName(table.name, table.index->name);
    }
    return names;
}

QStringList schemaColumnsOf(const QString &table)
{
    QStringList columns;
    for (const FieldDef &field : PlanSchema::table(table).fields)
        columns << field.name;
    return columns;
}

// The tables a save writes from the model besides the works and the project
// record, each with the columns that find a row of it again and the rows written.
struct KeyedTable
{
    const char16_t *table;
    const char16_t *keys;
    const char16_t *rows;
};

const KeyedTable keyedTables[] = {
    {u"节点表", u"N", u""},          {u"虚工作", u"E S", u""},        {u"周休日历", u"日", u""},
    {u"休息日历", u"日期", u""},     {u"环境参数", u"参数", u""},     {u"环境参数文本", u"参数", u""},
    {u"时间标尺", u"RulerSet Ruler", u"RulerSet = 0"},
};

} // namespace

KeptPlanTables KeptPlanTables::read(Database &file, const WorkRows &works)
{
    KeptPlanTables kept;
    kept.m_heldWorkValues = works.heldOtherwise();
    // A virtual table is made again by its statement, which makes the tables
    // it keeps its rows in; their rows are then put back as stored, so the
    // table's module never reads them here.
    const QHash<QString, QString> kinds = tableKindsOf(file);
    const QString virtualTable = QStringLiteral("virtual");
    const QStringList tables = file.tableNames();
    for (const QString &table : tables) {
        if (!isModelled(table) && kinds.value(table.toCaseFolded()) == virtualTable)
            kept.m_added.push_back(Rows {table, {}, {}, {}, false, createSqlOf(file, table), 0, {}});
    }
    for (const QString &table : tables) {
        const QString kind = kinds.value(table.toCaseFolded());
        // A table a new plan file has keeps only the columns of its rows.
        if (isOwnTable(table)) {
            for (const QString &definition : generatedColumnsOf(file, table, createSqlOf(file, table)))
                kept.m_generatedColumns.emplace_back(table, definition);
        }
        if (isModelled(table) || kind == virtualTable)
            continue;
        Rows rows = rowsOf(file, table, columnsOf(file, table), QString());
        rows.createSql = createSqlOf(file, table);
        rows.replacing = kind == QStringLiteral("shadow");
        kept.m_added.push_back(std::move(rows));
    }
    const QString counters = QStringLiteral("sqlite_sequence");
    if (hasTable(file, counters))
        kept.m_counters = rowsOf(file, counters, {QStringLiteral("name"), QStringLiteral("seq")}, QString());
    // Counting the rows reads the index of ids, not the works' rows.
    if (rowCountOf(file, worksTable) > works.count())
        kept.m_added.push_back(rowsOf(file, worksTable, columnsOf(file, worksTable), WorkRows::unloadable()));
    const QString firstProjectRow = QStringLiteral(" WHERE rowid = (SELECT min(rowid) FROM 工程信息表)");
    kept.m_added.push_back(rowsOf(file, project, columnsOf(file, project),
                                  QStringLiteral(" WHERE rowid > (SELECT min(rowid) FROM 工程信息表)")));
    const QString key = QStringLiteral("参数");
    for (const QString &settings : {QStringLiteral("环境参数"), QStringLiteral("环境参数文本")}) {
        Rows rows = rowsOf(file, settings, QStringList {key} + without(columnsOf(file, settings), {key}), QString());
        rows.keyed = true;
        kept.m_added.push_back(std::move(rows));
    }
    kept.m_added.push_back(rowsOf(file, QStringLiteral("时间标尺"), columnsOf(file, QStringLiteral("时间标尺")),
                                  QStringLiteral(" WHERE coalesce(RulerSet, -1) <> 0")));
    // The indexes a new file has are its own; the others are another program's.
    Recordset objects = file.openRecordset(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE sql IS NOT NULL "
                                                          "AND type IN ('view', 'index', 'trigger') ORDER BY rowid"));
    const QStringList own = ownIndexes();
    while (objects.next()) {
        if (!own.contains(objects.value(0).toString(), Qt::CaseInsensitive))
            kept.m_otherObjects << objects.value(1).toString();
    }
    kept.m_projectValues = rowsOf(file, project, among(columnsOf(file, project), ProjectInfoColumnNames()),
                                  firstProjectRow);
    Rows projectColumns =
        rowsOf(file, project, without(columnsOf(file, project), ProjectInfoColumnNames()), firstProjectRow);
    projectColumns.rowOf = QStringLiteral("rowid = (SELECT min(rowid) FROM 工程信息表)");
    kept.m_setColumns.push_back(std::move(projectColumns));

    // The work's row only: a row cut to the clipboard may hold the same id.
    kept.m_setColumns.push_back(workColumnsOf(file, works));
    // Columns another program added to the other tables a save writes, by
    // the key that finds a row again (the ruler set 0 is the one written).
    for (const KeyedTable &keyed : keyedTables) {
        const QString table = QString::fromUtf16(keyed.table);
        const QStringList keys = QString::fromUtf16(keyed.keys).split(u' ');
        Rows rows = setColumnsOf(file, table, keys, schemaColumnsOf(table), QString::fromUtf16(keyed.rows));
        QStringList conditions;
        for (const QString &column : keys)
            conditions << tabledef::quoted(column) + QStringLiteral(" = ?");
        rows.rowOf = conditions.join(QStringLiteral(" AND "));
        kept.m_setColumns.push_back(std::move(rows));
    }
    return kept;
}

/*!
 * \a keys and the columns of \a table besides \a written, for the rows
 * \a rows chooses (all when empty) that hold other than a new row's default
 * in any of them; none when the table has no such column, or lacks a key.
 */
KeptPlanTables::Rows KeptPlanTables::setColumnsOf(Database &file, const QString &table, const QStringList &keys,
                                                  const QStringList &written, const QString &rows)
{
    const QStringList columns = columnsOf(file, table);
    const QStringList others = without(columns, written);
    if (others.isEmpty() || !without(keys, columns).isEmpty())
        return Rows {table, {}, {}, {}, false, {}, 0, {}};
    QStringList held;
    for (const QString &column : others)
        held << tabledef::quoted(column) + QStringLiteral(" IS NOT ") + defaultOf(table, column);
    const QString chosen = rows.isEmpty() ? QString() : u'(' + rows + QStringLiteral(") AND ");
    const QString where = QStringLiteral(" WHERE ") + chosen + u'(' + held.join(QStringLiteral(" OR ")) + u')';
    Rows set = rowsOf(file, table, keys + others, where);
    set.keys = keys.size();
    return set;
}

/*!
 * "ID" and the columns of the works table a save writes nothing to, for the
 * loadable rows holding other than a new row's default in any: as the read
 * of \a works kept them, so that the table is read once, or else read here.
 */
KeptPlanTables::Rows KeptPlanTables::workColumnsOf(Database &file, const WorkRows &works)
{
    const UnreadWorkColumns *unread = works.unreadColumns();
    Rows rows;
    if (unread) {
        const QStringList &columns = unread->keptColumns();
        rows = Rows {worksTable, columns, declaredTypesOf(file, worksTable, columns), {}, false, {}, 1, {}};
        for (const QVariantList &row : unread->keptRows()) {
            QVariantList values;
            for (const QVariant &value : row)
                values << heldAsRead(value);
            rows.values.push_back(std::move(values));
        }
    } else {
        rows = setColumnsOf(file, worksTable, {QStringLiteral("ID")}, workColumnNames(),
                            WorkRows::loadable().mid(QStringLiteral(" WHERE ").size()));
    }
    rows.rowOf =
        QStringLiteral("rowid = (SELECT rowid FROM 工作表") + WorkRows::loadable() + QStringLiteral(" AND ID = ?)");
    return rows;
}

std::vector<std::pair<QString, SqlValue>> KeptPlanTables::workColumnsKept(Database &file)
{
    const QStringList columns = columnsOf(file, worksTable);
    std::vector<std::pair<QString, SqlValue>> kept;
    if (!columns.contains(QStringLiteral("ID"), Qt::CaseInsensitive))
        return kept;
    for (const QString &column : without(columns, workColumnNames()))
        kept.emplace_back(column, defaultOf(worksTable, column) == QStringLiteral("0") ? SqlValue(int64_t(0)) : SqlValue());
    return kept;
}

KeptPlanTables::Rows KeptPlanTables::rowsOf(Database &file, const QString &table, const QStringList &columns,
                                            const QString &where)
{
    Rows rows {table, columns, declaredTypesOf(file, table, columns), {}, false, {}, 0, {}};
    if (columns.isEmpty())
        return rows;
    Recordset rs = file.openRecordset(QStringLiteral("SELECT ") + listOf(columns) + QStringLiteral(" FROM ")
                                      + tabledef::quoted(table) + where + orderOf(file, table));
    while (rs.next()) {
        QVariantList values;
        values.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            values << heldAsRead(rs.value(i));
        rows.values.push_back(std::move(values));
    }
    return rows;
}

void KeptPlanTables::write(Database &file, const CProject &project, const CTasks &works) const
{
    Transaction transaction(file);
    for (const Rows &rows : m_added)
        writeRows(file, rows);
    for (const Rows &rows : m_setColumns)
        writeColumns(file, rows);
    writeGeneratedColumns(file);
    writeCounters(file);
    if (!m_projectValues.values.empty())
        KeepProjectInfoAsHeld(project, file, m_projectValues.columns, m_projectValues.values.front());
    writeHeldWorkValues(file, works);
    writeOtherObjects(file);
    transaction.commit();
}

std::shared_ptr<const KeptFileContent> KeptPlanTables::withoutWorks() const
{
    auto kept = std::make_shared<KeptPlanTables>(*this);
    for (std::vector<Rows> *tables : {&kept->m_added, &kept->m_setColumns}) {
        for (Rows &rows : *tables)
            if (rows.table == worksTable)
                rows.values.clear();
    }
    kept->m_heldWorkValues.clear();
    return kept;
}

void KeptPlanTables::writeRows(Database &file, const Rows &rows) const
{
    if (!file.tableNames().contains(rows.table, Qt::CaseInsensitive)) {
        if (rows.createSql.isEmpty())
            return;
        file.execute(rows.createSql);
    } else if (rows.replacing) {
        file.execute(QStringLiteral("DELETE FROM ") + tabledef::quoted(rows.table));
    }
    if (rows.values.empty() || rows.columns.isEmpty())
        return;
    addMissingColumns(file, rows);
    const QStringList &names = rows.columns;
    const QString table = tabledef::quoted(rows.table);
    const QString marks = QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    QString sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + listOf(names) + QStringLiteral(") ");
    if (rows.keyed) {
        sql += QStringLiteral("SELECT ") + marks + QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM ") + table
            + QStringLiteral(" WHERE ") + tabledef::quoted(rows.columns[0]) + QStringLiteral(" = ?)");
    } else {
        sql += QStringLiteral("VALUES (") + marks + u')';
    }
    NativeStatement insert(file, sql);
    for (const QVariantList &row : rows.values) {
        QVariantList values = row;
        if (rows.keyed)
            values << row[0];
        insert.exec(values);
    }
}

// A column another program added to a table a new file has too is added
// to it, so that its values are kept with the rest.
void KeptPlanTables::addMissingColumns(Database &file, const Rows &rows)
{
    const QStringList target = columnsOf(file, rows.table);
    for (qsizetype i = 0; i < rows.columns.size(); ++i) {
        if (!target.contains(rows.columns[i], Qt::CaseInsensitive))
            file.execute(QStringLiteral("ALTER TABLE ") + tabledef::quoted(rows.table) + QStringLiteral(" ADD COLUMN ")
                         + tabledef::quoted(rows.columns[i]) + u' ' + rows.types[i]);
    }
}

void KeptPlanTables::writeColumns(Database &file, const Rows &rows)
{
    if (rows.columns.isEmpty())
        return;
    addMissingColumns(file, rows);
    if (rows.values.empty())
        return;
    NativeStatement update(file, QStringLiteral("UPDATE ") + tabledef::quoted(rows.table) + QStringLiteral(" SET ")
                                     + listOf(rows.columns.mid(rows.keys), QStringLiteral(" = ?"))
                                     + QStringLiteral(" WHERE ") + rows.rowOf);
    for (const QVariantList &row : rows.values)
        update.exec(row.mid(rows.keys) + row.first(rows.keys));
}

// Added once every column they may be computed from is there.
void KeptPlanTables::writeGeneratedColumns(Database &file) const
{
    for (const auto &[table, definition] : m_generatedColumns)
        file.execute(QStringLiteral("ALTER TABLE ") + tabledef::quoted(table) + QStringLiteral(" ADD COLUMN ") + definition);
}

// Rows put back with their numbers leave a counter at the highest of them;
// a table whose last rows were deleted counted further, and goes on from there.
void KeptPlanTables::writeCounters(Database &file) const
{
    if (m_counters.values.empty() || !hasTable(file, m_counters.table))
        return;
    for (const QVariantList &counter : m_counters.values) {
        if (file.execute(QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"),
                         {counter[1], counter[0]})
            == 0)
            file.execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), counter);
    }
}

// Made last, so another program's triggers see none of the save's writes.
// One the rows no longer allow (a unique index over works since edited) is
// left out: the plan's rows go first.
void KeptPlanTables::writeOtherObjects(Database &file) const
{
    for (const QString &sql : m_otherObjects) {
        try {
            file.execute(QStringLiteral("SAVEPOINT other_object"));
            file.execute(sql);
            file.execute(QStringLiteral("RELEASE other_object"));
        } catch (const DbError &) {
            file.execute(QStringLiteral("ROLLBACK TO other_object"));
            file.execute(QStringLiteral("RELEASE other_object"));
        }
    }
}

// A value is written as held only where reading it back gives the work's
// member as it is now, so an edit is never undone; a work read reads each
// column from a new work's defaults, as the check here does. A work's
// values go in one statement, one prepared for each set of columns.
void KeptPlanTables::writeHeldWorkValues(Database &file, const CTasks &works) const
{
    std::map<std::vector<const WorkColumn *>, std::unique_ptr<NativeStatement>> updates;
    std::vector<const WorkColumn *> columns;
    std::vector<SqlValue> values;
    auto update = [&](int32_t id) {
        if (columns.empty())
            return;
        std::unique_ptr<NativeStatement> &statement = updates[columns];
        if (!statement) {
            QStringList names;
            for (const WorkColumn *column : columns)
                names << QString::fromUtf16(column->name);
            statement = std::make_unique<NativeStatement>(
                file, QStringLiteral("UPDATE 工作表 SET ") + listOf(names, QStringLiteral(" = ?"))
                          + QStringLiteral(" WHERE rowid = (SELECT rowid FROM 工作表") + WorkRows::loadable()
                          + QStringLiteral(" AND ID = ?)"));
        }
        values.push_back(SqlValue(id));
        statement->exec(values);
        columns.clear();
        values.clear();
    };
    CTaskPtr work;
    CTaskPtr read;
    for (const WorkRows::HeldValue &held : m_heldWorkValues) {
        if (!read || held.id != read->Id) {
            if (read)
                update(read->Id);
            work = works.Item(QString::number(held.id));
            read = CTask::create();
            read->Id = held.id;
        }
        held.column->read(*read, held.value);
        if (work && held.column->holdsSame(*read, *work)) {
            columns.push_back(held.column);
            values.push_back(held.value);
        }
    }
    if (read)
        update(read->Id);
}

} // namespace varo
