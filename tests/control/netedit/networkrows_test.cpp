/*
 * Opens and closes rows of the network by shifting the row numbers of what is drawn there. The
 * fixture puts works into a plan and nodes, dummy works, pictures and texts into a view; a test
 * then sets the current row and calls the deletion or insertion, and reads the row numbers back.
 * Both commands depend on no other operation being under way, while OpenNetworkRow takes its row
 * as an argument and does not ask.
 */
#include "netedit/networkrows.h"

#include "planbuilder.h"
#include "scriptedprompt.h"
#include "views/cdwlt.h"

#include <gtest/gtest.h>

namespace varo {
namespace {

struct RowsFixture
{
    // Both commands refuse to run during another operation, so the view starts idle.
    RowsFixture()
    {
        view.NowWork = 空类型;
    }
    CTaskPtr work(int32_t id, int32_t row, int32_t parent = 0)
    {
        const CTaskPtr made = plan.work(id, parent);
        made->drawY = row;
        return made;
    }
    void node(int32_t n, int32_t row)
    {
        auto made = std::make_shared<CNode>();
        made->n = n;
        made->Ny = row;
        QString key;
        view.dNodes->AddEx(made, key);
    }
    int32_t nodeRow(int32_t n) const { return view.dNodes->Item(QString::number(n))->Ny; }

    PlanBuilder plan;
    CDWLT view;
};

TEST(NetworkRows, DeletionClosesTheEmptyRunBelowTheLastOccupiedRow)
{
    struct Case
    {
        // Rows of work 1, node 1 and the first dummy work, in that order; after lists them the
        // same way.
        QList<int32_t> rows;
        int32_t nowRow;
        RowDeletion result;
        QList<int32_t> after;
        bool message;
    };
    // With rows 1, 2 and 5 taken, rows 3 and 4 are the empty run and what was on 5 moves up to 3,
    // whether the current row is the empty 3 or the occupied 2.
    const QList<Case> cases{
        {{1, 2, 5}, 3, RowDeletion::Closed, {1, 2, 3}, false},
        {{1, 2, 5}, 2, RowDeletion::Closed, {1, 2, 3}, false},
        {{1, 2, 3}, 2, RowDeletion::NoEmptyRow, {1, 2, 3}, true},
        {{1, 2, 3}, 4, RowDeletion::NothingBelow, {1, 2, 3}, false},
        {{1, 2, 5}, 0, RowDeletion::NotTried, {1, 2, 5}, false},
    };
    for (const Case &c : cases) {
        RowsFixture f;
        f.work(1, c.rows[0]);
        f.node(1, c.rows[1]);
        f.view.dFws->Add(2, 1, c.rows[2], 0, QString());
        f.view.dFws->Add(3, 2, 9, 0, QString(), 1); // vertical: neither occupies nor moves
        f.view.NowRow = c.nowRow;
        ScriptedPrompt prompt;
        EXPECT_EQ(DwltRowDel(f.plan.all, f.view), c.result) << "now row " << c.nowRow;
        EXPECT_EQ((QList<int32_t>{f.plan.at(1)->drawY, f.nodeRow(1), f.view.dFws->Item(1)->Y}), c.after);
        // If the vertical dummy on row 9 counted as occupying, rows 1 to 3 would have an empty run
        // below them and two of the cases would close it.
        EXPECT_EQ(f.view.dFws->Item(2)->Y, 9);
        EXPECT_EQ(prompt.texts(), c.message ? QStringList{QStringLiteral("没有可删除的行！")} : QStringList());
    }
}

TEST(NetworkRows, NoDeletionWhileAnOperationRuns)
{
    RowsFixture f;
    // Rows 2 to 4 are empty, so the running operation is what prevents a deletion here.
    f.work(1, 5);
    f.view.NowRow = 2;
    f.view.NowWork = 增加工作;
    EXPECT_EQ(DwltRowDel(f.plan.all, f.view), RowDeletion::NotTried);
    EXPECT_EQ(f.plan.at(1)->drawY, 5);
}

TEST(NetworkRows, InsertionMovesWhatLiesBelowButTextsAndSummariesOfDrawnWorks)
{
    RowsFixture f;
    f.work(1, 2);
    f.work(2, 4);
    const CTaskPtr summary = f.work(3, 5);
    f.work(4, 6, 3)->drawNum = 1;
    f.node(1, 4);
    f.view.dFws->Add(2, 1, 3, 0, QString(), 1);
    f.view.DPICS->AddEx(std::make_shared<CPic>());
    // Picture and text share the height 3.5, which shows that the kind of object decides and not
    // its place.
    f.view.DPICS->Item(1)->Ptop = 3.5f;
    f.view.DTXTS->Add(QStringLiteral("注"), 0, 3.5f, 10, 10, 0, QString(), 9);
    // Row 2 itself stays; the new row opens beneath it, so things on row 3 and lower move by one.
    f.view.NowRow = 2;

    EXPECT_TRUE(DWltRowAdd(f.plan.all, f.view));
    EXPECT_EQ(f.plan.at(1)->drawY, 2);
    EXPECT_EQ(f.plan.at(2)->drawY, 5);
    EXPECT_EQ(summary->drawY, 5) << "a summary whose first child is drawn keeps its row";
    EXPECT_EQ(f.plan.at(4)->drawY, 7);
    EXPECT_EQ(f.nodeRow(1), 5);
    EXPECT_EQ(f.view.dFws->Item(1)->Y, 4) << "vertical dummy works move too";
    EXPECT_EQ(f.view.DPICS->Item(1)->Ptop, 4.5f);
    EXPECT_EQ(f.view.DTXTS->Item(1)->Mtop, 3.5f);

    f.view.NowWork = 增加工作;
    EXPECT_FALSE(DWltRowAdd(f.plan.all, f.view)) << "the command waits for the operation to end";
    OpenNetworkRow(f.plan.all, f.view, 2);
    EXPECT_EQ(f.plan.at(2)->drawY, 6) << "the routine itself opens the row whatever runs";
}

} // namespace
} // namespace varo
