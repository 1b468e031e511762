#pragma once

#include <cstdint>

namespace varo {

/*!
 * What the grid's cell editor needs of the control besides the grid's
 * cells: the grid's current cell and the kind of a work typed into the
 * blank row. Grid and chart follow the document's reports of a commit.
 * Implemented by the control widget.
 */
class CellEditorHost
{
public:
    virtual ~CellEditorHost() = default;
    virtual int32_t gridRow() const = 0;
    virtual int32_t gridCol() const = 0;
    virtual void setGridCell(int32_t row, int32_t col) = 0;
    //! The kind of a new work (UserControl1::intDefaultTaskType).
    virtual int16_t defaultTaskType() const = 0;
    //! The rows the bar chart shows: a work typed into the blank row takes the row after them.
    virtual int32_t chartRows() const = 0;
};

} // namespace varo
