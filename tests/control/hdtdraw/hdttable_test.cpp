/*
 * Checks the table printed beside the bars, from the grid's columns to the drawn cells, and the
 * row numbers works get for a print. Column numbers and pixel widths are kept in the view as two
 * parallel lists, GridsInfo and GridsWidth, which the drawing reads back. Most tests fill those
 * lists by hand, draw onto the recording surface and look at the recorded calls. The print
 * numbering changes the works, the shown list and the view's row count together.
 */
#include "hdtplan.h"

#include "device/recordingsurface.h"
#include "hdtdraw/drawhdt.h"
#include "hdtdraw/hdttable.h"

namespace varo {

namespace {

class HdtTableTest : public HdtPlan
{
protected:
    HdtTableTest()
    {
        grid.cols = 4;
        grid.rows = 8;
        // Widths are in twips, 15 to a pixel: 1200 is stored as 80 pixels and 600 as 40. Column 0
        // is the fixed one and column 2 has no width, so both are left out.
        grid.widths = {{0, 300}, {1, 1200}, {2, 0}, {3, 600}};
        meta.GetHDC(&rec);
    }

    gfx::RecordingSurface rec;
    MoxMeta meta;
};

} // namespace

TEST_F(HdtTableTest, StoresEveryColumnWithAWidthButTheFixedOne)
{
    StoreGridColumns(*view, grid);
    EXPECT_EQ(view->GridsInfo, u"1;3;");
    EXPECT_EQ(view->GridsWidth, u"80;40;");
}

TEST_F(HdtTableTest, CellsAlignByTheGridsAlignmentGroups)
{
    struct Case
    {
        int16_t code;
        QString text;
        int align;
        int x;
    };
    // A cell of 80 pixels printed at 1.5 from x 10: left texts start a pixel
    // inside, right ones end at the edge with a trailing blank.
    const Case cases[] = {
        {0, u"name"_qs, gfx::TA_LEFT, 11},
        {1, u"name"_qs, gfx::TA_LEFT, 11},
        {3, u"name"_qs, gfx::TA_CENTER, 70},
        {4, u"name"_qs, gfx::TA_CENTER, 70},
        {6, u"name"_qs, gfx::TA_RIGHT, 130},
        {7, u"name"_qs, gfx::TA_RIGHT, 130},
        {9, u"12.5"_qs, gfx::TA_RIGHT, 130},
        {9, u"name"_qs, gfx::TA_LEFT, 11},
    };
    DrawObject measuring(&rec);
    meta.ShadowPic = &measuring;
    view->GridsInfo = u"1;"_qs;
    view->GridsWidth = u"80;"_qs;
    for (const Case &c : cases) {
        // The recorder is shared by all cases; without clearing, the single-text check below would
        // fail from the second case on.
        rec.clear();
        grid.alignments[1] = c.code;
        grid.setTextMatrix(1, 1, c.text);
        // Right starts equal to Left and is moved on by the drawing: 10 + 80 * 1.5 = 130. The
        // middle of the cell is then 70. Alignment 9 depends on the text, so 12.5 stands right and
        // name left.
        RECT row{10, 0, 10, 30};
        DrawHdtTableCells(meta, row, HdtTableColumns::of(*view), work(1), grid, 1.5f);
        EXPECT_EQ(row.Right, 130) << c.code;
        const auto texts = rec.calls(u"text"_qs);
        ASSERT_EQ(texts.size(), 1) << c.code;
        EXPECT_EQ(texts.front().args[0], c.x) << c.code;
        EXPECT_EQ(texts.front().textAlign & gfx::TA_HORZ_MASK, c.align) << c.code;
        EXPECT_EQ(texts.front().text.endsWith(u' '), c.align == gfx::TA_RIGHT) << c.code;
        EXPECT_EQ(rec.calls(u"line"_qs).back().args, (QList<int>{10, 30, 129, 30})) << c.code;
    }
}

TEST_F(HdtTableTest, PrintRowsLeaveOutWorksBeyondTheRegionAndShareAFlowGroupsRow)
{
    view->blnTimeRegion = true;
    view->StartTimeRegion = 6;
    view->EndTimeRegion = 15;
    view->FlowStyle = 2;
    for (int32_t id : {4, 5})
        work(id).Flow = 2;
    // Works 4 and 5 have the same Flow and both name A after the comma, so they share row 3, and
    // the view counts 3 rows for 4 works.
    work(4).FlowInfo = u"1,A"_qs;
    work(5).FlowInfo = u"2,A"_qs;
    NumberHdtPrintRows(*view, shown);
    QList<int32_t> kept;
    for (const CTaskPtr &t : shown)
        kept << t->Id;
    // Works 1 and 7 end before the region, work 6 starts after it; the next kept work takes row 1.
    EXPECT_EQ(kept, (QList<int32_t>{2, 3, 4, 5}));
    EXPECT_EQ((QList<int32_t>{work(2).HdtRow, work(3).HdtRow, work(4).HdtRow, work(5).HdtRow}),
              (QList<int32_t>{1, 2, 3, 3}));
    EXPECT_EQ(view->Rows, 3);
}

TEST_F(HdtTableTest, PrintRowsWithoutARegionNumberEveryWork)
{
    NumberHdtPrintRows(*view, shown);
    EXPECT_EQ(shown.Count(), 7);
    EXPECT_EQ(work(7).HdtRow, 7);
    EXPECT_EQ(view->Rows, 7);
}

TEST_F(HdtTableTest, PaperDrawingPutsTheTableLeftOfTheTimeArea)
{
    ps.Device = 打印预览;
    view->GridsInfo = u"1;3;"_qs;
    view->GridsWidth = u"80;40;"_qs;
    grid.setTextMatrix(1, 1, u"1"_qs);
    grid.setTextMatrix(1, 3, u"5"_qs);
    DrawObject measuring(&rec);
    meta.ShadowPic = &measuring;
    // The table starts at x 10, so its columns end at 10 + 80 = 90 and 90 + 40 = 130, where day 0
    // begins. Work 1 lasts 5 days of 20 pixels, 130 to 230, and its 12-pixel bar is centred in a
    // row of 30, from 9 to 21.
    DrawHdt(scene(), *view, nullptr, meta, RECT{0, 0, 640, 240}, 10);
    QList<QList<int>> columnLines;
    for (const auto &c : rec.calls(u"line"_qs))
        if (c.args[1] == 0 && c.args[3] == 240)
            columnLines << c.args;
    EXPECT_EQ(columnLines, (QList<QList<int>>{{90, 0, 90, 240}, {130, 0, 130, 240}}));
    EXPECT_EQ(rec.calls(u"rectangle"_qs).front().args, (QList<int>{130, 9, 230, 21}));
    QStringList cells;
    for (const auto &c : rec.calls(u"text"_qs))
        if (c.args[1] < 30 && c.args[0] <= 130)
            cells << c.text;
    // Numbers in columns of general alignment stand right, with a blank after them.
    EXPECT_EQ(cells, (QStringList{u"1 "_qs, u"5 "_qs}));
}

TEST(NotInList, ComparesWholeEntries)
{
    EXPECT_FALSE(NotInList(u"A"_qs, u"A;B;"_qs));
    EXPECT_TRUE(NotInList(u"AB"_qs, u"A;B;"_qs));
    // The empty text counts as an entry of a list ending in a separator, but not of an empty list.
    EXPECT_FALSE(NotInList(QString(), u"A;"_qs));
    EXPECT_TRUE(NotInList(QString(), QString()));
    EXPECT_TRUE(NotInList(u"A"_qs, QString()));
}

} // namespace varo
