/*
 * Checks where the layout puts the boxes of a plan and how many pages the drawing takes. AuToSwlt1
 * places a whole plan and leaves pixel positions in Cx2 and Cy2, while AuToSwlt2, called directly
 * for a flow block, leaves column and row numbers there. Cells count from 1, and cell 0, 0 stands
 * for a work that was not placed. Zoom and paper size reach the layout through the view and the
 * page model held by the fixture.
 */
#include "swltplan.h"

#include "base/screenmetrics.h"
#include "device/printset.h"
#include "nodedraw/swltboxsize.h"
#include "nodedraw/swltflowblock.h"
#include "nodedraw/swltlayout.h"
#include "views/cswlt.h"

#include <QSize>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace varo {
namespace {

// At zoom 1 and 15 twips per pixel a box is 113 x 57, the gap 25, the margin 20.
constexpr int32_t StepX = 113 + 25;
constexpr int32_t StepY = 57 + 25;

struct Placed
{
    int32_t id;
    int32_t column; // 0 with row 0: not placed
    int32_t row;
};

class SwltLayoutTest : public ::testing::Test
{
protected:
    SwltLayoutTest()
    {
        print.mSWLT = view;
        print.Flag = 单代号;
        print.pWcm = 20;
        print.pHcm = 28;
    }

    void layOut(float zoom = 1)
    {
        view->setPFDSX(zoom);
        AuToSwlt1(*works.plan, print);
    }

    void expectPlaced(const std::vector<Placed> &placed) const
    {
        for (const Placed &p : placed) {
            const CTask &w = works.work(p.id);
            // Turns a cell into pixels, for zoom 1 only: column 2 gives 138 * 1 + 20 = 158. An
            // unplaced work, at cell 0, 0, is expected at 20 - 138 = -118 and 20 - 82 = -62, left
            // of and above the chart.
            EXPECT_EQ(w.Cx2, StepX * (p.column - 1) + 20) << "work " << p.id;
            EXPECT_EQ(w.Cy2, StepY * (p.row - 1) + 20) << "work " << p.id;
        }
    }

