/*
 * Checks the life of a control's working database: where it is created and under what name, how it
 * is set up, and when its file goes away. The tests call CreateWorkingDatabase with one fixed
 * start time, then look at the result through the state's live database, its works cursor and the
 * file system. Sharing that time lets two controls, or two starts of one control, compete for the
 * same name.
 */
#include "base/dayserial.h"
#include "db/database.h"
#include "db/tablecursor.h"
#include "state/controlstate.h"
#include "store/liveplanfile.h"
#include "store/planschema.h"
#include "store/workingdatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace varo {
namespace {

const QDateTime started(QDate(2026, 12, 13), QTime(9, 18, 39));

TEST(WorkingDatabase, IsNamedFromTheStartInAPrivateFolderAndStartsEmpty)
{
    ControlState state;
    CreateWorkingDatabase(state, started);

    const QFileInfo file(state.WorkingDatabasePath());
    // The name is the start time as two-digit year, month, day, hour, minute and second.
    EXPECT_EQ(file.fileName(), QStringLiteral("261213091839.mdb"));
    EXPECT_TRUE(file.exists());
    // In Qt's permission flags 0x0070 holds the group bits and 0x0007 those of others, so the
    // owner's own rights are not tested.
    EXPECT_EQ(QFileInfo(file.path()).permissions() & 0x0077, 0) << "group and others reach the folder";
    // Canonical paths resolve symbolic links, so a temporary folder reached through a link still
    // compares as the same folder.
    EXPECT_NE(QDir(file.path()).canonicalPath(), QDir(QDir::tempPath()).canonicalPath());
    for (const QString &table : {QStringLiteral("工作表"), QStringLiteral("直线集"), QStringLiteral("节点表"),
                                 QStringLiteral("虚工作"), QStringLiteral("文字标注"), QStringLiteral("图形打印")})
        EXPECT_TRUE(state.liveDatabase().tableNames().contains(table)) << table.toStdString();
    state.worksCursor().seek(1);
    EXPECT_TRUE(state.worksCursor().noMatch());
    // Only the day is kept as the project's start; the 9:18:39 is dropped.
    EXPECT_EQ(state.Project->StartDate, vb::toSerial(QDate(2026, 12, 13)));
    EXPECT_EQ(state.FormatString, QString::fromUtf16(DefaultFormatString));
}

// Its journal stays in memory, also once a plan file was live in its place.
TEST(WorkingDatabase, KeepsItsSetUpWhenItIsLiveAgain)
{
    ControlState state;
    CreateWorkingDatabase(state, started);
    // Asks whichever database is live at the moment of the call, so the same lambda serves before,
    // during and after the switch.
    auto journal = [&] {
        Recordset mode = state.liveDatabase().openRecordset(QStringLiteral("PRAGMA journal_mode"));
        return mode.next() ? mode.value(0).toString() : QString();
    };
    EXPECT_EQ(journal(), QStringLiteral("memory"));
    const QString other = QDir(state.privateFolder()).filePath(QStringLiteral("other.npl"));
    {
        // The block closes this connection before the file is opened again as the live plan.
        Database plan = Database::create(other);
        PlanSchema::createTables(plan);
    }
    {
        // The plan file is live only while this object exists. Its journal mode is SQLite's
        // default, delete, which shows that the memory setting belongs to the working database
        // alone.
        LivePlanFile live(state, std::make_unique<Database>(Database::open(other)));
        EXPECT_EQ(journal(), QStringLiteral("delete"));
    }
    EXPECT_EQ(state.liveDatabase().path(), state.WorkingDatabasePath());
    EXPECT_EQ(journal(), QStringLiteral("memory"));
}

// Two controls started in the same second keep apart, and one going away
// takes only its own file.
TEST(WorkingDatabase, TwoControlsStartedInTheSameSecondNeverShareAFile)
{
    ControlState first;
    CreateWorkingDatabase(first, started);
    first.liveDatabase().execute(QStringLiteral("INSERT INTO 工作表 (ID, WBS) VALUES (1, '001')"));
    QString secondPath;
    {
        // The block ends the second control's life, which must happen before the check that its
        // file is gone.
        ControlState second;
        CreateWorkingDatabase(second, started);
        secondPath = second.WorkingDatabasePath();
        EXPECT_NE(secondPath, first.WorkingDatabasePath());
        Recordset rows = second.liveDatabase().openRecordset(QStringLiteral("SELECT count(*) FROM 工作表"));
        rows.next();
        EXPECT_EQ(rows.value(0).toInt(), 0);
    }
    EXPECT_FALSE(QFile::exists(secondPath));
    first.worksCursor().seek(1);
    EXPECT_FALSE(first.worksCursor().noMatch());
}

TEST(WorkingDatabase, ARestartOfTheSameControlBeginsWithEmptyTables)
{
    ControlState state;
    CreateWorkingDatabase(state, started);
    state.liveDatabase().execute(QStringLiteral("INSERT INTO 节点表 (N) VALUES (4)"));
    // The row added above must not survive this second call on the same state with the same start
    // time.
    CreateWorkingDatabase(state, started);
    Recordset rows = state.liveDatabase().openRecordset(QStringLiteral("SELECT count(*) FROM 节点表"));
    rows.next();
    EXPECT_EQ(rows.value(0).toInt(), 0);
}

} // namespace
} // namespace varo
