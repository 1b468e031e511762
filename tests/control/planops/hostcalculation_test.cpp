/*
 * Tests the two calls that bring a plan up to date after a host has changed works or the calendar
 * directly. RecalculateAndSaveEveryWork runs the network again and writes every row, while
 * UpdateDrawingTimes only shifts the drawing times. The fixture records the document's signals, so
 * the tests also fix what the views are told and in which order.
 */
#include "worksreport.h"
#include "opsplan.h"
#include "planopsexpect.h"

#include "planops/hostcalculation.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace varo {
namespace {

// 10 -> 20 and a lone 30, a day each, calculated and saved; what the views
// hear from the document afterwards is kept.
class HostCalculationTest : public OpsPlan
{
protected:
    HostCalculationTest()
    {
        build({{10, 0}, {20, 0}, {30, 0}});
        link(10, 20);
        save();
        // Calculation and clearing come before the connections, so that heard starts empty.
        state.CalcKeyPath(true);
        state.changes().clear();
        QObject::connect(&state, &PlanDocument::worksChanged, [this](const QList<int32_t> &ids, bool all) {
            heard << worksReport(ids, all);
        });
        QObject::connect(&state, &PlanDocument::structureChanged, [this] { heard << u"structure"_qs; });
        QObject::connect(&state, &PlanDocument::timesChanged, [this] { heard << u"times"_qs; });
    }

    QStringList heard;
};

TEST_F(HostCalculationTest, RecalculatingWritesEveryWorkAlsoWhatAHostChangedDirectly)
{
    // A longer 30 keeps its times when 10 grows.
    at(30)->PlanTime = 5;
    state.CalcKeyPath(true);
    state.changes().clear();
    heard.clear();
    at(10)->PlanTime = 3;
    at(30)->Name = u"改名"_qs;

    EXPECT_TRUE(RecalculateAndSaveEveryWork(state));

    // 30 lasts 5 and sets the end. 10 and 20 together take 3 + 1 = 4, so both have 1 to spare: TES
    // 0 and 3, TLS 1 and 4.
    EXPECT_EQ(tableRows(u"ID, Name, PlanTime, TES, TLS"_qs, u"ID"_qs),
              lines({"10 工作 10 3 0 1", "20 工作 20 1 3 4", "30 改名 5 0 0"}));
    EXPECT_EQ(heard, (QStringList {u"works all"_qs, u"structure"_qs, u"times"_qs}));
}

TEST_F(HostCalculationTest, ARestDayMovesTheDrawingTimesOfTheWorksOnAndAfterIt)
{
    const double end = state.Project->endDate;
    state.Calendar->AddRestDay(state.Project->StartDate + 1); // the day of work 20

    UpdateDrawingTimes(state);

    EXPECT_EQ(at(10)->drwES, 0);
    EXPECT_EQ(at(10)->drwEF, 1);
    // The rest day takes day 1, so the day of 20 moves from 1 to 2.
    EXPECT_EQ(at(20)->drwES, 2);
    EXPECT_EQ(at(20)->drwEF, 3);
    EXPECT_EQ(at(20)->TES, 1) << "the network is not calculated again";
    EXPECT_EQ(state.Project->endDate, end + 1);
    EXPECT_EQ(at(30)->drwLF, 3) << "30 may finish as late as 20";
    EXPECT_EQ(heard, (QStringList {u"works 20 30"_qs, u"times"_qs}));
    EXPECT_TRUE(state.changes().contains(20));
    EXPECT_FALSE(state.changes().contains(10));
}

} // namespace
} // namespace varo
