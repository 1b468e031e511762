#pragma once

#include "model/ctask.h"

#include <QString>
#include <cstdint>

namespace varo {

/*!
 * What the outline routines need of the control's task grid: its rows and
 * cells (column 1 the work's id, column 2 its indented name with the
 * expand marker) and the filling of one row from a work.
 */
class TaskGrid
{
public:
    virtual ~TaskGrid() = default;

    //! The first visible row.
    virtual int32_t TopRow() const = 0;
    virtual void setTopRow(int32_t row) = 0;
    //! The row count.
    virtual int32_t Rows() const = 0;
    virtual QString TextMatrix(int32_t row, int32_t column) const = 0;
    virtual void setTextMatrix(int32_t row, int32_t column, const QString &text) = 0;
    //! Inserts a row holding \a text at \a index.
    virtual void AddItem(const QString &text, int32_t index) = 0;
    virtual void RemoveItem(int32_t index) = 0;
    //! Writes \a work into grid row \a row (0: the last row), growing the grid when the row is at its end.
    virtual void FillTaskGridRow(const CTaskPtr &work, int16_t flag, int32_t row) = 0;
};

} // namespace varo
