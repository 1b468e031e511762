#include "base/dayserial.h"
#include "model/drawingtimes.h"
#include "opsplan.h"
#include "pinnedclock.h"
#include "planops/outlinehelpers.h"
#include "planops/taskgrid.h"
#include "vberrortesting.h"

#include <QDate>
#include <QSet>
#include <gtest/gtest.h>

namespace varo {
namespace {

//! A grid of rows of two cells (id, name); row 0 is the header. Column 0 keeps nothing.
class GridDouble : public TaskGrid
{
public:
    int32_t Rows() const override { return int32_t(cells.size()); }
    void setRows(int32_t rows) override
    {
        cells.resize(rows);
        for (QStringList &row : cells)
            row.resize(2);
    }
    int32_t Cols() const override { return 3; }
    int32_t TopRow() const override { return top; }
    void setTopRow(int32_t row) override { top = row; }
    QString TextMatrix(int32_t row, int32_t column) const override
    {
        return column == 0 ? QString() : cells.at(row).at(column - 1);
    }
    void setTextMatrix(int32_t row, int32_t column, const QString &text) override
    {
        if (column > 0)
            cells[row][column - 1] = text;
    }
    int32_t ColWidth(int32_t) const override { return 0; }
    int16_t ColAlignment(int32_t) const override { return 9; }
    int32_t RowHeight(int32_t) const override { return 240; }
    void setRowHeight(int32_t, int32_t) override {}
    void setRedraw(bool) override {}

    //! What the control's refill writes, as far as the grid keeps it.
    void fill(const CTask &work, int32_t row)
    {
        cells[row] = {QString::number(work.Id), QString(4 * (work.BLevel - 1), u' ') + work.Name};
    }

    QStringList ids() const
    {
        QStringList out;
        for (const QStringList &row : cells)
            out << row.at(0);
        return out;
    }

    QList<QStringList> cells;
    int32_t top = 1;
};

class OutlineHelpersTest : public OpsPlan
{
protected:
    QStringList drawNumsInTable() { return tableRows(u"ID, DrawNum"_qs, u"WBS"_qs); }
};

TEST_F(OutlineHelpersTest, ProgressRollsUpWeightedByDurationThroughEveryAncestor)
{
    const struct
    {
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
        RollUpPercent(state, at(20));
        EXPECT_FLOAT_EQ(at(20)->percent1, c.percent);
        EXPECT_FLOAT_EQ(at(10)->percent1, c.changed ? c.percent : 7);
    }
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
    EXPECT_FLOAT_EQ(at(10)->percent1, 75);
    EXPECT_FLOAT_EQ(at(10)->waitTime1, state.Project->drawingTimesOf(*at(10)).waitTime1);
    EXPECT_LE(at(10)->waitTime1, 4 * 7 / 5 + 1);
    EXPECT_EQ(at(10)->factS, state.Project->StartDate + 2);
    EXPECT_EQ(at(10)->factE, 0);
    at(30)->percent1 = 100;
    RollUpPercent(state, at(10));
    EXPECT_EQ(at(10)->factE, vb::toSerial(QDate(2027, 3, 9)));
    at(10)->factE = 45000;
    RollUpPercent(state, at(10));
    EXPECT_EQ(at(10)->factE, 45000);
    Clock::install(kept);
}

TEST_F(OutlineHelpersTest, RecodingGivesTheSubtreeANewPrefixAndLevelInMemoryAndTable)
{
    build({{10, 0}, {20, 0}, {30, 20}, {40, 30}});
    save();
    RecodeWbsSubtree(state, state, at(20), u"002"_qs, u"001.005"_qs, 2, true);
    EXPECT_EQ(outline(),
              (QStringList{u"10 001 1"_qs, u"20 001.005 2"_qs, u"30 001.005.001 3"_qs, u"40 001.005.001.001 4"_qs}));
    EXPECT_EQ(rows(), outline());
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
    EXPECT_EQ(outline(), (QStringList{u"10 001 1"_qs, u"20 005 1"_qs, u"30 007 2"_qs, u"40 007.001 3"_qs}));
    EXPECT_EQ(QSet<CTask *>(recoded.begin(), recoded.end()),
              (QSet<CTask *>{at(10).get(), at(20).get(), at(30).get(), at(40).get()}));
}

// Every subtree is checked before any code changes.
TEST_F(OutlineHelpersTest, RecodingSubtreesOneOfWhichIsNotUnderItsCodeChangesNothing)
{
    build({{10, 0}, {20, 0}, {30, 20}});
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
        for (const CTaskPtr &work : *state.Tasks)
            work->drawNum = 0;
        save();
        grid.cells = {{u"ID"_qs, u"名称"_qs}, {u"10"_qs, u"[＋]工作 10"_qs}, {u"50"_qs, u"   工作 50"_qs}};
    }

