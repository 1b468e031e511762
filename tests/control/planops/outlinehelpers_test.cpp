/*
 * Checks percent roll-up, the recoding of WBS subtrees, and the expanding and collapsing of
 * summary rows. A test builds a small plan from id pairs, runs the operation and compares the
 * works in memory, and where it matters the works table, with literals; the table holds the plan
 * only after save(). Refused calls are checked by their error number and against a state taken
 * beforehand. The change report is shared state that takeReport() reads and empties, so tests that
 * look at it first take away what building the plan left there.
 */
#include "base/dayserial.h"
#include "model/drawingtimes.h"
#include "opsplan.h"
#include "pinnedclock.h"
#include "planops/outlinehelpers.h"
#include "store/shownworks.h"
#include "vberrortesting.h"

#include <QDate>
#include <QSet>
#include <gtest/gtest.h>

namespace varo {
namespace {

class OutlineHelpersTest : public OpsPlan
{
protected:
    QStringList drawNumsInTable() { return tableRows(u"ID, DrawNum"_qs, u"WBS"_qs); }
};

TEST_F(OutlineHelpersTest, ProgressRollsUpWeightedByDurationThroughEveryAncestor)
{
    const struct
    {
        // Durations are the weights: (10 * 100 + 30 * 0) / 40 gives 25, and 150 / 4.5 gives 33.33,
        // rounded to two decimals. Durations below one still count. With a total duration of 0
        // there is nothing to divide by, and the summaries keep the 7 they had.
        std::vector<std::pair<float, float>> children; // duration, percent
        float percent;
        bool changed;
    } cases[] = {
        {{{10, 100}, {30, 0}}, 25, true},
        {{{1.5f, 100}, {1.5f, 0}, {1.5f, 0}}, 33.33f, true},
        {{{0.25f, 100}, {0.25f, 100}}, 100, true},
        {{{0, 100}, {0, 50}}, 7, false},
    };
    for (const auto &c : cases) {
        // Emptying the list is enough between these cases, since none of them saves to the table.
        state.Tasks->Destroy();
        build({{10, 0}, {20, 10}});
        at(10)->PlanTime = 40;
        at(10)->percent1 = 7;
        at(20)->PlanTime = 40;
        at(20)->percent1 = 7;
        int32_t id = 100;
        for (auto [days, percent] : c.children) {
            build({{id, 20}});
            at(id)->PlanTime = days;
            at(id)->percent1 = percent;
            ++id;
        }
        // Called on 20 alone, yet 10 has to follow. As 20 is the only child of 10, its own
        // duration cancels out and both end at the same percent.
        RollUpPercent(state, at(20));
        EXPECT_FLOAT_EQ(at(20)->percent1, c.percent);
        EXPECT_FLOAT_EQ(at(10)->percent1, c.changed ? c.percent : 7);
    }
}

// A read's roll-up is reported at once: its marks wait for no later report.
TEST_F(OutlineHelpersTest, RollingUpEveryPercentReportsTheSummariesItSet)
{
    build({{10, 0}, {20, 10}, {30, 0}});
    at(20)->PlanTime = 4;
    at(20)->percent1 = 50;
    // Drops the marks left by building the plan; otherwise the final check could not tell them
    // from marks of the roll-up.
    state.changes().takeReport();
    QList<int32_t> reported;
    QObject::connect(&state, &PlanDocument::worksChanged,
                     [&reported](const QList<int32_t> &ids, bool) { reported = ids; });
    RollUpAllPercents(state);
    EXPECT_FLOAT_EQ(at(10)->percent1, 50);
    // Only 10 has children. 20 and 30 are leaves whose percent is input, not a result, so they are
    // not reported.
    EXPECT_EQ(reported, QList<int32_t> {10});
    EXPECT_TRUE(state.changes().takeReport().empty());
}

// Progress days are those the drawing gives: percent of the calendar
// length, over 100; a finished summary is dated today by the control's
// clock, a dated one kept.
TEST_F(OutlineHelpersTest, RolledUpProgressGivesCalendarDaysAndDates)
{
    const PinnedClock today(QDate(2027, 3, 9));
    const Clock *kept = Clock::install(&today);
    build({{10, 0}, {20, 10}, {30, 10}});
    state.Project->StartDate = vb::toSerial(QDate(2026, 12, 14));
    at(10)->PlanTime = 4;
    at(10)->planS = 2;
    at(20)->PlanTime = 2;
    at(20)->percent1 = 100;
    at(30)->PlanTime = 2;
    at(30)->percent1 = 50;
    RollUpPercent(state, at(10));
    // (2 * 100 + 2 * 50) / 4 is 75.
    EXPECT_FLOAT_EQ(at(10)->percent1, 75);
    EXPECT_FLOAT_EQ(at(10)->waitTime1, state.Project->drawingTimesOf(*at(10)).waitTime1);
    // In integer arithmetic the bound is 28 / 5 + 1 = 6 days. A percent used without the division
    // by 100 would go far beyond it.
    EXPECT_LE(at(10)->waitTime1, 4 * 7 / 5 + 1);
    // The actual start comes from the planned offset: planS is 2, so it is two days after 14
    // December 2026. The actual end stays 0 while the summary is below 100 percent.
    EXPECT_EQ(at(10)->factS, state.Project->StartDate + 2);
    EXPECT_EQ(at(10)->factE, 0);
    at(30)->percent1 = 100;
    RollUpPercent(state, at(10));
    EXPECT_EQ(at(10)->factE, vb::toSerial(QDate(2027, 3, 9)));
    // A serial other than today's, so that a summary dated again would show.
    at(10)->factE = 45000;
    RollUpPercent(state, at(10));
    EXPECT_EQ(at(10)->factE, 45000);
    // The pinned clock is a local of this test, so the earlier one has to be back before it is
    // destroyed. A failed EXPECT does not leave the test, so this line is still reached.
    Clock::install(kept);
}

TEST_F(OutlineHelpersTest, RecodingGivesTheSubtreeANewPrefixAndLevelInMemoryAndTable)
{
    build({{10, 0}, {20, 0}, {30, 20}, {40, 30}});
    save();
    // The prefix 002 is exchanged and the rest of each code kept: 40 goes from 002.001.001 to
    // 001.005.001.001. Levels shift with the root, here from 1 to 2, so 40 goes from 3 to 4.
    RecodeWbsSubtree(state, state, at(20), u"002"_qs, u"001.005"_qs, 2, true);
    EXPECT_EQ(outline(),
              (QStringList{u"10 001 1"_qs, u"20 001.005 2"_qs, u"30 001.005.001 3"_qs, u"40 001.005.001.001 4"_qs}));
    EXPECT_EQ(rows(), outline());
    // With false as the last argument only the memory changes, so the table still has 40 under the
    // code of the call before.
    RecodeWbsSubtree(state, state, at(20), u"001.005"_qs, u"003"_qs, 1, false);
    EXPECT_EQ(outline(), (QStringList{u"10 001 1"_qs, u"20 003 1"_qs, u"30 003.001 2"_qs, u"40 003.001.001 3"_qs}));
    EXPECT_EQ(rows().last(), u"40 001.005.001.001 4"_qs);
}

// A prefix must be a whole leading code: "00" is not the start of "002" here.
TEST_F(OutlineHelpersTest, RecodingUnderAPrefixThatIsNotAWholeCodeChangesNothing)
{
    build({{10, 0}, {20, 0}, {30, 20}});
    save();
    const QStringList before = picture();
    for (const QString &prefix : {u"00"_qs, u"001"_qs, u"002.0"_qs, QString()})
        EXPECT_EQ(errorNumberOf([&] { RecodeWbsSubtree(state, state, at(20), prefix, u"009"_qs, 0, true); }),
                  VbError::InvalidArgument)
            << prefix.toStdString();
    EXPECT_EQ(picture(), before);
}

// Works are taken in turn when one lies in another's subtree or comes
// twice: 30 moves with 20 and then on its own; 10 goes to 003 and back.
TEST_F(OutlineHelpersTest, RecodingSubtreesThatMeetTakesThemInTurn)
{
    build({{10, 0}, {20, 0}, {30, 20}, {40, 30}});
    const std::vector<Recoding> recodings {
        {at(20), u"005"_qs}, {at(30), u"007"_qs}, {at(10), u"003"_qs}, {at(10), u"001"_qs}};
    std::vector<CTask *> recoded;
    RecodeSubtrees(state, recodings, recoded);
    // 40 is carried along twice, to 005.001.001 with 20 and to 007.001 with 30. Levels are left
    // alone here: 30 stays at 2 although its code now has one part.
    EXPECT_EQ(outline(), (QStringList{u"10 001 1"_qs, u"20 005 1"_qs, u"30 007 2"_qs, u"40 007.001 3"_qs}));
    // Compared as sets, so neither order nor repeats count; 10 belongs to it although it ends with
    // the code it began with.
    EXPECT_EQ(QSet<CTask *>(recoded.begin(), recoded.end()),
              (QSet<CTask *>{at(10).get(), at(20).get(), at(30).get(), at(40).get()}));
}

// Every subtree is checked before any code changes.
TEST_F(OutlineHelpersTest, RecodingSubtreesOneOfWhichIsNotUnderItsCodeChangesNothing)
{
    build({{10, 0}, {20, 0}, {30, 20}});
    // Puts 30 outside the code 002 of its parent. The recoding of 10, listed first and valid by
    // itself, must then not happen either.
    at(30)->WBS = u"009.001"_qs;
    const QStringList before = picture();
    std::vector<CTask *> recoded;
    EXPECT_EQ(errorNumberOf([&] {
                  RecodeSubtrees(state, std::vector<Recoding> {{at(10), u"004"_qs}, {at(20), u"005"_qs}}, recoded);
              }),
              VbError::InvalidArgument);
    EXPECT_EQ(picture(), before);
    EXPECT_TRUE(recoded.empty());
}

// A summary at grid row 1; its second child is itself a summary.
class ExpandCollapseTest : public OutlineHelpersTest
{
protected:
    ExpandCollapseTest()
    {
        build({{10, 0}, {20, 10}, {30, 10}, {31, 30}, {32, 30}, {40, 10}, {50, 0}});
        // build() gives each work drawNum 1. Zero hides the nested works, while 10 and 50 on the
        // top level are shown even with 0.
        for (const CTaskPtr &work : *state.Tasks)
            work->drawNum = 0;
        save();
        state.changes().takeReport();
    }

