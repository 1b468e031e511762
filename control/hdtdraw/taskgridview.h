#pragma once

#include <QString>
#include <cstdint>

namespace varo {

/*!
 * What the bar-chart drawing, its printed table and the row filling read and
 * write of the task grid: the flex-grid members they use. The grid widget
 * implements it; tests keep a grid in memory. Column widths and row heights
 * are twips; alignment codes are the flex grid's (0 to 2 left, 3 to 5
 * centre, 6 to 8 right, each top, centre, bottom; 9 general).
 */
class TaskGridView
{
public:
    virtual ~TaskGridView() = default;
    virtual int32_t Rows() const = 0;
    virtual void setRows(int32_t rows) = 0;
    virtual int32_t Cols() const = 0;
    virtual int32_t TopRow() const = 0;
    virtual QString TextMatrix(int32_t row, int32_t column) const = 0;
    virtual void setTextMatrix(int32_t row, int32_t column, const QString &text) = 0;
    virtual int32_t ColWidth(int32_t column) const = 0;
    virtual int16_t ColAlignment(int32_t column) const = 0;
    virtual int32_t RowHeight(int32_t row) const = 0;
    virtual void setRowHeight(int32_t row, int32_t twips) = 0;
    //! Switches repainting off while rows are written, on again after.
    virtual void setRedraw(bool on) = 0;
};

} // namespace varo
