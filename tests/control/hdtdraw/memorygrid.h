/*
 * Stands in for a real grid by keeping everything in public fields and hashes, which tests set and
 * read directly while the code under test goes through the TaskGrid interface. Nothing is checked
 * against rows or cols: writing a cell does not add a row, and setting fewer rows does not remove
 * cells.
 */
#pragma once

#include "planops/taskgrid.h"

#include <QHash>
#include <QPair>

namespace varo {

//! A task grid held in memory: cells, widths, alignments and row heights.
class MemoryGrid : public TaskGrid
{
public:
    int32_t Rows() const override { return rows; }
    void setRows(int32_t r) override { rows = r; }
    int32_t Cols() const override { return cols; }
    int32_t TopRow() const override { return top; }
    void setTopRow(int32_t row) override { top = row; }
    QString TextMatrix(int32_t row, int32_t column) const override { return cells.value({row, column}); }
    void setTextMatrix(int32_t row, int32_t column, const QString &text) override { cells[{row, column}] = text; }
    int32_t ColWidth(int32_t column) const override { return widths.value(column, 0); }
    // A column not set reads as 9, the general alignment, under which the table drawing puts
    // numbers right and other texts left.
    int16_t ColAlignment(int32_t column) const override { return alignments.value(column, 9); }
    int32_t RowHeight(int32_t row) const override { return heights.value(row, 240); }
    void setRowHeight(int32_t row, int32_t twips) override { heights[row] = twips; }
    void setRedraw(bool on) override { redraw = on; }

    int32_t rows = 1;
    int32_t cols = 10;
    int32_t top = 1;
    bool redraw = true;
    QHash<QPair<int32_t, int32_t>, QString> cells;
    QHash<int32_t, int32_t> widths;
    QHash<int32_t, int16_t> alignments;
    QHash<int32_t, int32_t> heights;
};

} // namespace varo
