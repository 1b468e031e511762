/*
 * Checks which rows of the live works table count as shown, and in what order, against a fresh
 * working database for each test. insertRow writes rows straight into the table, while works go
 * into state.Tasks separately, so a test can make the two disagree.
 */
#include "db/database.h"
#include "model/ctasks.h"
#include "state/controlstate.h"
#include "store/shownworks.h"
#include "store/workingdatabase.h"

#include <gtest/gtest.h>

namespace varo {
namespace {

class ShownWorksTest : public ::testing::Test
{
protected:
    ShownWorksTest() { CreateWorkingDatabase(state, QDateTime(QDate(2026, 12, 16), QTime(9, 0))); }

    Database &live() { return state.liveDatabase(); }

    void insertRow(int id, const QString &wbs, int level, int drawNum)
    {
        live().execute(QStringLiteral("INSERT INTO 工作表 (ID, WBS, BLevel, drawNum) VALUES (?, ?, ?, ?)"),
                       {id, wbs, level, drawNum});
    }

    ControlState state;
};

// A collapsed summary keeps its children at drawNum 0; the top level shows whatever its drawNum.
TEST_F(ShownWorksTest, TheGridShowsTheTopLevelAndTheChildrenOfExpandedSummariesInCodeOrder)
{
    EXPECT_TRUE(ShownWorkIds(live()).empty());
    EXPECT_EQ(HighestWorkId(live()), 0);
    insertRow(7, QStringLiteral("002"), 1, 0);
    insertRow(3, QStringLiteral("001.002"), 2, 3);
    insertRow(9, QStringLiteral("002.001"), 2, 0);
    insertRow(1, QStringLiteral("001"), 1, 1);
    insertRow(2, QStringLiteral("001.001"), 2, 2);
    // Works 1 and 7 are at level 1, so 7 shows even with drawNum 0. Works 2 and 3 show through
    // their drawNum. Work 9, at level 2 with drawNum 0, is left out here but still counts for the
    // highest id below.
    EXPECT_EQ(ShownWorkIds(live()), (std::vector<QString>{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                                          QStringLiteral("7")}));
    EXPECT_EQ(HighestWorkId(live()), 9);
}

// The grid's refill takes the works themselves: a row of the table the plan holds no work for shows nothing.
TEST_F(ShownWorksTest, TheShownWorksAreThePlansWorksOfTheShownRowsInTheirOrder)
{
    for (const int id : {1, 2, 7}) {
        auto work = std::make_shared<CTask>();
        work->Id = id;
        state.Tasks->Add(work);
    }
    insertRow(7, QStringLiteral("002"), 1, 0);
    insertRow(5, QStringLiteral("001.002"), 2, 3);
    insertRow(1, QStringLiteral("001"), 1, 1);
    insertRow(2, QStringLiteral("001.001"), 2, 0);
    std::vector<int32_t> ids;
    for (const CTaskPtr &work : ShownWorks(state))
        ids.push_back(work->Id);
    // Row 5 has a drawNum but no work, and work 2 has drawNum 0 at level 2, which leaves 1 and 7.
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 7}));
}

} // namespace
} // namespace varo
