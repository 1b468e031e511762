#include "db/database.h"
#include "db/tablecursor.h"
#include "store/planfilecheck.h"
#include "store/planschema.h"
#include "store/unreadworkcolumns.h"
#include "store/workcolumns.h"
#include "store/workrecords.h"
#include "storeplan.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varo {
namespace {

// A plan file of the three-level plan, as a save writes its works, with a
// column another program added to the works table.
class UnreadWorkColumnsTest : public ::testing::Test
{
protected:
    UnreadWorkColumnsTest()
    {
        CreateProjectDatabase(path);
        Database db = Database::open(path);
        db.execute(QStringLiteral("ALTER TABLE 工作表 ADD COLUMN 监理意见 TEXT"));
        TableCursor works(db, QStringLiteral("工作表"), QStringLiteral("ID"));
        SaveTaskRecords(works, *threeLevelPlan());
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.npl"));
};

// The columns a save writes nothing to are kept, with the work's id, for
// the rows holding other than a new row does there: Null, or 0 where the
// column's default is 0. Columns a save writes, and rows that load as no
// work (kept whole apart), are not among them.
TEST_F(UnreadWorkColumnsTest, TheRowsHoldingOtherThanANewRowInAColumnASaveLeavesAreKept)
{
    const struct
    {
        const char *what;
        QString change;
        QString column;   // the column that holds it, empty when no row is kept
        QString heldText; // the value kept there, quoted as SQL quotes it
    } cases[] = {
        {"nothing but what a save writes", QString(), QString(), QString()},
        {"an empty text where a new row holds Null", QStringLiteral("UPDATE 工作表 SET 分部 = '' WHERE ID = 20"),
         QStringLiteral("分部"), QStringLiteral("''")},
        {"a text", QStringLiteral("UPDATE 工作表 SET 楼层 = '三层' WHERE ID = 20"), QStringLiteral("楼层"),
         QStringLiteral("'三层'")},
        {"a BLOB", QStringLiteral("UPDATE 工作表 SET 分部 = x'00ff' WHERE ID = 20"), QStringLiteral("分部"),
         QStringLiteral("X'00FF'")},
        {"0 where a new row holds Null", QStringLiteral("UPDATE 工作表 SET left = 0 WHERE ID = 20"),
         QStringLiteral("left"), QStringLiteral("0")},
        {"a real 0 where a new row holds 0", QStringLiteral("UPDATE 工作表 SET minTime = 0.0, Tag = 0 WHERE ID = 20"),
         QString(), QString()},
        {"Null where a new row holds 0", QStringLiteral("UPDATE 工作表 SET minTime = NULL WHERE ID = 20"),
         QStringLiteral("minTime"), QStringLiteral("NULL")},
        {"a number other than 0", QStringLiteral("UPDATE 工作表 SET Tag = 3 WHERE ID = 20"), QStringLiteral("Tag"),
         QStringLiteral("3")},
        {"a text where a new row holds 0", QStringLiteral("UPDATE 工作表 SET minTime = 'x' WHERE ID = 20"),
         QStringLiteral("minTime"), QStringLiteral("'x'")},
        {"a column another program added", QStringLiteral("UPDATE 工作表 SET 监理意见 = '合格' WHERE ID = 20"),
         QStringLiteral("监理意见"), QStringLiteral("'合格'")},
        {"a column a save writes", QStringLiteral("UPDATE 工作表 SET BreakInfo = '另写' WHERE ID = 20"), QString(),
         QString()},
        {"a row cut to the clipboard",
         QStringLiteral("INSERT INTO 工作表 (ID, WBS, 分部) VALUES (20, 'cut.001', '剪下')"), QString(), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString copy = dir.filePath(QStringLiteral("case.npl"));
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(path, copy));
        Database db = Database::open(copy);
        if (!c.change.isEmpty())
            db.execute(c.change);
        PlanFileCheck check;
        const WorkRows rows = WorkRows::read(db, WorkRows::Levels::FromCode, WorkRows::Ids::All, &check,
                                             UnreadWorkColumns::Values::Kept);
        const UnreadWorkColumns *unread = rows.unreadColumns();
        ASSERT_TRUE(unread);
        const QStringList &columns = unread->keptColumns();
        ASSERT_EQ(columns.value(0), QStringLiteral("ID"));
        for (const char *column : {"left", "minTime", "Tag", "分部", "楼层", "监理意见"})
            EXPECT_TRUE(columns.contains(QString::fromUtf8(column))) << column;
        for (const QString &written : workColumnNames())
            EXPECT_FALSE(columns.mid(1).contains(written, Qt::CaseInsensitive)) << written.toStdString();
        if (c.column.isEmpty()) {
            EXPECT_TRUE(unread->keptRows().empty());
            continue;
        }
        ASSERT_EQ(unread->keptRows().size(), 1u);
        const QVariantList &kept = unread->keptRows().front();
        EXPECT_EQ(kept.value(0).toInt(), 20);
        Recordset quoted = db.openRecordset(QStringLiteral("SELECT quote(?)"), {kept.value(columns.indexOf(c.column))});
        ASSERT_TRUE(quoted.next());
        EXPECT_EQ(quoted.value(0).toString(), c.heldText);
    }
}

} // namespace
} // namespace varo
