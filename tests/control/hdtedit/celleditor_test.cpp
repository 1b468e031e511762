/*
 * Drives the cell editor against a full control state and a grid held in memory. A commit sets the
 * grid cell, places the editor and validates a text; the plan changes and reports, and the report
 * makes PlanGrid rebuild its cells from the tasks. The checks then compare the returned text, the
 * task object, the stored row and the rebuilt grid, which have to agree. Grid rows follow plan
 * order: with the six works of the fixture, row 1 is work 10 and row 7 is the blank row.
 */
#include "editplan.h"
#include "base/vbnumbers.h"
#include "db/database.h"
#include "hdtedit/celleditor.h"
#include "hdtedit/celleditorhost.h"
#include "hdtedit/gridselection.h"
#include "model/worktimefields.h"
#include "planops/taskgrid.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace varo {
namespace {

//! A task grid in memory that the refill writes from the plan: id, name, duration, remark, predecessors.
class PlanGrid : public TaskGrid, public CellEditorHost
{
public:
    explicit PlanGrid(ControlState &state) : m_state(state)
    {
        // Filling directly instead of through RefreshGridAndChart leaves refills at 0, so a test
        // can read it as the number of refreshes since setup.
        refill();
        followReports(state, *this);
    }

    int32_t row = 1;
    int32_t col = 2;
    int refills = 0;
    int16_t newWorkKind = 0;

    int32_t TopRow() const override { return m_top; }
    void setTopRow(int32_t r) override { m_top = r; }
    int32_t Rows() const override { return m_rows; }
    // A cell that was not written reads as a null QString, which is how the tests recognise the
    // blank row.
    QString TextMatrix(int32_t r, int32_t c) const override { return m_cells.value({r, c}); }
    void setTextMatrix(int32_t r, int32_t c, const QString &text) override { m_cells[{r, c}] = text; }
    void setRows(int32_t rows) override { m_rows = rows; }
    int32_t Cols() const override { return 10; }
    int32_t ColWidth(int32_t) const override { return 960; }
    int16_t ColAlignment(int32_t) const override { return 9; }
    int32_t RowHeight(int32_t) const override { return 240; }
    void setRowHeight(int32_t, int32_t) override {}
    void setRedraw(bool) override {}

    int32_t gridRow() const override { return row; }
    int32_t gridCol() const override { return col; }
    void setGridCell(int32_t r, int32_t c) override { row = r, col = c; }
    void RefreshGridAndChart()
    {
        ++refills;
        refill();
    }
    int16_t defaultTaskType() const override { return newWorkKind; }
    int32_t chartRows() const override { return m_state.printSet->mHDT->Rows; }

private:
    void refill()
    {
        // Without the clear, cells of works that have left the plan would still be readable after
        // a refill.
        m_cells.clear();
        int32_t r = 0;
        for (const CTaskPtr &w : *m_state.Tasks) {
            ++r;
            m_cells[{r, 1}] = QString::number(w->Id);
            // The indent exists only in the grid, so a test has to trim this cell before comparing
            // it with a typed name.
            m_cells[{r, 2}] = u"   "_qs + w->Name;
            m_cells[{r, 3}] = vb::singleText(w->PlanTime);
            m_cells[{r, 5}] = w->remark;
            m_cells[{r, 6}] = w->join;
        }
        // Row 0 stays unwritten and one blank row follows the works: six works give 8 rows, the
        // last being row 7. The chart's own count, set next, has neither extra and becomes 6.
        m_rows = r + 2;
        m_state.printSet->mHDT->Rows = r;
    }

    ControlState &m_state;
    QHash<QPair<int32_t, int32_t>, QString> m_cells;
    int32_t m_rows = 1;
    int32_t m_top = 1;
};

class CellEditorTest : public EditPlan
{
protected:

    //! Opens the editor on (\a row, \a col) and commits \a text.
    QString edit(int32_t row, int32_t col, const QString &text)
    {
        grid.setGridCell(row, col);
        editor.PlaceCellEditor();
        return editor.Validate(text);
    }

