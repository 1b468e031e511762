#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <cstdint>

namespace varo {

/*!
 * The control's task grid as every routine reads and writes it: the
 * cell editor, the grid selection, the bar-chart drawing, its printed
 * table and the row filling. Row 0 is the header, column 1 holds the
 * work's id, column 2 its indented name with the outline marker. Column
 * widths and row heights are twips; alignment codes are the flex grid's
 * (0 to 2 left, 3 to 5 centre, 6 to 8 right, each top, centre, bottom;
 * 9 general). The grid widget implements it; tests keep a grid in memory.
 */
class VARO_CHART_EXPORT TaskGrid
{
public:
    virtual ~TaskGrid() = default;

    //! The row count, the header's included.
    virtual int32_t Rows() const = 0;
    virtual void setRows(int32_t rows) = 0;
    virtual int32_t Cols() const = 0;
    //! The first visible row.
    virtual int32_t TopRow() const = 0;
    virtual void setTopRow(int32_t row) = 0;
    virtual QString TextMatrix(int32_t row, int32_t column) const = 0;
    virtual void setTextMatrix(int32_t row, int32_t column, const QString &text) = 0;
    virtual int32_t ColWidth(int32_t column) const = 0;
    virtual int16_t ColAlignment(int32_t column) const = 0;
    virtual int32_t RowHeight(int32_t row) const = 0;
    virtual void setRowHeight(int32_t row, int32_t twips) = 0;
    //! Switches repainting off while rows are written, on again after.
    virtual void setRedraw(bool on) = 0;

    //! Inserts a row holding \a text in column 0 at \a index (kept within 1 and the row count),
    //! moving the rows below down.
    void AddItem(const QString &text, int32_t index);

private:
    //! Copies the texts of rows [\a from, \a to) one row down.
    void shiftRowsDown(int32_t from, int32_t to);
};

} // namespace varo