    SwltPlan works;
    CSWLTPtr view = std::make_shared<CSWLT>();
    PrintSet print;
};

// Work 100 over the flow works 101..108 of one flow block: 101 and 105 begin
// the first section (starting on days 0 and 5), the rest follow them.
void addFlowBlock(SwltPlan &plan, const QString &flowInfo, float start101 = 0, float start105 = 5)
{
    plan.add(100).FlowInfo = flowInfo;
    for (int32_t id = 101; id <= 108; ++id) {
        CTask &w = plan.add(id, 100);
        w.Flow = 2;
        w.FlowInfo = id == 101 || id == 105 ? u"1,1"_qs : u"2,1"_qs;
        // Each work names the one before it as its predecessor, and 101 names the summary 100, so
        // none of them is a start work until a test clears its join.
        w.join = QString::number(id - 1) + u';';
    }
    plan.work(101).drwPS = start101;
    plan.work(105).drwPS = start105;
}

TEST_F(SwltLayoutTest, FourWorksAndALooseOneLandOnTheirPixels)
{
    for (int32_t id = 1; id <= 5; ++id)
        works.add(id);
    works.link(1, 2);
    works.link(1, 3);
    works.link(2, 4);
    works.link(3, 4);
    layOut();
    const std::vector<std::pair<int32_t, QPoint>> pixels = {
        {1, {20, 20}}, {2, {158, 20}}, {4, {296, 20}}, {3, {158, 102}}, {5, {20, 184}}};
    for (const auto &[id, pixel] : pixels)
        EXPECT_EQ(QPoint(works.work(id).Cx2, works.work(id).Cy2), pixel) << "work " << id;
}

TEST_F(SwltLayoutTest, PlacesByTheRules)
{
    struct Case
    {
        const char *name;
        std::function<void(SwltPlan &)> build;
        std::vector<Placed> placed;
    };
    const Case cases[] = {
        {"a summary's shown children lie below it, its successor right of them",
         [](SwltPlan &p) {
             p.add(10);
             p.add(11, 10);
             p.add(12, 10);
             p.add(20);
             p.link(11, 12);
             p.link(10, 20);
         },
         {{10, 1, 1}, {11, 1, 2}, {12, 2, 2}, {20, 3, 1}}},
        {"no start works: a cycle at the top level stays off the chart",
         [](SwltPlan &p) {
             p.add(1);
             p.add(2);
             p.link(1, 2);
             p.link(2, 1);
         },
         {{1, 0, 0}, {2, 0, 0}}},
        {"a cycle reached from a start work ends at its first placed work",
         [](SwltPlan &p) {
             for (int32_t id = 1; id <= 3; ++id)
                 p.add(id);
             // The link from 3 leads back to 2, which already has its cell: it stays in column 2
             // and is not moved to column 4.
             p.link(1, 2);
             p.link(2, 3);
             p.link(3, 2);
         },
         {{1, 1, 1}, {2, 2, 1}, {3, 3, 1}}},
        {"a collapsed summary is a plain work: children unplaced, successor next",
         [](SwltPlan &p) {
             p.add(10);
             p.add(11, 10).drawNum = 0;
             p.add(12, 10).drawNum = 0;
             p.add(20);
             p.link(11, 12);
             p.link(10, 20);
         },
         {{10, 1, 1}, {20, 2, 1}, {11, 0, 0}, {12, 0, 0}}},
        {"a hidden successor keeps its cell",
         [](SwltPlan &p) {
             p.add(1);
             p.add(5);
             p.add(6, 5).drawNum = 0;
             p.add(7);
             p.link(1, 6);
             p.link(1, 7);
         },
         {{1, 1, 1}, {6, 2, 1}, {7, 2, 2}, {5, 1, 3}}},
        {"a work is centred on its successors' rows, rounded down",
         [](SwltPlan &p) {
             // Successors on rows 1, 2 and 3 put work 1 on row 2. With rows 1 and 2 only, as in
             // the test above, 1.5 becomes row 1.
             for (int32_t id = 1; id <= 4; ++id)
                 p.add(id);
             p.link(1, 2);
             p.link(1, 3);
             p.link(1, 4);
         },
         {{1, 1, 2}, {2, 2, 1}, {3, 2, 2}, {4, 2, 3}}},
        {"an entry naming no work and the piece after the last ';' are passed over",
         [](SwltPlan &p) {
             for (int32_t id = 1; id <= 3; ++id)
                 p.add(id);
             // Work 3 is given a predecessor so that it is no start work; otherwise it would get a
             // cell even though the unclosed "3" is passed over.
             p.work(1).join1 = u"99;2;3"_qs;
             p.work(2).join = u"1;"_qs;
             p.work(3).join = u"1;"_qs;
         },
         {{1, 1, 1}, {2, 2, 1}, {3, 0, 0}}},
        {"an empty piece between two ';' names no work, not even work 0",
         [](SwltPlan &p) {
             for (int32_t id = 0; id <= 2; ++id)
                 p.add(id);
             // Work 0 exists here, so reading an empty piece as 0 would place it as a successor.
             // Its join keeps it from being placed as a start work.
             p.work(1).join1 = u";;2;"_qs;
             p.work(2).join = u"1;"_qs;
             p.work(0).join = u"1;"_qs;
         },
         {{1, 1, 1}, {2, 2, 1}, {0, 0, 0}}},
        {"two flow-block starters: the block laid out again below the first",
         [](SwltPlan &p) {
             // With their joins cleared, 101 and 105 are both start works. The block needs three
             // rows: the first pass takes rows 2 to 4, the second overwrites those cells with rows
             // 5 to 7, and work 200 follows on row 8.
             addFlowBlock(p, u"2,1,4,1,2"_qs);
             p.work(101).join.clear();
             p.work(105).join.clear();
             p.add(200);
         },
         {{100, 1, 1}, {101, 1, 5}, {102, 2, 5}, {103, 3, 5}, {104, 4, 5}, {105, 2, 6}, {107, 4, 6},
          {106, 3, 7}, {108, 5, 7}, {200, 1, 8}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        works = SwltPlan();
        c.build(works);
        layOut();
        expectPlaced(c.placed);
    }
}

TEST_F(SwltLayoutTest, FlowBlockIsAStaircaseOfSections)
{
    struct Case
    {
        const char *name;
        // The second number says how many section lengths follow, and the two after those are the
        // rows each line of works spreads over. In "2,1,4,1,2" the one length is 4 and the rows
        // are 1 and 2: works 101 to 104 fill row 1, while 105 to 108 begin one column further
        // right and take rows 2 and 3 in turn.
        QString flowInfo;
        float start101;
        std::vector<int32_t> missing;
        // Row first, then column, the other way round from Placed. Cells without a work count too:
        // with a huge length the second line walks eight cells from column 2 and reaches column 9.
        SwltGridCell reached;
        std::vector<Placed> placed;
    };
    const Case cases[] = {
        {"rows of steps 1 and 2", u"2,1,4,1,2"_qs, 0, {}, {3, 5},
         {{101, 1, 1}, {102, 2, 1}, {103, 3, 1}, {104, 4, 1}, {105, 2, 2}, {107, 4, 2}, {106, 3, 3}, {108, 5, 3}}},
        {"the later start goes second", u"2,1,4,1,2"_qs, 9, {}, {3, 5},
         {{105, 1, 1}, {106, 2, 1}, {107, 3, 1}, {108, 4, 1}, {101, 2, 2}, {103, 4, 2}, {102, 3, 3}, {104, 5, 3}}},
        {"section lengths are summed", u"2,2,1,3,1,1"_qs, 0, {}, {2, 5},
         {{101, 1, 1}, {102, 2, 1}, {103, 3, 1}, {104, 4, 1}, {105, 2, 2}, {106, 3, 2}, {108, 5, 2}}},
        {"a missing work leaves its place empty", u"2,1,4,1,2"_qs, 0, {103, 106}, {3, 5},
         {{101, 1, 1}, {102, 2, 1}, {104, 4, 1}, {105, 2, 2}, {107, 4, 2}, {108, 5, 3}}},
        {"a FlowInfo short of its numbers places the first-section works alone", u"2,1"_qs, 0, {}, {2, 2},
         {{101, 1, 1}, {105, 2, 2}, {102, 0, 0}}},
        // Numbers beyond the block's eight works walk no more cells than it has.
        {"a huge section length", u"2,1,2147483647,1,2"_qs, 0, {}, {3, 9},
         {{101, 1, 1}, {104, 4, 1}, {105, 2, 2}, {107, 4, 2}, {106, 3, 3}, {108, 5, 3}}},
        {"huge section lengths summed", u"2,2,2147483647,2147483647,1,1"_qs, 0, {}, {2, 9},
         {{101, 1, 1}, {104, 4, 1}, {105, 2, 2}, {108, 5, 2}}},
        {"a huge step", u"2,1,4,2147483647,1"_qs, 0, {}, {9, 5},
         {{101, 1, 1}, {102, 2, 2}, {104, 4, 4}, {105, 2, 9}, {108, 5, 9}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SwltPlan plan;
        addFlowBlock(plan, c.flowInfo, c.start101);
        for (int32_t id : c.missing)
            plan.plan->Remove(QString::number(id));
        int32_t maxRow = 0;
        int32_t maxCol = 0;
        AuToSwlt2(*plan.plan, plan.work(101), 1, 1, maxRow, maxCol);
        EXPECT_EQ(maxRow, c.reached.row);
        EXPECT_EQ(maxCol, c.reached.column);
        for (const Placed &p : c.placed) {
            EXPECT_EQ(plan.work(p.id).Cx2, p.column) << "work " << p.id;
            EXPECT_EQ(plan.work(p.id).Cy2, p.row) << "work " << p.id;
        }
    }
}

TEST_F(SwltLayoutTest, GapAndMarginFollowTheZoomButTheBoxDoesNot)
{
    struct Case
    {
        float zoom;
        QPoint second;  // right of the first
        QPoint third;   // below the second
        QPoint unplaced;
    };
    // At zoom 1.5 the gap of 25 becomes 37.5, taken as 38, and the margin of 20 becomes 30. At 0.5
    // they are 12.5, taken as 12, and 10, so a half goes to the even neighbour.
    const Case cases[] = {
        {1.5f, {113 + 38 + 30, 30}, {113 + 38 + 30, 57 + 38 + 30}, {30 - 113 - 38, 30 - 57 - 38}},
        {0.5f, {113 + 12 + 10, 10}, {113 + 12 + 10, 57 + 12 + 10}, {10 - 113 - 12, 10 - 57 - 12}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zoom);
        works = SwltPlan();
        for (int32_t id = 1; id <= 4; ++id)
            works.add(id);
        works.link(1, 2);
        works.link(1, 3);
        // A work that follows itself has a predecessor and so never starts the layout; it stays at
        // cell 0, 0, one box and one gap before the margin.
        works.link(4, 4);
        layOut(c.zoom);
        EXPECT_EQ(QPoint(works.work(2).Cx2, works.work(2).Cy2), c.second);
        EXPECT_EQ(QPoint(works.work(3).Cx2, works.work(3).Cy2), c.third);
        EXPECT_EQ(QPoint(works.work(4).Cx2, works.work(4).Cy2), c.unplaced);
    }
}

TEST_F(SwltLayoutTest, PageCountsComeFromTheExtentAndThePaper)
{
    for (int32_t id = 1; id <= 5; ++id)
        works.add(id);
    works.link(1, 2);
    works.link(2, 4);
    works.link(1, 3);
    // Pages of 189 x 189 pixels, 76 of them margins across: 409 / 113 pages
    // across, 241 / 189 down, each the whole pages that hold the drawing.
    print.pWcm = 5;
    print.pHcm = 5;
    print.bLcm = 1;
    print.bRcm = 1;
    // The third column ends at 296 + 113 = 409 and the third row at 184 + 57 = 241. 409 / 113 is
    // about 3.6, hence 4 pages, and 241 / 189 about 1.3, hence 2.
    layOut();
    EXPECT_EQ(print.PnumX, 4);
    EXPECT_EQ(print.PnumY, 2);
}

TEST_F(SwltLayoutTest, ALongChainLaysOutInOneRow)
{
    // Long enough that a layout going one call deeper for each successor could run out of stack.
    // The last box stands at 138 * 99999 + 20 = 13799882 pixels, well within int32_t.
    constexpr int32_t length = 100000;
    works.plan->reserve(length);
    for (int32_t id = 1; id <= length; ++id) {
        works.add(id);
        if (id > 1)
            works.link(id - 1, id);
    }
    layOut();
    expectPlaced({{1, 1, 1}, {length / 2, length / 2, 1}, {length, length, 1}});
}

} // namespace
} // namespace varo
