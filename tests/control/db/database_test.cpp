/*
 * Exercises the database layer on real files in a temporary directory: creating and opening,
 * tables and rows, bound values, error numbers and texts, and transactions. Statements go through
 * execute(), and rows come back through a Recordset that next() moves on before a value is read.
 * Failures arrive as DbError, compared by number or by the lines of the description.
 */
#include "db/database.h"
#include "db/dberror.h"
#include "db/tablecursor.h"
#include "vberrortesting.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace varo {
namespace {

class DatabaseTest : public ::testing::Test
{
protected:
    QString pathOf(const QString &name) const { return dir.filePath(name); }

    // Made anew for each test and deleted with it, so several tests can each create an a.db of
    // their own.
    QTemporaryDir dir;
};

TEST_F(DatabaseTest, CreateRefusesAnExistingFileAndOpenRefusesWhatIsNoDatabase)
{
    QFile text(pathOf(QStringLiteral("notes.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("this is not a database, just some text long enough to fill a header page");
    text.close();
    Database::create(pathOf(QStringLiteral("plan.npl")));

    EXPECT_EQ(errorNumberOf([&] { Database::create(pathOf(QStringLiteral("plan.npl"))); }), DbError::DatabaseExists);
    EXPECT_EQ(errorNumberOf([&] { Database::open(pathOf(QStringLiteral("missing.npl"))); }), DbError::CannotOpen);
    EXPECT_EQ(errorNumberOf([&] { Database::open(text.fileName()); }), DbError::UnrecognizedFormat);
    // Opening must fail without leaving a new, empty file behind.
    EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("missing.npl"))));
}

// Every failure says what failed in the system's own words; why follows on
// the next line, as the detail, in the user's words naming the file.
TEST_F(DatabaseTest, FailuresAreTheSystemsMessagesWithTheEnginesWordsAfter)
{
    const QString text = pathOf(QStringLiteral("notes.txt"));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("this is not a database, just some text long enough to fill a header page");
    }
    const QString plan = pathOf(QStringLiteral("plan.npl"));
    Database db = Database::create(plan);
    db.createTable(TableDef {QStringLiteral("工作表"), {{QStringLiteral("ID"), DbType::Long}},
                             IndexDef {QStringLiteral("ID"), QStringLiteral("ID")}});
    // The cursor seeks through the index named ID, which is why the table is created with one.
    TableCursor works(db, QStringLiteral("工作表"), QStringLiteral("ID"));
    const QString missing = pathOf(QStringLiteral("missing.npl"));
    // Each case holds an action that must fail and the number, message and start of the detail
    // expected from it. The last one seeks 7 in a table without rows, so deleteRow() has no
    // current row to work on.
    const struct
    {
        const char *what;
        std::function<void()> fail;
        int number;
        QString message;
        QString detail; // how the detail begins; none when empty
    } cases[] = {
        {"a missing file", [&] { Database::open(missing); }, DbError::CannotOpen,
         QStringLiteral("没有成功的打开文件:") + missing, QStringLiteral("找不到 ") + missing},
        {"no database", [&] { Database::open(text); }, DbError::UnrecognizedFormat,
         QStringLiteral("没有成功的打开文件:") + text, text + QStringLiteral(" 不是数据库文件")},
        {"a database there", [&] { Database::create(plan); }, DbError::DatabaseExists,
         QStringLiteral("数据库已经存在：") + plan, QString()},
        // What maps onto no cause the user could act on keeps the engine's words, in brackets.
        {"no such table", [&] { db.execute(QStringLiteral("DELETE FROM 没有的表")); }, DbError::EngineFailure,
         QStringLiteral("数据库操作失败。"), plan + QStringLiteral(" 读写失败（no such table: 没有的表）")},
        {"no such column", [&] { db.execute(QStringLiteral("INSERT INTO 工作表 (没有的列) VALUES (1)")); },
         DbError::UnknownField, QStringLiteral("数据库操作失败。"),
         plan + QStringLiteral(" 读写失败（table 工作表 has no column named 没有的列）")},
        {"no row found", [&] { works.seek(SqlValue(7)); works.deleteRow(); }, DbError::EngineFailure,
         QStringLiteral("无当前记录。"), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.fail();
            // Reached when the action raised nothing; the test then goes on with the next case.
            ADD_FAILURE() << "nothing failed";
        } catch (const DbError &e) {
            EXPECT_EQ(e.number(), c.number);
            const QString description = e.description();
            // The first line is the message, and all that follows is the detail.
            EXPECT_EQ(description.section(u'\n', 0, 0), c.message) << description.toStdString();
            EXPECT_EQ(description.section(u'\n', 1), c.detail.isEmpty() ? QString() : DbError::detailOf(e));
            // For an error without a detail, detailOf() gives the whole description instead, so
            // its result is not empty there either.
            EXPECT_TRUE(DbError::detailOf(e).startsWith(c.detail.isEmpty() ? description : c.detail))
                << description.toStdString();
        }
    }
}

