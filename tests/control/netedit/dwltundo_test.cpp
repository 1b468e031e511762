/*
 * Checks the text records that the network view keeps for undoing edits. A snapshot lists works,
 * dummies and nodes with their rows and restarts the record list, while a duration record is
 * appended behind it. The fixture supplies the two sources the recording functions read: the view,
 * with its nodes, dummies and caught name, and the list of displayed works.
 */
#include "netedit/dwltundo.h"

#include "qstringprinter.h"
#include "views/cdwlt.h"

#include <gtest/gtest.h>

namespace varo {
namespace {

struct UndoFixture
{
    CTaskPtr displayedWork(int32_t id, int32_t row, float days)
    {
        auto work = std::make_shared<CTask>();
        work->Id = id;
        work->drawY = row;
        work->PlanTime = days;
        displayed.Add(work);
        return work;
    }
    void node(int32_t n, int32_t row, bool selected)
    {
        auto made = std::make_shared<CNode>();
        made->n = n;
        made->Ny = row;
        QString key;
        view.dNodes->AddEx(made, key);
        if (selected) {
            // The key is passed by reference, so it is emptied to give the second list the same
            // starting point as the first.
            key.clear();
            view.SeleNodes->AddEx(made, key);
        }
    }

    CDWLT view;
    CTasks displayed;
};

TEST(DwltUndo, AWorkAddedRecordsRowsOfWorksDummiesAndNodesWithTheSelectedNodesFirst)
{
    UndoFixture f;
    f.displayedWork(10, 1, 3);
    f.displayedWork(20, 2, 4);
    f.view.dFws->Add(2, 1, 1, 0, QString());
    f.node(1, 1, false);
    f.node(2, 2, true);
    // This older record must vanish: the count of 1 after the snapshot proves that the list was
    // restarted.
    f.view.dResumes->Add(std::make_shared<Cresume>());

    AddTaskChange(f.view, f.displayed, QStringLiteral("30"));

    ASSERT_EQ(f.view.dResumes->Count(), 1) << "a snapshot starts a new list";
    const CresumePtr record = f.view.dResumes->Item(QStringLiteral("1"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Id, 1);
    EXPECT_EQ(record->CType, 3);
    // The added work's id stands first, followed by an id and row pair for each displayed work.
    EXPECT_EQ(record->WorkID, QStringLiteral("30;10,1;20,2;"));
    EXPECT_EQ(record->FWorkID, QStringLiteral("1,1;"));
    // Selected nodes come before the bar and all nodes after it, so node 2 appears twice.
    EXPECT_EQ(record->NodeID, QStringLiteral("2,2;|1,1;2,2;"));
}

TEST(DwltUndo, EmptyListsLeaveOnlyTheFixedParts)
{
    UndoFixture f;
    // With nothing to list, even the bar between the node groups is left out; one unselected node
    // is enough to bring it back below.
    ResumeAutoChange(f.view, f.displayed);
    CresumePtr record = f.view.dResumes->Item(1);
    EXPECT_EQ(record->CType, 1);
    EXPECT_EQ(record->WorkID, QString());
    EXPECT_EQ(record->FWorkID, QString());
    EXPECT_EQ(record->NodeID, QString());

    f.node(1, 4, false);
    AddTaskChange(f.view, f.displayed, QStringLiteral("7"));
    record = f.view.dResumes->Item(1);
    EXPECT_EQ(record->WorkID, QStringLiteral("7;"));
    EXPECT_EQ(record->NodeID, QStringLiteral("|1,4;")) << "no node selected";
}

TEST(DwltUndo, DurationRecordsFollowTheSnapshotUnderTheNextKeys)
{
    UndoFixture f;
    const CTaskPtr work = f.displayedWork(12, 1, 2.5f);
    AddTaskChange(f.view, f.displayed, QStringLiteral("12"));
    // The caught name picks the work whose duration is recorded.
    f.view.CatchName = QStringLiteral("12");
    AddDurationChange(f.view, f.displayed);
    // Changing the duration between two calls shows that each record holds the value at its own
    // call: 2.5 first, then 5.
    work->PlanTime = 5;
    AddDurationChange(f.view, f.displayed);

    ASSERT_EQ(f.view.dResumes->Count(), 3);
    EXPECT_EQ(f.view.dResumes->Item(QStringLiteral("2"))->WorkID, QStringLiteral("12,2.5"));
    EXPECT_EQ(f.view.dResumes->Item(QStringLiteral("3"))->WorkID, QStringLiteral("12,5"));
    EXPECT_EQ(f.view.dResumes->Item(QStringLiteral("3"))->CType, 2);
    EXPECT_EQ(f.view.dResumes->Item(QStringLiteral("3"))->Id, 3);

    f.view.CatchName = QStringLiteral("99");
    AddDurationChange(f.view, f.displayed);
    EXPECT_EQ(f.view.dResumes->Count(), 3) << "no caught work, no record";
}

} // namespace
} // namespace varo
