/*
 * Gives the caller a SQLite file to read for a plan: a regular file that is not Jet is passed
 * through, and a Jet one is converted by a separate process into a copy. The conversion itself
 * creates the target, makes the schema, then looks up each schema table and column by name in the
 * source and inserts the converted rows in one transaction. When a step after the creation throws,
 * the new file is removed.
 */
#include "store/jetplanimport.h"

#include "base/vbnumbers.h"
#include "db/database.h"
#include "db/dberror.h"
#include "db/nativestatement.h"
#include "jet/jetdatabase.h"
#include "store/jetconversionapart.h"
#include "store/planfilekind.h"
#include "store/planschema.h"

#include <QFile>
#include <optional>
#include <utility>

namespace varo {

namespace {

std::optional<qsizetype> positionOf(const std::vector<FieldDef> &columns, const QString &name)
{
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return qsizetype(i);
    }
    return std::nullopt;
}

double numberOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return vb::toNumber(value.toString());
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Qt would read a number from a byte array holding digits, so that type is refused by name.
    if (!ok || value.typeId() == QMetaType::QByteArray)
        throw VbError(VbError::TypeMismatch);
    return number;
}

QVariant textOf(const QVariant &value, const FieldDef &field)
{
    if (value.typeId() == QMetaType::QByteArray)
        throw VbError(VbError::TypeMismatch);
    const QString text = value.toString();
    // A column that refuses the empty text holds Null where the old file held it.
    if (text.isEmpty() && !field.allowZeroLength)
        return {};
    return text;
}

QVariant columnValue(const QVariant &value, const FieldDef &field)
{
    // Null stays Null for every column type; further on it could become 0 or raise.
    if (value.isNull())
        return {};
    switch (field.type) {
    case DbType::Text:
    case DbType::Memo:
        return textOf(value, field);
    case DbType::Boolean:
        // Any number but 0 is stored as -1: both 1 and -1 give -1.
        return numberOf(value) != 0 ? -1 : 0;
    case DbType::Byte: {
        const int byte = vb::CInt(numberOf(value));
        // 256 or -1 raises Overflow instead of being cut to eight bits.
        if (byte < 0 || byte > 255)
            throw VbError(VbError::Overflow);
        return byte;
    }
    case DbType::Integer:
        return int(vb::CInt(numberOf(value)));
    case DbType::Long:
        return int(vb::CLng(numberOf(value)));
    case DbType::Single:
        // Rounds to single precision: 0.1 is stored as about 0.10000000149.
        return double(float(numberOf(value)));
    default:
        return numberOf(value);
    }
}

void copyTable(JetSource &source, const QString &jetTable, const TableDef &table, Database &db)
{
    // The old file's rows take the place of any the schema made (the weekly rest pattern).
    db.execute(QStringLiteral("DELETE FROM ") + tabledef::quoted(table.name));
    const std::vector<FieldDef> jetColumns = source.columns(jetTable);
    std::vector<std::pair<const FieldDef *, qsizetype>> copied;
    QStringList names;
    QStringList marks;
    // Names, marks and positions grow together, so they stay in one order. Fields A, B against old
    // columns b, x, a give positions 2, 0.
    for (const FieldDef &field : table.fields) {
        if (const std::optional<qsizetype> position = positionOf(jetColumns, field.name)) {
            copied.emplace_back(&field, *position);
            names << tabledef::quoted(field.name);
            marks << QStringLiteral("?");
        }
    }
    // With no column in common the table stays empty, as its rows are already deleted.
    if (copied.empty())
        return;
    NativeStatement insert(db, QStringLiteral("INSERT INTO ") + tabledef::quoted(table.name) + QStringLiteral(" (")
                                   + names.join(u',') + QStringLiteral(") VALUES (") + marks.join(u',') + u')');
    source.readRows(jetTable, [&](const QVariantList &row) {
        QVariantList values;
        for (const auto &[field, position] : copied) {
            try {
                // A row shorter than its column list yields an invalid value here, which is stored
                // as Null.
                values << columnValue(row.value(position), *field);
            } catch (const VbError &e) {
                // The number is kept and the text gains the place, as "table.column: description".
                throw DbError(e.number(), table.name + u'.' + field->name + QStringLiteral(": ") + e.description());
            }
        }
        insert.exec(values);
    });
}

void copyPlanTables(JetSource &source, Database &db)
{
    const QStringList jetTables = source.tableNames();
    Transaction transaction(db);
    for (const TableDef &table : PlanSchema::tables()) {
        for (const QString &jetTable : jetTables) {
            if (jetTable.compare(table.name, Qt::CaseInsensitive) == 0) {
                copyTable(source, jetTable, table, db);
                // Only the first name that matches is copied; a second would delete the rows just
                // written.
                break;
            }
        }
    }
    transaction.commit();
}

} // namespace

bool IsJetPlanFile(const QString &path)
{
    return JetDatabase::isJetFile(path);
}

QString ReadablePlanFile(const QString &path, const QString &copy)
{
    // Opening a FIFO or a device to look at it could wait for ever, and a folder holds no plan.
    const QString unfit = NonRegularPlanFilePart(path);
    if (unfit == path)
        throw DbError(DbError::EngineFailure, path + QStringLiteral(" 不是进度计划文件：不是普通文件"));
    if (!unfit.isEmpty())
        throw DbError(DbError::EngineFailure, QStringLiteral("没有成功的打开文件:") + path,
                      unfit + QStringLiteral(" 不是普通文件"));
    if (!IsJetPlanFile(path))
        return path;
    // The conversion needs a target that does not exist yet.
    QFile::remove(copy);
    ConvertJetPlanApart(path, copy, JetConversionSeconds(path));
    return copy;
}

void ConvertJetPlan(const QString &jetPath, const QString &sqlitePath)
{
    // Constructed before the target is created, so a throw here leaves no new file.
    JetDatabase source(jetPath);
    ConvertJetPlan(source, sqlitePath);
}

void ConvertJetPlan(JetSource &source, const QString &sqlitePath)
{
    // Created here rather than by CreateProjectDatabase so that a target
    // already there is refused before anything could remove it.
    Database db = Database::create(sqlitePath);
    try {
        PlanSchema::createTables(db);
        copyPlanTables(source, db);
    } catch (...) {
        // Closed first so that this connection no longer holds the file being removed.
        db.close();
        QFile::remove(sqlitePath);
        throw;
    }
}

} // namespace varo
