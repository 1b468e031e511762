/*
 * Exercises a grid that is addressed in FlexGrid terms, with row 0 as header and sizes in twips,
 * on top of a Qt view and model whose data rows start at 0 and whose sizes are pixels. The tests
 * write through the grid's own calls and read back both through them and through Qt, so an error
 * in either conversion shows. They also check that a bulk refill with redraw off reaches the view
 * as a single reset.
 */
#include "shell/taskgridwidget.h"
#include "shell/taskgridmodel.h"

#include <QHeaderView>
#include <gtest/gtest.h>

namespace varo {

namespace {

const QString Header = QStringLiteral("|^ID|<工作名称|>计划工期");

} // namespace

TEST(TaskGridWidget, FormatStringSetsColumnsHeaderTextsAndAlignments)
{
    TaskGridWidget grid;
    grid.setFormatString(Header);
    // The bars separate the columns, and the format starts with one, so column 0 has an empty text
    // and three bars give four columns.
    EXPECT_EQ(grid.Cols(), 4);
    EXPECT_EQ(grid.TextMatrix(0, 0), QString());
    EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("ID"));
    EXPECT_EQ(grid.TextMatrix(0, 2), QStringLiteral("工作名称"));
    // The mark before each text sets the alignment and is not part of the text: ^ gives 4, < gives
    // 1 and > gives 7.
    EXPECT_EQ(grid.ColAlignment(1), 4);
    EXPECT_EQ(grid.ColAlignment(2), 1);
    EXPECT_EQ(grid.ColAlignment(3), 7);
    EXPECT_EQ(grid.model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("工作名称"));
}

TEST(TaskGridWidget, RowZeroIsTheHeaderAndDataRowsStartAtOne)
{
    TaskGridWidget grid;
    grid.setFormatString(Header);
    grid.setRows(3);
    grid.setTextMatrix(1, 2, QStringLiteral("基础"));
    grid.setTextMatrix(2, 2, QStringLiteral("主体"));
    // Three grid rows include the header, so the model counts two, and grid row 1 is model row 0.
    EXPECT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, 2)).toString(), QStringLiteral("基础"));
    EXPECT_EQ(grid.model()->data(grid.model()->index(1, 2)).toString(), QStringLiteral("主体"));
    // Cells outside the grid read empty and take nothing.
    grid.setTextMatrix(5, 2, QStringLiteral("x"));
    EXPECT_EQ(grid.TextMatrix(5, 2), QString());
    // Shrinking to two rows drops grid row 2 with its text and keeps row 1.
    grid.setRows(2);
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("基础"));
    EXPECT_EQ(grid.TextMatrix(2, 2), QString());
}

TEST(TaskGridWidget, WidthsAndHeightsAreTwipsAndAZeroWidthHidesTheColumn)
{
    TaskGridWidget grid;
    grid.setFormatString(Header);
    grid.setColWidth(2, 1500);
    EXPECT_EQ(grid.ColWidth(2), 1500);
    EXPECT_EQ(grid.columnWidth(2), 100); // 15 twips a pixel
    grid.setColWidth(1, 0);
    EXPECT_TRUE(grid.isColumnHidden(1));
    EXPECT_FALSE(grid.ColIsVisible(1));
    // A negative width is stored as 0, not as given.
    grid.setColWidth(1, -40);
    EXPECT_EQ(grid.ColWidth(1), 0);
    grid.setRows(4);
    grid.setRowHeight(0, 900);
    grid.setRowHeight(2, 300);
    EXPECT_EQ(grid.RowHeight(2), 300);
    // Row 0 sets the header's height, 900 / 15 = 60 pixels; the 300 twips of row 2 show up as the
    // default section size, 20 pixels, which applies to the data rows in general.
    EXPECT_EQ(grid.horizontalHeader()->height(), 60);
    EXPECT_EQ(grid.verticalHeader()->defaultSectionSize(), 20);
}

// Columns a format adds are shown as wide as they say they are, also when a refill holds the view's reset back.
TEST(TaskGridWidget, NewColumnsShowTheWidthTheyReport)
{
    TaskGridWidget grid;
    grid.setFormatString(Header);
    grid.setColWidth(2, 1500);
    grid.setColWidth(1, 0);
    grid.setRedraw(false);
    grid.Clear();
    grid.setCols(6);
    grid.setRedraw(true);
    // Column 1 was hidden before the refill and has to stay so, while the two added columns must
    // have real widths in the view and not only in the grid's own record.
    for (int32_t column = 0; column < grid.Cols(); ++column) {
        EXPECT_EQ(grid.columnWidth(column) * 15, column == 1 ? 0 : grid.ColWidth(column)) << "column " << column;
        EXPECT_EQ(grid.isColumnHidden(column), column == 1) << "column " << column;
    }
    // A column that nobody sized reports 960 twips, which is 64 pixels.
    EXPECT_EQ(grid.ColWidth(5), 960);
}

// A refill of many rows is one reset of the view, however many cells it writes.
TEST(TaskGridWidget, RowsWrittenWithRedrawOffReachTheViewOnce)
{
    TaskGridWidget grid;
    grid.setFormatString(Header);
    int resets = 0;
    int changes = 0;
    QObject::connect(grid.model(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    QObject::connect(grid.model(), &QAbstractItemModel::dataChanged, [&changes] { ++changes; });
    grid.setRedraw(false);
    grid.Clear();
    grid.setRows(1002);
    for (int32_t row = 1; row <= 1000; ++row) {
        // Each pass nests its own off and on inside the outer off. Turning redraw on here must not
        // end the outer hold, or the view would be reset a thousand times.
        grid.setRedraw(false);
        grid.setTextMatrix(row, 1, QString::number(row));
        grid.setRedraw(true);
    }
    EXPECT_EQ(resets, 0);
    // This call matches the first setRedraw(false), so the held reset is sent only now.
    grid.setRedraw(true);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(grid.model()->rowCount(), 1001);
    EXPECT_EQ(grid.TextMatrix(1000, 1), QStringLiteral("1000"));
}

TEST(TaskGridWidget, TopRowAndCurrentCellInFlexGridRows)
{
    TaskGridWidget grid;
    grid.setFormatString(Header);
    grid.resize(300, 200);
    grid.setRows(201);
    grid.show();
    grid.setTopRow(50);
    EXPECT_EQ(grid.TopRow(), 50);
    // Row and column together choose the cell that setText writes to.
    grid.setRow(60);
    grid.setCol(2);
    EXPECT_EQ(grid.Row(), 60);
    EXPECT_EQ(grid.Col(), 2);
    grid.setText(QStringLiteral("当前"));
    EXPECT_EQ(grid.TextMatrix(60, 2), QStringLiteral("当前"));
}

} // namespace varo
