/*
 * Checks the empty plan file that CreateProjectDatabase writes: its tables, columns, indexes,
 * empty-text rules and starting rows. The fixture creates a new file in a temporary directory for
 * each test and opens it as a Database, so rows inserted by one test never reach another. Most
 * checks compare the schema read back from that file with literal expectations, while the rest
 * insert or select rows to see how the rules act. The last test closes the database and calls the
 * creator again on the same path.
 */
#include "db/database.h"
#include "db/dberror.h"
#include "store/planschema.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varo {
namespace {

class PlanSchemaTest : public ::testing::Test
{
protected:
    PlanSchemaTest()
    {
        // The file must be created before it is opened, and both steps use path, which its member
        // initializer has already set when this body runs.
        CreateProjectDatabase(path);
        db = std::make_unique<Database>(Database::open(path));
    }

    // Finds a column by its exact name with a linear search through the table's fields and returns
    // a copy. An unknown name gives a default FieldDef, so a missing column shows up as a failed
    // comparison in the caller, not as a crash.
    FieldDef field(const QString &table, const QString &name)
    {
        for (const FieldDef &f : db->fields(table)) {
            if (f.name == name)
                return f;
        }
        return FieldDef {};
    }

    // The order of these three members matters. path is built from dir, so dir has to come first,
    // and members are destroyed in reverse, so db is released before dir removes the directory and
    // the file in it.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("plan.npl"));
    std::unique_ptr<Database> db;
};

TEST_F(PlanSchemaTest, HoldsTheTwentyFiveTablesInOrderWithTheirColumnCountsAndIndexes)
{
    struct Expected
    {
        const char16_t *table;
        size_t columns;
        // Index name, then the indexed column, split at the space: "BH DEBH" is an index named BH
        // on column DEBH. Empty text means the table has no index.
        const char16_t *index; // "name column"
    };
    const Expected expected[] = {
        {u"工作表", 84, u"ID ID"}, {u"工作资源表", 10, u""}, {u"资源表", 17, u"ID ID"}, {u"资源消耗表", 6, u""},
        {u"材料汇总表", 8, u""}, {u"工程信息表", 32, u""}, {u"工程量表", 25, u"BH DEBH"}, {u"Accomplish", 7, u""},
        {u"合同表", 3, u"ID ContractID"}, {u"楼层信息", 5, u"BH 层"}, {u"工作费用表", 23, u"ID ID"},
        {u"打印设置", 32, u""}, {u"文字标注", 18, u""}, {u"图形打印", 6, u""}, {u"节点表", 7, u""}, {u"虚工作", 6, u""},
        {u"属性表", 2, u""}, {u"环境参数", 2, u""}, {u"环境参数文本", 2, u""}, {u"周休日历", 2, u""},
        {u"休息日历", 1, u""}, {u"时间标尺", 8, u""}, {u"直线集", 2, u"Y1 Y1"}, {u"扩展字段表", 7, u"ID ID"},
        {u"扩展字段选项表", 4, u""},
    };
    QStringList names;
    for (const Expected &e : expected) {
        const QString table = QString::fromUtf16(e.table);
        names << table;
        EXPECT_EQ(db->fields(table).size(), e.columns) << table.toStdString();
        // SkipEmptyParts turns empty text into an empty list, so index[0] and index[1] are read
        // only when both parts exist.
        const QStringList index = QString::fromUtf16(e.index).split(u' ', Qt::SkipEmptyParts);
        std::vector<IndexDef> want;
        if (!index.isEmpty())
            want.push_back(IndexDef {index[0], index[1]});
        // Compares the whole list, so an index on a table that expects none fails as well.
        EXPECT_EQ(db->indexes(table), want) << table.toStdString();
    }
    // Compares names and order together, so an extra, missing or moved table fails even if the
    // column counts above all match.
    EXPECT_EQ(db->tableNames(), names);
}

TEST_F(PlanSchemaTest, ColumnsKeepTheirTypeWidthRuleAndDefault)
{
    struct Case
    {
        const char16_t *table;
        // Values are positional: after name and type come the width, whether empty text is
        // allowed, and the default. WBS is thus Text of width 255 that accepts empty text and has
        // no default.
        FieldDef field;
    };
    const Case cases[] = {
        {u"工作表", {QStringLiteral("ID"), DbType::Long}},
        {u"工作表", {QStringLiteral("WBS"), DbType::Text, 255, true}},
        {u"工作表", {QStringLiteral("Name"), DbType::Text, 180, true}},
        {u"工作表", {QStringLiteral("ContractID"), DbType::Text, 255, true}},
        {u"工作表", {QStringLiteral("Kind"), DbType::Byte, 0, false, QStringLiteral("0")}},
        {u"工作表", {QStringLiteral("TES"), DbType::Single, 0, false, QStringLiteral("0")}},
        {u"工作表", {QStringLiteral("ForceTime"), DbType::Date}},
        {u"工作表", {QStringLiteral("Join"), DbType::Memo, 0, true}},
        {u"工作表", {QStringLiteral("Break"), DbType::Boolean}},
        {u"Accomplish", {QStringLiteral("ID"), DbType::Long, 0, false, QString(), true}},
        {u"扩展字段表", {QStringLiteral("ID"), DbType::Long, 0, false, QString(), true}},
        {u"扩展字段表", {QStringLiteral("sor"), DbType::Integer, 0, false, QStringLiteral("0")}},
        {u"合同表", {QStringLiteral("Matter"), DbType::Memo}},
        {u"工作费用表", {QStringLiteral("FareRate"), DbType::Currency, 0, false, QStringLiteral("0")}},
        {u"环境参数文本", {QStringLiteral("参数"), DbType::Text, 50}},
        {u"环境参数文本", {QStringLiteral("值"), DbType::Text, 100, true}},
        {u"节点表", {QStringLiteral("tag"), DbType::Long, 0, false, QStringLiteral("0")}},
        {u"虚工作", {QStringLiteral("REL"), DbType::Text, 20, true}},
        {u"时间标尺", {QStringLiteral("UnitX"), DbType::Double}},
    };
    for (const Case &c : cases) {
        const QString table = QString::fromUtf16(c.table);
        EXPECT_EQ(field(table, c.field.name), c.field) << table.toStdString() << "." << c.field.name.toStdString();
    }
}

TEST_F(PlanSchemaTest, ARowThatSetsOnlyItsIdHoldsZeroOrNullByColumnType)
{
    db->execute(QStringLiteral("INSERT INTO 工作表 (ID) VALUES (?)"), {7});
    // Join is quoted because it is an SQL keyword.
    Recordset row = db->openRecordset(QStringLiteral("SELECT Kind, TES, Name, \"Join\", MaxWker, BLevel, ForceTime FROM 工作表"));
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toInt(), 0);
    EXPECT_EQ(row.value(1).toFloat(), 0.0f);
    // Columns 2 to 6, Name through ForceTime, were not set by the insert and must read as null,
    // unlike Kind and TES, whose default is 0.
    for (int column = 2; column < 7; ++column)
        EXPECT_TRUE(row.value(column).isNull()) << column;
}

