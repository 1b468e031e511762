/*
 * Checks the texts a work puts into the task grid, first the name and percent cells alone and then
 * a whole row written into the in-memory grid. Filling a row also sets its height and adds a row
 * to the grid.
 */
#include "hdtplan.h"

#include "hdtdraw/taskgridrow.h"

namespace varo {

TEST(TaskGridRowText, NameCellIndentsAndMarksByOutline)
{
    auto parent = std::make_shared<CTask>();
    auto child = std::make_shared<CTask>();
    parent->Name = u"Frame"_qs;
    parent->BLevel = 1;
    parent->childTasks = std::make_shared<CTasks>();
    child->Id = 2;
    child->Name = u"Wall"_qs;
    // Only BLevel sets the indent, as no parent is set here: level 1 gives three spaces, level 3
    // eleven.
    child->BLevel = 3;
    parent->childTasks->Add(child);
    EXPECT_EQ(TaskGridNameCell(*child), u"           Wall");
    EXPECT_EQ(TaskGridNameCell(*parent), u"[＋]Frame");
    // The parent's mark follows its child's drawNum: a set one turns the plus into a minus.
    child->drawNum = 4;
    EXPECT_EQ(TaskGridNameCell(*parent), u"[－]Frame");
}

TEST(TaskGridRowText, PercentHasOneDecimalAndNoLeadingZero)
{
    const std::pair<float, const char16_t *> cases[] = {
        {0, u".0%"}, {0.5f, u".5%"}, {50, u"50.0%"}, {100, u"100.0%"}, {12.34f, u"12.3%"}};
    for (const auto &[value, text] : cases)
        EXPECT_EQ(TaskGridPercent(value), QString::fromUtf16(text)) << value;
}

class FillTaskGridRowTest : public HdtPlan
{
};

TEST_F(FillTaskGridRowTest, WritesTheRowAndKeepsAnEmptyOneAfterIt)
{
    grid.rows = 6;
    CTask &w = work(2);
    w.BLevel = 1;
    w.wkerNum = 12;
    w.remark = u"east side"_qs;
    w.ContractID = u"C-7"_qs;
    w.PlanTime = 2.5f;
    FillTaskGridRow(grid, w, *view, project, 5, false);
    EXPECT_EQ(grid.rows, 7);
    EXPECT_TRUE(grid.redraw);
    EXPECT_EQ(grid.RowHeight(5), 450);
    QStringList cells;
    for (int col = 0; col < 10; ++col)
        cells << grid.TextMatrix(5, col);
    // Start 5 counts from 2024-01-01 and gives January 6. Finish 10 is the end of the tenth day,
    // hence January 10 and not 11.
    EXPECT_EQ(cells, (QStringList{QString(), u"2"_qs, u"   Work 2"_qs, u"2.5"_qs, u"12"_qs, u"east side"_qs, u"1;"_qs,
                                  u"2024-01-06"_qs, u"2024-01-10"_qs, u"50.0%"_qs}));
    // Row 0 stands for the grid's last row, here the empty row 6 left by the first call; true puts
    // the ContractID into column 0.
    FillTaskGridRow(grid, w, *view, project, 0, true);
    EXPECT_EQ(grid.TextMatrix(6, 0), u"C-7");
    EXPECT_EQ(grid.rows, 8);
}

} // namespace varo
