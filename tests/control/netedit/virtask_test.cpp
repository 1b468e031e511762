/*
 * Checks the dummy works that VirTask adds to a drawn network: one from a child work without a
 * following work to the end node of its summary, and one to the start node of a work that begins
 * later than the network. The plan supplies works, levels and links, the view supplies nodes and
 * receives the dummies, and each expected dummy is written as start>end@row with its vertical
 * flag.
 */
#include "netedit/virtask.h"

#include "planbuilder.h"
#include "views/cdwlt.h"

#include <gtest/gtest.h>

namespace varo {
namespace {

struct VirFixture
{
    // Sets by hand what layout would provide: node numbers, drawn start and finish, row, and level
    // 1 or 2 according to the parent.
    CTaskPtr drawn(int32_t id, int32_t parent, int32_t ns, int32_t ne, float start, float finish, int32_t row)
    {
        const CTaskPtr work = plan.work(id, parent);
        work->BLevel = parent == 0 ? 1 : 2;
        work->drawNum = 1;
        work->Ns = ns;
        work->Ne = ne;
        work->drwPF = finish;
        work->drwPS = start;
        work->drawY = row;
        return work;
    }
    void node(int32_t n, float day)
    {
        auto made = std::make_shared<CNode>();
        made->n = n;
        made->Nx = day;
        QString key;
        view.dNodes->AddEx(made, key);
    }
    QStringList dummies() const
    {
        QStringList result;
        for (const CFworkPtr &dummy : *view.dFws)
            result << QStringLiteral("%1>%2@%3v%4").arg(dummy->S).arg(dummy->E).arg(dummy->Y).arg(dummy->Vh);
        return result;
    }

    PlanBuilder plan;
    CDWLT view;
};

// Summary 1 (nodes 1 to 4) holds 2 (nodes 1 to 2) and 3 (nodes 2 to 3), 3 without successors;
// work 5 starts alone at node 5, later than node 1.
struct Network : VirFixture
{
    Network()
    {
        drawn(1, 0, 1, 4, 0, 10, 1);
        drawn(2, 1, 1, 2, 0, 3, 1);
        drawn(3, 1, 2, 3, 3, 6, 2);
        drawn(5, 0, 5, 6, 2, 12, 4);
        // Gives work 2 a successor, which leaves work 3 as the child with a loose end.
        plan.link(2, 3);
        for (auto [n, day] : {std::pair{1, 0.f}, {2, 3.f}, {3, 6.f}, {4, 10.f}, {5, 2.f}, {6, 12.f}})
            node(n, day);
    }
};

TEST(VirTask, AddsStartAndEndDummiesOnceAndRebuildsTheStreams)
{
    Network f;
    EXPECT_EQ(VirTask(f.plan.all, f.view, 0x808080), 2);
    // Work 3 ends at node 3 on row 2 and its summary at node 4, hence 3>4@2. Work 5 starts on day
    // 2 at node 5 while node 1 lies on day 0, hence 1>5, one row above the work's row 4.
    EXPECT_EQ(f.dummies(), (QStringList{QStringLiteral("3>4@2v0"), QStringLiteral("1>5@3v0")}));
    EXPECT_EQ(f.view.dFws->Item(1)->c, 0x808080);
    EXPECT_EQ(f.view.dFws->Item(1)->Mrel, QStringLiteral("0"));
    // Work 1 arrives here, and so does dummy 1, entered with a minus sign.
    EXPECT_EQ(f.view.dNodes->Item(QStringLiteral("4"))->inWkSteam, QStringLiteral("1,-1,"));

    EXPECT_EQ(VirTask(f.plan.all, f.view, 0x808080), 0) << "dummy works already there are not added again";
    EXPECT_EQ(f.view.dFws->Count(), 2);
}

TEST(VirTask, PassesOverWhatItCannotDecide)
{
    Network f;
    f.view.dNodes->Remove(QStringLiteral("4")); // the parent's end node is missing
    f.view.dNodes->Item(QStringLiteral("5"))->Nx = 0; // work 5 starts with node 1
    EXPECT_EQ(VirTask(f.plan.all, f.view, 0), 0);
}

TEST(VirTask, SuccessorsThatDoNotFollowTheFinishStillGetTheEndDummy)
{
    Network f;
    // The link leads to work 5 by its start, so the finish of work 3 stays loose; the
    // finish-to-start link in the second network ties it and no dummy is added.
    f.plan.at(3)->join1 = QStringLiteral("5SS2;");
    f.view.TStyle = 1; // no start dummies in this time style
    VirTask(f.plan.all, f.view, 0);
    EXPECT_EQ(f.dummies(), (QStringList{QStringLiteral("3>4@2v0")}));

    Network g;
    g.plan.at(3)->join1 = QStringLiteral("5FS2;");
    g.view.TStyle = 1;
    EXPECT_EQ(VirTask(g.plan.all, g.view, 0), 0);
}

TEST(VirTask, AnEndDummyBetweenNodesAtOneTimeIsVertical)
{
    Network f;
    // Moves node 3 to day 10, the day of node 4, so the dummy has no length in time.
    f.view.dNodes->Item(QStringLiteral("3"))->Nx = 10;
    f.view.TStyle = 1;
    VirTask(f.plan.all, f.view, 0);
    EXPECT_EQ(f.dummies(), (QStringList{QStringLiteral("3>4@2v1")}));
}

} // namespace
} // namespace varo
