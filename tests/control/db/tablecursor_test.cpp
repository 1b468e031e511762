/*
 * Exercises a TableCursor on a table in a temporary database. The tests write and delete through
 * the cursor, or insert by SQL behind it, and then read the table with a separate recordset, so
 * they compare what the database holds and not what the cursor remembers. deleteRow works on the
 * row the last seek found, so a seek has to come before it.
 */
#include "db/database.h"
#include "db/dberror.h"
#include "db/tablecursor.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varo {
namespace {

class TableCursorTest : public ::testing::Test
{
protected:
    TableCursorTest()
    {
        db.createTable(TableDef {QStringLiteral("工作表"),
                                 {{QStringLiteral("ID"), DbType::Long}, {QStringLiteral("Name"), DbType::Text, 180, true}},
                                 IndexDef {QStringLiteral("ID"), QStringLiteral("ID")}});
        cursor = std::make_unique<TableCursor>(db, QStringLiteral("工作表"), QStringLiteral("ID"));
    }

    QStringList rows()
    {
        QStringList result;
        // Without an ORDER BY the rows come as SQLite scans them, here in the order they were
        // inserted, and the expected lists are written in that order.
        Recordset all = db.openRecordset(QStringLiteral("SELECT ID, Name FROM 工作表"));
        while (all.next())
            result << all.value(0).toString() + u'=' + all.value(1).toString();
        return result;
    }

    void write(int id, const QString &name)
    {
        // The table declares Name, so the lower-case spelling also checks that columns match
        // whatever their case.
        static const QStringList columns {QStringLiteral("ID"), QStringLiteral("name")};
        const SqlValue values[] = {int64_t(id), name};
        // The key goes in twice, as the row to look for and as the value of ID, so that a newly
        // added row carries its key.
        cursor->writeRow(int64_t(id), columns, values);
    }

    QTemporaryDir dir;
    // Declared after dir and before cursor: members are destroyed in reverse, so the cursor goes
    // first and the folder last.
    Database db = Database::create(dir.filePath(QStringLiteral("w.db")));
    std::unique_ptr<TableCursor> cursor;
};

TEST_F(TableCursorTest, SeekFindsTheRowOfAKeyOrReportsNoMatch)
{
    cursor->seek(int64_t(10));
    EXPECT_TRUE(cursor->noMatch());
    write(10, QStringLiteral("a"));
    write(20, QStringLiteral("b"));
    // Key 10 exists by now, so its row is changed in place and no third row appears.
    write(10, QStringLiteral("a2"));
    EXPECT_EQ(rows(), QStringList({QStringLiteral("10=a2"), QStringLiteral("20=b")}));

    cursor->seek(int64_t(20));
    ASSERT_FALSE(cursor->noMatch());
    cursor->deleteRow();
    cursor->seek(int64_t(20));
    EXPECT_TRUE(cursor->noMatch());
    EXPECT_EQ(rows(), QStringList {QStringLiteral("10=a2")});
}

TEST_F(TableCursorTest, AKeyStoredTwiceIsFoundAtItsFirstRow)
{
    db.execute(QStringLiteral("INSERT INTO 工作表 (ID, Name) VALUES (5, 'first'), (5, 'second')"));
    write(5, QStringLiteral("changed"));
    EXPECT_EQ(rows(), QStringList({QStringLiteral("5=changed"), QStringLiteral("5=second")}));
}

TEST_F(TableCursorTest, AColumnTheTableLacksFailsTheUpdateAndChangesNothing)
{
    write(1, QStringLiteral("kept"));
    const QStringList columns {QStringLiteral("Name"), QStringLiteral("NoSuchColumn")};
    const SqlValue values[] = {QStringLiteral("lost"), int64_t(3)};
    // Name is a good column and comes first, yet "lost" must not be stored once NoSuchColumn
    // fails.
    EXPECT_THROW(cursor->writeRow(int64_t(1), columns, values), DbError);
    EXPECT_EQ(rows(), QStringList {QStringLiteral("1=kept")});
    cursor->seek(int64_t(99));
    EXPECT_THROW(cursor->deleteRow(), DbError);
}

} // namespace
} // namespace varo