TEST_F(PlanSchemaTest, TheEmptyTextGoesWhereTheRuleAllowsIt)
{
    struct Case
    {
        const char16_t *insert;
        bool accepted;
    };
    const Case cases[] = {
        {u"INSERT INTO 工作表 (Name) VALUES (?)", true},
        {u"INSERT INTO 环境参数文本 (值) VALUES (?)", true},
        {u"INSERT INTO 环境参数文本 (参数) VALUES (?)", false},
        {u"INSERT INTO 合同表 (Matter) VALUES (?)", false},
        {u"INSERT INTO 文字标注 (text) VALUES (?)", false},
    };
    for (const Case &c : cases) {
        bool accepted = true;
        try {
            // QStringLiteral("") is empty but not a null QString, so the case is about empty text
            // and not an absent value.
            db->execute(QString::fromUtf16(c.insert), {QStringLiteral("")});
        } catch (const DbError &) {
            accepted = false;
        }
        EXPECT_EQ(accepted, c.accepted) << QString::fromUtf16(c.insert).toStdString();
    }
}

TEST_F(PlanSchemaTest, TheWeeklyPatternStartsWithFourteenWorkedDaysAndEverythingElseIsEmpty)
{
    Recordset days = db->openRecordset(QStringLiteral("SELECT 日, 休息 FROM 周休日历"));
    for (int day = 0; day < 14; ++day) {
        ASSERT_TRUE(days.next());
        EXPECT_EQ(days.value(0).toInt(), day);
        EXPECT_EQ(days.value(1).toInt(), 0);
    }
    // A fifteenth row would fail here; the loop has used up days 0 to 13.
    EXPECT_FALSE(days.next());
    for (const QString &table : db->tableNames()) {
        if (table == QStringLiteral("周休日历"))
            continue;
        // The table name is joined into the SQL as a quoted identifier, since a bound parameter
        // can only stand for a value.
        Recordset count = db->openRecordset(QStringLiteral("SELECT count(*) FROM \"") + table + u'"');
        ASSERT_TRUE(count.next());
        EXPECT_EQ(count.value(0).toInt(), 0) << table.toStdString();
    }
}

TEST_F(PlanSchemaTest, CreatingOverAnExistingFileFailsBeforeAnyTableIsMade)
{
    // Releases the fixture's own connection first; the file stays on disk because dir is still
    // alive.
    db.reset();
    try {
        CreateProjectDatabase(path);
        FAIL() << "created over an existing file";
    } catch (const DbError &error) {
        // Checks the error number too, so a failure for some other reason does not pass as a
        // refusal to overwrite.
        EXPECT_EQ(error.number(), DbError::DatabaseExists);
    }
}

} // namespace
} // namespace varo
