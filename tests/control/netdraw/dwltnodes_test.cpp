#include "netplan.h"

#include "netdraw/dwltnodenumbers.h"
#include "netdraw/dwltplacement.h"

#include <gtest/gtest.h>

namespace varo {
namespace {

class Nodes : public NetPlan
{
protected:
    CNodePtr node(int32_t n, float x, int32_t row)
    {
        QString key = QString::number(n);
        return view->dNodes->Add(x, float(row), key);
    }
    CNodePtr numbered(int32_t n) const { return view->dNodes->Item(QString::number(n)); }
    QString texts() const
    {
        QStringList out;
        for (const CNodePtr &n : *view->dNodes)
            out << QString::number(n->n) + u'=' + n->Text;
        return out.join(u' ');
    }
    //! A work \a id drawn from node \a ns to node \a ne on \a row.
    CTaskPtr placed(int32_t id, float start, float finish, int32_t ns, int32_t ne, int32_t row)
    {
        const CTaskPtr w = shown(id, start, finish);
        w->Ns = ns;
        w->Ne = ne;
        w->drawY = row;
        return w;
    }
};

TEST_F(Nodes, NumbersRunAlongEveryArrowTiesGoingByTimeThenRow)
{
    node(1, 5, 1);
    node(2, 0, 2);
    node(3, 0, 1);
    node(4, 9, 1);
    node(5, 5, 3);
    placed(10, 0, 5, 2, 5, 2);
    placed(20, 5, 9, 5, 4, 3);
    view->dFws->Add(1, 3, 1, 0, u"FS"_qs);  // 3 -> 1, both placed by no work
    EXPECT_TRUE(NumberDwltNodes(all, *view->dNodes, *view->dFws));
    EXPECT_EQ(texts(), u"1=3 2=2 3=1 4=5 5=4"_qs);
}

TEST_F(Nodes, ACycleIsReportedAndLeavesTheNumbers)
{
    for (int32_t n : {1, 2, 3})
        node(n, float(n), 1)->Text = u"old"_qs + QString::number(n);
    placed(10, 0, 1, 1, 2, 1);
    placed(20, 1, 2, 2, 3, 1);
    view->dFws->Add(1, 3, 1, 0, QString());  // 3 -> 1 closes the loop
    EXPECT_FALSE(NumberDwltNodes(all, *view->dNodes, *view->dFws));
    EXPECT_EQ(texts(), u"1=old1 2=old2 3=old3"_qs);
}

TEST_F(Nodes, OrderingRemovesDummiesOfMissingNodesAfterTheWalk)
{
    node(3, 0, 1);
    node(5, 4, 1);
    view->dFws->Add(3, 5, 1, 0, QString());  // 5 -> 3 exchanges their numbers
    view->dFws->Add(3, 8, 1, 0, QString());
    view->dFws->Add(9, 3, 1, 0, QString());
    view->dFws->Add(3, 7, 1, 0, QString());
    EXPECT_TRUE(OrderDwltNodeNumbers(all, *view->dNodes, *view->dFws));
    ASSERT_EQ(view->dFws->Count(), 1);
    EXPECT_EQ(view->dFws->Item(1)->S, 5);
    EXPECT_LT(numbered(5)->Text.toInt(), numbered(3)->Text.toInt());
}

TEST_F(Nodes, PlacementMovesNodesToTheNewTimesAndPlacesNewWorksBelowEverything)
{
    node(1, 0, 1);
    node(2, 3, 1);
    node(3, 7, 2);
    node(40, 0, 7);
    placed(10, 0, 4, 1, 2, 1)->FT = 0;   // ends later now: node 2 follows to day 4
    placed(20, 4, 9, 2, 3, 2)->drwFF = 1; // end after its float: day 10
    view->dFws->Add(3, 2, 9, 0, QString());
    const CTaskPtr first = shown(30, 1, 2);
    const CTaskPtr second = shown(31, 2, 5);
    const CTaskPtr unplaceable = shown(32, 0, 1);
    unplaceable->Ns = 77;
    unplaceable->Ne = 78;
    unplaceable->drawY = 3;
    project.DwltChange = true;

    EXPECT_TRUE(UpdateDwltLayout(*view, print, project));
    EXPECT_FALSE(project.DwltChange);
    EXPECT_EQ(std::tuple(numbered(2)->Nx, numbered(3)->Nx), std::tuple(4.0f, 10.0f));
    EXPECT_EQ(std::tuple(numbered(1)->color, numbered(2)->color, numbered(3)->color), std::tuple(Red, Red, Blue));
    // The largest row of works, dummies and nodes is 9 (the dummy's); the largest node number 40.
    EXPECT_EQ(std::tuple(first->drawY, first->Ns, first->Ne), std::tuple(10, 41, 42));
    EXPECT_EQ(std::tuple(second->drawY, second->Ns, second->Ne), std::tuple(11, 43, 44));
    EXPECT_EQ(std::tuple(numbered(43)->Nx, numbered(44)->Nx, numbered(44)->Ny), std::tuple(2.0f, 5.0f, 11));
    // Node 40 is used by nothing: it is hidden and numbered after the others.
    EXPECT_EQ(numbered(40)->Tag, 1);
    EXPECT_EQ(numbered(40)->Text, QString::number(view->dNodes->Count()));
    for (const CTaskPtr &w : {NetPlan::at(10), NetPlan::at(20), first, second})
        EXPECT_LT(numbered(w->Ns)->Text.toInt(), numbered(w->Ne)->Text.toInt()) << w->Id;
    EXPECT_EQ(numbered(3)->inWkSteam, u"20,-1,"_qs);
}

TEST_F(Nodes, PlacementKeepsRowsExceptAtTheStartAndOpenEnds)
{
    node(1, 2, 4);
    node(2, 6, 5);
    node(3, 9, 5);
    placed(10, 0, 5, 1, 2, 3)->join1 = u"20;"_qs;
    placed(20, 6, 8, 2, 3, 6);
    print.setTStyle(1);
    EXPECT_TRUE(PlaceDwltNodes(all, *view->dNodes, *view->dFws, print));
    // Day 0 pulls the start node onto the work's row; an open end in time style 1 pulls the end node.
    EXPECT_EQ(std::tuple(numbered(1)->Nx, numbered(1)->Ny), std::tuple(0.0f, 3));
    EXPECT_EQ(std::tuple(numbered(3)->Nx, numbered(3)->Ny), std::tuple(8.0f, 6));
    EXPECT_EQ(std::tuple(numbered(2)->Nx, numbered(2)->Ny), std::tuple(6.0f, 5));
}

} // namespace
} // namespace varo
