#pragma once

#include <cstdint>

namespace varo {

/*!
 * What the work commands need of the control's grid and chart: the grid's
 * current row, the bar chart shown again (ShowHDT) and the kind of the
 * works it adds. Grid and chart follow the document's reports of the
 * other commands. Implemented by the control widget.
 */
class WorkCommandHost
{
public:
    virtual ~WorkCommandHost() = default;
    //! The grid's current row, 0 for none.
    virtual int32_t gridRow() const = 0;
    virtual void setGridRow(int32_t row) = 0;
    virtual void ShowHDT() = 0;
    //! The kind of a new work (UserControl1::intDefaultTaskType).
    virtual int16_t defaultTaskType() const = 0;
};

} // namespace varo
