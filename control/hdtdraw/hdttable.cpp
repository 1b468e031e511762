/*
 * Handles the table printed beside the bar chart and the numbering of its rows. StoreGridColumns
 * writes column numbers and pixel widths into the view as two parallel lists, and
 * HdtTableColumns::of reads them back for the drawing functions. These move one row rectangle from
 * cell to cell, so the caller finds the table's right end in it afterwards. NumberHdtPrintRows
 * changes both the works and their list.
 */
#include "hdttable.h"

#include "planops/taskgrid.h"

#include "base/screenmetrics.h"
#include "base/vbnumbers.h"
#include "device/moxmeta.h"
#include "device/surface.h"
#include "views/chdt.h"

#include <QHash>
#include <vector>

namespace varo {

namespace {

QStringList entriesBeforeLast(const QString &list)
{
    // "3;5;" splits into "3", "5" and an empty entry, which is dropped. An empty list splits into
    // one empty entry, so there is something to remove even then.
    QStringList items = list.split(u';');
    items.removeLast();
    return items;
}

enum class CellAlign { Left, Centre, Right };

//! The flex grid's codes in groups of three (left, centre, right); 9 is general.
CellAlign alignmentOf(int16_t code, const QString &text)
{
    static constexpr int16_t general = 9;
    if (code == general) {
        bool number = false;
        text.trimmed().toDouble(&number);
        // Text that does not parse as a number, an empty cell included, goes left.
        return number ? CellAlign::Right : CellAlign::Left;
    }
    if (code >= 6 && code <= 8)
        return CellAlign::Right;
    if (code >= 3 && code <= 5)
        return CellAlign::Centre;
    return CellAlign::Left;
}

void drawCell(MoxMeta &meta, const RECT &cell, const QString &text, CellAlign align)
{
    switch (align) {
    case CellAlign::Right:
        // The added space keeps right-aligned text off the cell's right border.
        meta.TextRectA(text + u' ', cell, 右对齐垂直居中);
        break;
    case CellAlign::Centre:
        meta.TextRectA(text, cell, 水平垂直居中);
        break;
    case CellAlign::Left:
        meta.TextRect(text, cell.Left + 1, cell.Top, cell.Right - 1, cell.Bottom, 左对齐垂直居中);
        break;
    }
}

//! The second ","-separated part of a flow sub-work's FlowInfo: its group.
QString flowGroupOf(const CTask &work)
{
    return work.FlowInfo.section(u',', 1, 1);
}

} // namespace

HdtTableColumns HdtTableColumns::of(const CHDT &view)
{
    return {entriesBeforeLast(view.GridsInfo), entriesBeforeLast(view.GridsWidth)};
}

void StoreGridColumns(CHDT &view, const TaskGrid &grid)
{
    view.GridsInfo.clear();
    view.GridsWidth.clear();
    const float twipsPerPixel = ScreenMetrics::current().twipsPerPixelX();
    for (int32_t col = 1; col < grid.Cols(); ++col) {
        const int32_t width = grid.ColWidth(col);
        if (width <= 0)
            continue;
        // Both lists grow in the same pass, so entry i of one belongs to entry i of the other. A
        // column of 1500 twips at 15 twips per pixel is stored as width 100.
        view.GridsInfo += QString::number(col) + u';';
        view.GridsWidth += QString::number(vb::CLng(width / twipsPerPixel)) + u';';
    }
}

void DrawHdtTableCells(MoxMeta &meta, RECT &row, const HdtTableColumns &table, const CTask &work,
                       const TaskGrid &grid, float p)
{
    const int32_t tableLeft = row.Right;
    const int32_t gridRow = work.HDTGridRow;
    // A work without a row in the grid draws neither cells nor line and leaves the rectangle where
    // it was.
    if (gridRow < 0 || gridRow >= grid.Rows())
        return;
    // The shorter list sets the limit, so lists of different length are not read past their end.
    const qsizetype count = std::min(table.columns.size(), table.widths.size());
    for (qsizetype i = 0; i < count; ++i) {
        row.Left = row.Right;
        // Each right edge builds on the rounded left edge, which is the previous cell's right
        // edge, so cells meet without gaps.
        row.Right = vb::CLng(p * vb::Val(table.widths[i]) + row.Left);
        const int32_t col = table.columns[i].toInt();
        const QString text = grid.TextMatrix(gridRow, col);
        drawCell(meta, row, text, alignmentOf(grid.ColAlignment(col), text));
    }
    meta.LineT(tableLeft, row.Bottom, row.Right - 1, row.Bottom);
}

void DrawHdtFlowLabelRow(MoxMeta &meta, RECT &row, const HdtTableColumns &table, const QString &label, float p,
                         int32_t gridsAllWidth)
{
    // Skips a row that ends at or left of 0: width 300 at scale 1 from -320 ends at -20. The
    // rectangle is then not advanced.
    if (p * gridsAllWidth + row.Right <= 0)
        return;
    for (qsizetype i = 0; i < table.widths.size(); ++i) {
        row.Left = row.Right;
        row.Right = vb::CLng(p * vb::Val(table.widths[i]) + row.Left);
        // Only the second cell carries the label, so a table of one column shows just the line.
        if (i == 1)
            meta.TextRect(u"    "_qs + label, row.Left + 1, row.Top, row.Right, row.Bottom - 1, 左对齐垂直居中);
    }
    meta.LineT(0, row.Bottom, row.Right, row.Bottom);
}

void NumberHdtPrintRows(CHDT &view, CTasks &shown)
{
    int32_t given = 0;
    QHash<QString, int32_t> groupRows;
    std::vector<int32_t> outside;
    for (const CTaskPtr &work : shown) {
        if (view.blnTimeRegion) {
            float s = 0;
            float e = 0;
            view.GetTaskTime(*work, s, e);
            // Touching the region is not enough: for a region from 10 to 20, a work from 5 to 10
            // is outside and one from 9 to 11 is inside.
            if (!(s < view.EndTimeRegion && e > view.StartTimeRegion)) {
                // Ids are collected and removed after the loop, because taking works out of the
                // list would disturb the iteration over it.
                outside.push_back(work->Id);
                continue;
            }
        }
        if (work->Flow == 2 && view.FlowStyle != 0) {
            const QString group = flowGroupOf(*work);
            auto known = groupRows.constFind(group);
            // The first work of a group takes the next number and later ones reuse it, even with
            // other works between. A, g, B, g get rows 1, 2, 3, 2, and Rows becomes 3.
            if (known == groupRows.constEnd())
                known = groupRows.insert(group, ++given);
            work->HdtRow = *known;
            continue;
        }
        work->HdtRow = ++given;
    }
    for (int32_t id : outside)
        shown.Remove(id);
    view.Rows = given;
    // The rows changed under the index of the window's relation lines.
    view.mLinkSpans.clear();
}

bool NotInList(const QString &text, const QString &list)
{
    // Splitting an empty list would give one empty entry, and an empty text would then count as
    // found.
    if (list.isEmpty())
        return true;
    // Whole entries are compared, so "1" is not found in "10;11;".
    return !list.split(u';').contains(text);
}

} // namespace varo