    // The base constructor has already built the plan when these members are initialised, so the
    // first fill sees all six works. The editor takes the grid twice because PlanGrid is both
    // TaskGrid and CellEditorHost, and it must be declared after the grid.
    PlanGrid grid{state};
    CellEditor editor{state, state, grid, grid, flags};
};

TEST_F(CellEditorTest, ANameTypedIntoTheBlankRowCreatesATopLevelWork)
{
    const struct
    {
        int16_t defaultKind;
        int16_t kind;
    } cases[] = {{0, 0}, {2, 里程碑}, {4, 工作计划}};
    // The highest id in the fixture is 60 and each new work is expected ten above the last: 70, 80
    // and 90, typed into blank rows 7, 8 and 9.
    int32_t created = 60;
    for (const auto &c : cases) {
        grid.newWorkKind = c.defaultKind;
        const int32_t blank = state.Tasks->Count() + 1;
        EXPECT_EQ(grid.TextMatrix(blank, 1), QString());
        edit(blank, 2, u"  Dig  "_qs);
        created += 10;
        const CTaskPtr work = at(created);
        ASSERT_TRUE(work);
        EXPECT_EQ(work->Name, u"Dig"_qs);
        EXPECT_EQ(work->kind, c.kind);
        EXPECT_EQ(work->BLevel, 1);
        EXPECT_EQ(work->PlanTime, 1);
        EXPECT_FALSE(storedRow(created).isEmpty());
        EXPECT_EQ(grid.TextMatrix(blank + 1, 1), QString()); // a new blank row follows
    }
    EXPECT_EQ(at(70)->WBS, u"007"_qs);
}

TEST_F(CellEditorTest, InAnEmptyPlanTheFirstWorkIsCoded001)
{
    // The tasks in memory and the rows in the table are separate and both have to go. The refresh
    // then leaves two grid rows, with row 1 as the blank one.
    state.Tasks->Destroy();
    state.liveDatabase().execute(u"DELETE FROM 工作表"_qs);
    grid.RefreshGridAndChart();
    edit(1, 2, u"First"_qs);
    ASSERT_EQ(state.Tasks->Count(), 1);
    EXPECT_EQ(state.Tasks->Item(1)->WBS, u"001"_qs);
}

TEST_F(CellEditorTest, DurationsTurnWorksIntoMilestonesAndBackAndSummariesRefuseThem)
{
    EXPECT_EQ(edit(1, 3, u"0"_qs), u"0"_qs);
    EXPECT_EQ(at(10)->kind, 里程碑);
    // Work 20 follows 10, so a predecessor of no length lets it start on day 0 instead of day 5.
    EXPECT_EQ(at(20)->drwES, 0);
    EXPECT_TRUE(storedRow(10).startsWith(u"0 "_qs));
    edit(1, 3, u"2.5"_qs);
    EXPECT_EQ(at(10)->kind, 0);
    EXPECT_EQ(at(10)->PlanTime, 2.5f);
    at(20)->kind = 摘要工作;
    // The refusal hands back the duration the summary already has, 3, in place of the typed 9.
    EXPECT_EQ(edit(2, 3, u"9"_qs), u"3"_qs);
    EXPECT_EQ(at(20)->PlanTime, 3);
}

// A typed duration is calculated with saving and reported once: the typed
// work and the works whose network times it changed, with their new times.
// The drawing times it moved stay unmarked, or the next save would write the
// row of every later work of a long plan again.
TEST_F(CellEditorTest, ADurationIsReportedOnceAndLeavesNoRowForTheNextSave)
{
    const auto networkTimes = [this](int32_t id) { return worktimefields::valuesOf(*at(id), worktimefields::network); };
    // The times are copied before the edit because the tasks are changed in place.
    std::vector<std::pair<int32_t, decltype(networkTimes(10))>> before;
    for (const CTaskPtr &w : *state.Tasks)
        before.emplace_back(w->Id, networkTimes(w->Id));
    const float drawnStart = at(20)->drwES;
    QList<int32_t> reported;
    bool timesReported = false;
    QObject::connect(&state, &PlanDocument::worksChanged, [&](const QList<int32_t> &ids, bool) { reported << ids; });
    QObject::connect(&state, &PlanDocument::timesChanged, [&] { timesReported = true; });

    edit(1, 3, u"2"_qs);

    EXPECT_EQ(grid.refills, 1);
    EXPECT_TRUE(timesReported);
    QList<int32_t> moved;
    // The typed work is expected even if its own network times stay equal; the others only if
    // theirs changed. The list comes out in plan order, here ascending by id, so the reported ids
    // are sorted to match, and an id reported twice would fail the comparison.
    for (const auto &[id, was] : before)
        if (id == 10 || networkTimes(id) != was)
            moved << id;
    std::sort(reported.begin(), reported.end());
    EXPECT_EQ(reported, moved);
    // The row ends with TES and the predecessor list: work 20 now starts on day 2, right after the
    // shortened work 10.
    EXPECT_TRUE(storedRow(20).endsWith(u" 2 10;"_qs));
    EXPECT_NE(at(20)->drwES, drawnStart);
    EXPECT_TRUE(state.changes().empty());
}

TEST_F(CellEditorTest, ADurationTypedWeighsInItsSummarysProgress)
{
    const int32_t rows = state.Tasks->Count();
    CTask &summary = add(70, 4, rows + 1);
    summary.kind = 摘要工作;
    for (int32_t id : {80, 90}) {
        // With six works before, the summary is in row 7 and ids 80 and 90 give rows 8 and 9,
        // coded 007.001 and 007.002.
        CTask &part = add(id, 2, rows + id / 10 - 6);
        part.BLevel = 2;
        part.WBS = summary.WBS + u".00"_qs + QString::number(id / 10 - 7);
        part.setParent(at(70));
        summary.childTasks->Add(at(id));
    }
    at(80)->percent1 = 100;
    calculate();
    grid.RefreshGridAndChart();
    edit(rows + 3, 3, u"6"_qs);
    EXPECT_EQ(at(90)->PlanTime, 6);
    // Progress is weighted by duration: 2 days at 100 and 6 days at 0 give 200 / 8 = 25. With the
    // earlier 2 days for work 90 it would be 50.
    EXPECT_EQ(summary.percent1, 25);
}

// A duration pasted past the key filter is checked on commit as the work
// dialog checks it: a text out of range or without a number is refused
// with the dialog's message and the work keeps its duration.
TEST_F(CellEditorTest, ADurationOutsideTheWorkDialogsRangeIsRefused)
{
    const QStringList refused{u"-3"_qs, u"1e9"_qs, u"3651"_qs, u"days"_qs};
    for (const QString &text : refused) {
        EXPECT_EQ(edit(1, 3, text), u"5"_qs) << text.toStdString();
        EXPECT_EQ(at(10)->PlanTime, 5);
    }
    // One message per refused text, four in all; 3650 itself is accepted below, so the upper limit
    // is inclusive.
    EXPECT_EQ(prompt.texts(), QStringList(refused.size(), u"持续时间必须是0到3650之间的数字！"_qs));
    EXPECT_EQ(grid.refills, 0);
    EXPECT_TRUE(storedRow(10).startsWith(u"5 "_qs));
    EXPECT_EQ(edit(1, 3, u"3650"_qs), u"3650"_qs);
    EXPECT_EQ(at(10)->PlanTime, 3650);
}

TEST_F(CellEditorTest, AnEmptyNameKeepsTheWorksName)
{
    EXPECT_EQ(edit(1, 2, u"   "_qs), u"Work 10"_qs);
    EXPECT_EQ(at(10)->Name, u"Work 10"_qs);
    EXPECT_EQ(grid.refills, 0);
}

TEST_F(CellEditorTest, TheDurationColumnTakesDigitsAndAPointOnlyAndNothingWithoutAllowEdit)
{
    grid.setGridCell(1, 3);
    editor.PlaceCellEditor();
    for (QChar c : QStringView(u"0123456789.\b"))
        EXPECT_TRUE(editor.acceptsKey(c)) << int(c.unicode());
    for (QChar c : QStringView(u"a-,E "))
        EXPECT_FALSE(editor.acceptsKey(c)) << int(c.unicode());
    grid.setGridCell(1, 5);
    editor.PlaceCellEditor();
    EXPECT_TRUE(editor.acceptsKey(u'a'));
    flags.AllowEdit = false;
    EXPECT_FALSE(editor.acceptsKey(u'1'));
    // With editing off, the typed text comes back unchanged but does not reach the work.
    EXPECT_EQ(edit(1, 5, u"changed"_qs), u"changed"_qs);
    EXPECT_EQ(at(10)->remark, QString());
}

TEST_F(CellEditorTest, EnterMovesFromTheDurationToTheNextNameAndElsewhereRight)
{
    grid.setGridCell(1, 3);
    editor.PlaceCellEditor();
    EXPECT_EQ(editor.enter(u"4"_qs), (std::pair<int32_t, int32_t>{2, 2}));
    grid.setGridCell(2, 2);
    editor.PlaceCellEditor();
    EXPECT_EQ(editor.enter(u"Pour"_qs), (std::pair<int32_t, int32_t>{2, 3}));
    // A new work's name moves on to its own duration, which moves on to the blank row after it.
    const int32_t blank = grid.Rows() - 1;
    // This is row 7. Committing the name creates the work and refills the grid, so the same row
    // then takes the duration and the blank row becomes row 8.
    grid.setGridCell(blank, 2);
    editor.PlaceCellEditor();
    EXPECT_EQ(editor.enter(u"Dig"_qs), (std::pair<int32_t, int32_t>{blank, 3}));
    grid.setGridCell(blank, 3);
    editor.PlaceCellEditor();
    EXPECT_EQ(editor.enter(u"3"_qs), (std::pair<int32_t, int32_t>{blank + 1, 2}));
    EXPECT_EQ(grid.TextMatrix(blank, 2).trimmed(), u"Dig"_qs);
    EXPECT_EQ(grid.TextMatrix(blank, 3), u"3"_qs);
    grid.setGridCell(2, 5);
    editor.PlaceCellEditor();
    EXPECT_EQ(editor.enter(u""_qs), std::nullopt);
}

TEST_F(CellEditorTest, RemarksAndPredecessorsAreStoredAndAnswerForLoops)
{
    edit(1, 5, u"check soil"_qs);
    EXPECT_EQ(at(10)->remark, u"check soil"_qs);
    edit(6, 6, u"10;40SS2"_qs);
    // The stored list is closed with a semicolon the user did not type, and work 10 gains 60 in
    // join1, the list of its successors.
    EXPECT_EQ(at(60)->join, u"10;40SS2;"_qs);
    EXPECT_TRUE(at(10)->join1.contains(u"60"_qs));
    EXPECT_TRUE(storedRow(60).endsWith(u"10;40SS2;"_qs));
    const QStringList before = picture();
    EXPECT_EQ(edit(1, 6, u"20"_qs), QString()); // 20 follows 10: a loop
    EXPECT_EQ(prompt.texts(), QStringList{u"网络有回路！"_qs});
    EXPECT_EQ(edit(1, 6, u"99"_qs), QString());
    EXPECT_EQ(prompt.texts().size(), 2);
    // picture() holds join and the stored rows but not join1, so this covers one side of the
    // relation only.
    EXPECT_EQ(picture(), before);
    edit(6, 6, u""_qs);
    EXPECT_EQ(at(60)->join, QString());
    EXPECT_FALSE(at(10)->join1.contains(u"60"_qs));
}

// Ids that begin other ids ("10" in "100;") name only their own work: a list
// refused for a loop leaves the old predecessors on both sides.
TEST_F(CellEditorTest, ARefusedPredecessorListKeepsTheOldOneWhateverTheIdsLookLike)
{
    add(100, 1, 7).join = u"20;"_qs;
    // Both sides of each relation are written by hand. Removing 10 from this list by its bare
    // digits would also hit the 100 in it.
    at(20)->join1 = u"30;100;"_qs;
    at(10)->join = u"60;"_qs;
    at(60)->join1 = u"10;"_qs;
    grid.RefreshGridAndChart();
    EXPECT_EQ(edit(1, 6, u"40;20"_qs), u"60;"_qs); // 20 follows 10: a loop
    EXPECT_EQ(prompt.texts(), QStringList{u"网络有回路！"_qs});
    EXPECT_EQ(at(10)->join, u"60;"_qs);
    EXPECT_EQ(at(60)->join1, u"10;"_qs);
    // Work 40 alone would be a valid predecessor, but the list is refused as a whole, so 40 must
    // not keep 10 as a successor.
    EXPECT_EQ(at(40)->join1, QString());
    EXPECT_EQ(at(20)->join1, u"30;100;"_qs);
}

TEST_F(CellEditorTest, ADragOverGridRowsSelectsTheCurrentWorkAndItsSiblingsInTheRange)
{
    auto child = std::make_shared<CTask>();
    child->Id = 70;
    child->BLevel = 2;
    child->setParent(at(20));
    state.Tasks->Add(child);
    grid.RefreshGridAndChart(); // row 7: the child
    state.CurrentTask = at(20);
    // The range runs upwards, from row 7 to row 2. The child in row 7 is left out because it has
    // another parent than the current work.
    SelectGridRows(state, state, state, grid, 7, 2);
    QList<int32_t> ids;
    for (const CTaskPtr &w : *view().SelTasks)
        ids << w->Id;
    EXPECT_EQ(ids, (QList<int32_t>{20, 30, 40, 50, 60}));
    state.CurrentTask = nullptr;
    // Row 8 is the blank row, so without a current work the child in row 7 is the only one to
    // pick.
    SelectGridRows(state, state, state, grid, 7, 8);
    EXPECT_EQ(state.CurrentTask, child);
    EXPECT_EQ(view().SelTasks->Count(), 1);
}

} // namespace
} // namespace varo