    //! The ids the grid shows, in its order, as the works table gives them.
    QStringList shown()
    {
        const std::vector<QString> ids = ShownWorkIds(state.liveDatabase());
        return QStringList(ids.begin(), ids.end());
    }

    //! Whether the change of the outline was reported, which starts a new report.
    bool outlineReported() { return state.changes().takeReport().structure; }
};

// The grid takes the rows from the report: the operation writes none itself.
TEST_F(ExpandCollapseTest, ExpandingShowsTheDirectChildrenAndCollapsingHidesTheShownSubtree)
{
    // The 1 expands and a 2 collapses; the last number is the row of the first child, so 20, 30
    // and 40 take rows 2, 3 and 4.
    ExpandCollapseSummaryRow(state, at(10), 1, 2);
    EXPECT_EQ(shown(), (QStringList{u"10"_qs, u"20"_qs, u"30"_qs, u"40"_qs, u"50"_qs}));
    EXPECT_EQ((std::vector{at(20)->drawNum, at(30)->drawNum, at(40)->drawNum}), (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(at(30)->HdtRow, 3);
    EXPECT_TRUE(outlineReported());

    ExpandCollapseSummaryRow(state, at(30), 1, 4);
    EXPECT_EQ(shown(), (QStringList{u"10"_qs, u"20"_qs, u"30"_qs, u"31"_qs, u"32"_qs, u"40"_qs, u"50"_qs}));
    // 31 and 32 take rows 4 and 5 while 40 keeps its 4: the operation does not renumber the works
    // below. shown() still lists 40 after 32.
    EXPECT_EQ(drawNumsInTable(),
              (QStringList{u"10 0"_qs, u"20 2"_qs, u"30 3"_qs, u"31 4"_qs, u"32 5"_qs, u"40 4"_qs, u"50 0"_qs}));
    EXPECT_TRUE(outlineReported());

    ExpandCollapseSummaryRow(state, at(10), 2, 2);
    EXPECT_EQ(shown(), (QStringList{u"10"_qs, u"50"_qs}));
    for (int32_t id : {20, 30, 31, 32, 40})
        EXPECT_EQ(at(id)->drawNum, 0) << id;
    EXPECT_EQ(at(30)->HdtRow, -1);
    EXPECT_EQ(drawNumsInTable(),
              (QStringList{u"10 0"_qs, u"20 0"_qs, u"30 0"_qs, u"31 0"_qs, u"32 0"_qs, u"40 0"_qs, u"50 0"_qs}));
    EXPECT_TRUE(outlineReported());
}

TEST_F(ExpandCollapseTest, ToggledByTheUserTheOutlineIsReportedOnceWithItsRowsIn)
{
    state.Project->DwltChange = false;
    state.bnAutoDwlt = false;
    QStringList heard;
    // state outlives the locals the lambda refers to. Declared after heard, this object is
    // destroyed before it and ends the connection.
    const QObject listening;
    QObject::connect(&state, &PlanDocument::structureChanged, &listening, [&] { heard << shown().join(u' '); });
    ToggleSummaryRow(state, state, at(10), 1, 2);
    // The rows are read while the signal is delivered, so they must be in the table by then; a
    // second signal would add a second entry.
    EXPECT_EQ(heard, QStringList {u"10 20 30 40 50"_qs});
    EXPECT_TRUE(state.Project->DwltChange);
    EXPECT_TRUE(state.bnAutoDwlt);
}

TEST_F(ExpandCollapseTest, CollapsingHidesEveryChildWhateverRowItHeld)
{
    // Row 9 does not follow from the row 3 passed below: 20 has to be hidden for being a child,
    // not for its number.
    at(20)->drawNum = 9;
    ExpandCollapseSummaryRow(state, at(10), 2, 3);
    EXPECT_EQ(at(20)->drawNum, 0);
    EXPECT_EQ(shown(), (QStringList{u"10"_qs, u"50"_qs}));
}

TEST_F(ExpandCollapseTest, AChildRowWithoutItsWorkChangesNothing)
{
    // Only the work leaves the list; its row stays in the table. 20 comes before 30, so its
    // drawNum shows whether anything was changed before the gap was found.
    state.Tasks->Remove(u"30"_qs);
    const QStringList before = drawNumsInTable();
    EXPECT_EQ(errorNumberOf([&] { ExpandCollapseSummaryRow(state, at(10), 1, 2); }), VbError::InvalidArgument);
    EXPECT_EQ(drawNumsInTable(), before);
    EXPECT_EQ(at(20)->drawNum, 0);
    EXPECT_FALSE(outlineReported());
}

} // namespace
} // namespace varo