TEST_F(DatabaseTest, NamesCompareWithoutCaseAndRowsComeInInsertionOrder)
{
    Database db = Database::create(pathOf(QStringLiteral("a.db")));
    db.createTable(TableDef {QStringLiteral("工作表"), {{QStringLiteral("ID"), DbType::Long}, {QStringLiteral("WBS"), DbType::Text, 255, true}}});
    // Neither rising nor falling, so the order read back can't be the result of sorting by ID. The
    // column names are written in lower case here, unlike in the table definition.
    for (int id : {30, 10, 20})
        db.execute(QStringLiteral("insert into 工作表 (id, wbs) values (?, ?)"), {id, QStringLiteral("00%1").arg(id)});

    Recordset rows = db.openRecordset(QStringLiteral("SELECT * FROM 工作表"));
    QList<int> ids;
    while (rows.next())
        ids << rows.value(QStringLiteral("id")).toInt();
    EXPECT_EQ(ids, QList<int>({30, 10, 20}));
    EXPECT_TRUE(db.hasField(QStringLiteral("工作表"), QStringLiteral("wbs")));
}

TEST_F(DatabaseTest, ValuesAreBoundSoQuotesAndNullsStayWhatTheyAre)
{
    Database db = Database::create(pathOf(QStringLiteral("a.db")));
    db.createTable(TableDef {QStringLiteral("t"), {{QStringLiteral("s"), DbType::Text, 20, true}, {QStringLiteral("n"), DbType::Long}}});
    // Pasted into the statement, this text would close the quotes and empty the table; bound as a
    // value it comes back character for character.
    const QString tricky = QStringLiteral("it's'); delete from t; --");
    // An empty QVariant is stored as null.
    db.execute(QStringLiteral("INSERT INTO t (s, n) VALUES (?, ?)"), {tricky, QVariant()});

    Recordset rows = db.openRecordset(QStringLiteral("SELECT s, n FROM t"));
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(QStringLiteral("S")).toString(), tricky);
    EXPECT_TRUE(rows.value(QStringLiteral("n")).isNull());
    // A name that is not among the result's columns reads as null and raises no error.
    EXPECT_TRUE(rows.value(QStringLiteral("no_such")).isNull());
}

TEST_F(DatabaseTest, AnInsertNamingAnUnknownColumnFailsWithItsOwnNumber)
{
    Database db = Database::create(pathOf(QStringLiteral("a.db")));
    db.createTable(TableDef {QStringLiteral("虚工作"), {{QStringLiteral("E"), DbType::Long}}});
    // The column E exists, so REL alone causes the failure. It has a number of its own, while a
    // missing table gives the general EngineFailure.
    EXPECT_EQ(errorNumberOf([&] { db.execute(QStringLiteral("INSERT INTO 虚工作 (E, REL) VALUES (?, ?)"), {1, QString()}); }),
              DbError::UnknownField);
}

TEST_F(DatabaseTest, ATransactionNotCommittedLeavesTheTableAsItWas)
{
    Database db = Database::create(pathOf(QStringLiteral("a.db")));
    // The false at the end makes the column refuse empty text, on which the third insert below
    // relies.
    db.createTable(TableDef {QStringLiteral("t"), {{QStringLiteral("s"), DbType::Text, 20, false}}});
    // Written before the transaction begins, so undoing that leaves this row in place.
    db.execute(QStringLiteral("INSERT INTO t (s) VALUES (?)"), {QStringLiteral("old")});
    try {
        // Lives inside the try block: when the refused insert throws, it is destroyed without a
        // commit, and that takes back both the deletion and the row "new".
        Transaction transaction(db);
        db.execute(QStringLiteral("DELETE FROM t"));
        db.execute(QStringLiteral("INSERT INTO t (s) VALUES (?)"), {QStringLiteral("new")});
        db.execute(QStringLiteral("INSERT INTO t (s) VALUES (?)"), {QStringLiteral("")}); // refused: no empty text
        transaction.commit();
        FAIL() << "the empty text was taken";
    } catch (const DbError &) {
    }
    Recordset rows = db.openRecordset(QStringLiteral("SELECT s FROM t"));
    QStringList kept;
    while (rows.next())
        kept << rows.value(0).toString();
    // Finding "new" here, or no row at all, would mean that part of the transaction had stayed.
    EXPECT_EQ(kept, QStringList {QStringLiteral("old")});
}

} // namespace
} // namespace varo