    void expandCollapse(const CTaskPtr &summary, uint8_t mode, int32_t &row)
    {
        ExpandCollapseSummaryRow(state, grid, summary, mode, row,
                                 [this](const CTask &work, int32_t shownRow) { grid.fill(work, shownRow); });
    }

    GridDouble grid;
};

TEST_F(ExpandCollapseTest, ExpandingShowsTheDirectChildrenAndCollapsingRemovesTheShownSubtree)
{
    int32_t row = 2;
    expandCollapse(at(10), 1, row);
    EXPECT_EQ(row, 5);
    EXPECT_EQ(grid.ids(), (QStringList{u"ID"_qs, u"10"_qs, u"20"_qs, u"30"_qs, u"40"_qs, u"50"_qs}));
    EXPECT_EQ(grid.TextMatrix(1, 2), u"[－]工作 10"_qs);
    EXPECT_EQ((std::vector{at(20)->drawNum, at(30)->drawNum, at(40)->drawNum}), (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(at(30)->HdtRow, 3);

    int32_t inner = 4;
    expandCollapse(at(30), 1, inner);
    EXPECT_EQ(grid.ids(),
              (QStringList{u"ID"_qs, u"10"_qs, u"20"_qs, u"30"_qs, u"31"_qs, u"32"_qs, u"40"_qs, u"50"_qs}));
    EXPECT_EQ(drawNumsInTable(),
              (QStringList{u"10 0"_qs, u"20 2"_qs, u"30 3"_qs, u"31 4"_qs, u"32 5"_qs, u"40 4"_qs, u"50 0"_qs}));

    grid.top = 3;
    row = 2;
    expandCollapse(at(10), 2, row);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(grid.top, 3);
    EXPECT_EQ(grid.ids(), (QStringList{u"ID"_qs, u"10"_qs, u"50"_qs}));
    EXPECT_EQ(grid.TextMatrix(1, 2), u"[＋]工作 10"_qs);
    for (int32_t id : {20, 30, 31, 32, 40})
        EXPECT_EQ(at(id)->drawNum, 0) << id;
    EXPECT_EQ(at(30)->HdtRow, -1);
    EXPECT_EQ(drawNumsInTable(),
              (QStringList{u"10 0"_qs, u"20 0"_qs, u"30 0"_qs, u"31 0"_qs, u"32 0"_qs, u"40 0"_qs, u"50 0"_qs}));
}

// The user's opening of a summary is one change of the shown outline, told once its rows are in.
TEST_F(ExpandCollapseTest, ToggledByTheUserTheOutlineIsReportedOnceWithItsRowsIn)
{
    state.Project->DwltChange = false;
    state.bnAutoDwlt = false;
    QStringList heard;
    const QObject listening;
    QObject::connect(&state, &PlanDocument::structureChanged, &listening, [&] { heard << grid.ids().join(u' '); });
    ToggleSummaryRow(state, state, grid, at(10), 1, 2,
                     [this](const CTask &work, int32_t shownRow) { grid.fill(work, shownRow); });
    EXPECT_EQ(heard, QStringList {u"ID 10 20 30 40 50"_qs});
    EXPECT_TRUE(state.Project->DwltChange);
    EXPECT_TRUE(state.bnAutoDwlt);
}

TEST_F(ExpandCollapseTest, CollapsingPastTheLastRowClearsTheFirstChildAndStops)
{
    at(20)->drawNum = 9;
    int32_t row = 3;
    expandCollapse(at(10), 2, row);
    EXPECT_EQ(at(20)->drawNum, 0);
    EXPECT_EQ(grid.ids(), (QStringList{u"ID"_qs, u"10"_qs, u"50"_qs}));
}

TEST_F(ExpandCollapseTest, AChildRowWithoutItsWorkChangesNothing)
{
    state.Tasks->Remove(u"30"_qs);
    const QList<QStringList> cells = grid.cells;
    const QStringList before = drawNumsInTable();
    int32_t row = 2;
    EXPECT_EQ(errorNumberOf([&] { expandCollapse(at(10), 1, row); }), VbError::InvalidArgument);
    EXPECT_EQ(grid.cells, cells);
    EXPECT_EQ(drawNumsInTable(), before);
    EXPECT_EQ(row, 2);
}

} // namespace
} // namespace varo
