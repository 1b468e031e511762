// The WBS tree's layout: leaf columns, summaries over their children, the
// project box, row tops, and the works the tree leaves out.
#include "wbsplan.h"

#include "qstringprinter.h"

#include "wbsdraw/wbslayout.h"

#include <gtest/gtest.h>

namespace varo {

namespace {

struct BoxCase
{
    int32_t id;
    int32_t left;
    int32_t right;
};

class WbsLayoutTest : public ::testing::Test
{
protected:
    //! Boxes 36 wide, lines 12 high, a project name 60 wide.
    void layOut(const std::vector<int32_t> &rows)
    {
        layout.CreatWBS(rows, metrics);
    }
    void layOut() { layOut(p.rows()); }

    void expectColumns(std::initializer_list<BoxCase> cases) const
    {
        for (const BoxCase &c : cases) {
            EXPECT_EQ(p.work(c.id).Left, c.left) << "work " << c.id;
            EXPECT_EQ(p.work(c.id).Right, c.right) << "work " << c.id;
        }
    }

    WbsPlan p;
    WbsMetrics metrics{36, 12, 60};
    WbsLayout layout{*p.plan};
};

// Three leaves under one summary: 20 pixels apart from x 20, the summary
// and the project box centred over the middle one.
TEST_F(WbsLayoutTest, LeavesSummaryAndProjectBoxStandInColumns)
{
    p.add(1, u"基础"_qs);
    p.add(2, u"挖土"_qs, 1);
    p.add(3, u"垫层"_qs, 1);
    p.add(4, u"浇筑"_qs, 1);
    layOut();
    expectColumns({{2, 20, 56}, {3, 76, 112}, {4, 132, 168}, {1, 76, 112}});
    EXPECT_EQ(WbsProjectBox().Left, 64);
    EXPECT_EQ(WbsProjectBox().Right, 124);
    EXPECT_EQ(layout.lngBoxWidth, 36);
    EXPECT_EQ(layout.lngWbsWidth, 168);
}

// Summaries inside summaries are placed over their first and last child
// whatever order the work list gives them in; the project spans the top level.
TEST_F(WbsLayoutTest, NestedSummariesCentreOverTheirFirstAndLastChild)
{
    p.add(1, u"主体"_qs);
    p.add(2, u"一层"_qs, 1);
    p.add(3, u"柱"_qs, 2);
    p.add(4, u"梁"_qs, 2);
    p.add(5, u"二层"_qs, 1);
    p.add(6, u"柱"_qs, 5);
    p.add(7, u"装修"_qs);
    layOut();
    expectColumns({{3, 20, 56}, {4, 76, 112}, {2, 48, 84}, {6, 132, 168}, {5, 132, 168}, {1, 90, 126}, {7, 188, 224}});
    // The top level spans 90 .. 224: the project's 60 pixels centred over 157.
    EXPECT_EQ(WbsProjectBox().Left, 127);
    EXPECT_EQ(WbsProjectBox().Right, 187);
}

// Row k starts 30 pixels below the room the tallest name of row k - 1 may
// fill; a box is its name plus two lines tall; the project box is 3 lines.
TEST_F(WbsLayoutTest, RowsStartBelowTheTallestBoxOfTheRowAbove)
{
    p.add(1, u"六个字的名称"_qs);
    p.add(2, u"短"_qs);
    p.add(3, u"三个字"_qs, 1);
    p.add(4, u"叶"_qs, 3);
    layOut();
    const struct
    {
        int32_t id;
        int32_t top;
        int32_t bottom;
    } rows[] = {
        {1, 3 * 12 + 50, 3 * 12 + 50 + 8 * 12},
        {2, 3 * 12 + 50, 3 * 12 + 50 + 3 * 12},
        {3, 11 * 12 + 80, 11 * 12 + 80 + 5 * 12},
        {4, 16 * 12 + 110, 16 * 12 + 110 + 3 * 12},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(p.work(row.id).Top, row.top) << "work " << row.id;
        EXPECT_EQ(p.work(row.id).Bottom, row.bottom) << "work " << row.id;
    }
    EXPECT_EQ(WbsProjectBox().Top, 20);
    EXPECT_EQ(WbsProjectBox().Bottom, 36);
    EXPECT_EQ(layout.lngWbsHeight, 16 * 12 + 110 + 3 * 12);
}

// Works of flow code 20 or more have no column, count for no summary and
// set no row depth; a summary left without shown children stands as a leaf.
TEST_F(WbsLayoutTest, FlowWorksAndRowsOfOtherPlansAreLeftOut)
{
    p.add(1, u"主体"_qs);
    p.add(2, u"柱"_qs, 1);
    CTask &flow = p.add(3, u"流水段"_qs, 1);
    flow.Flow = 20;
    flow.Left = 999;
    flow.Right = 1035;
    p.add(4, u"梁"_qs, 1);
    p.add(5, u"流水"_qs);
    CTask &piece = p.add(6, u"段"_qs, 5);
    piece.Flow = 99;
    p.add(7, u"很长很长很长很长的流水工作"_qs).Flow = 20;
    std::vector<int32_t> rows = p.rows();
    rows.insert(rows.begin() + 1, 777); // a row whose work the plan no longer holds
    layOut(rows);
    expectColumns({{2, 20, 56}, {4, 76, 112}, {1, 48, 84}, {5, 132, 168}, {3, 999, 1035}});
    EXPECT_EQ(layout.lngWbsWidth, 168);
    // The first row is as deep as its shown names (two characters) make it; flow works get rows all the same.
    EXPECT_EQ(p.work(2).Top, 7 * 12 + 80);
    EXPECT_EQ(p.work(3).Top, 7 * 12 + 80);
}

// Without a shown top-level work the project box still stands in view, at the left.
TEST_F(WbsLayoutTest, APlanWithoutShownWorksKeepsItsProjectBoxAtTheLeft)
{
    p.add(1, u"流水"_qs).Flow = 20;
    layOut();
    EXPECT_EQ(WbsProjectBox().Left, 20);
    EXPECT_EQ(WbsProjectBox().Right, 80);
    EXPECT_EQ(layout.lngWbsWidth, 0);
}

} // namespace

} // namespace varo
