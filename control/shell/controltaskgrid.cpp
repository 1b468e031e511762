/*
 * Passes cell access through to the grid widget and builds row insertion and removal from copying
 * cell texts. Insertion adds a row at the end and then shifts texts down; removal shifts texts up
 * and then drops the last row. In both orders the rows being copied to exist, and row 0 stays
 * where it is.
 */
#include "shell/controltaskgrid.h"

#include "hdtdraw/taskgridrow.h"
#include "shell/taskgridwidget.h"
#include "shell/usercontrol1.h"
#include "state/controlstate.h"
#include "views/chdt.h"

namespace varo {

int32_t ControlTaskGrid::TopRow() const { return m_control.grid().TopRow(); }

void ControlTaskGrid::setTopRow(int32_t row) { m_control.grid().setTopRow(row); }

int32_t ControlTaskGrid::Rows() const { return m_control.grid().Rows(); }

QString ControlTaskGrid::TextMatrix(int32_t row, int32_t column) const
{
    return m_control.grid().TextMatrix(row, column);
}

void ControlTaskGrid::setTextMatrix(int32_t row, int32_t column, const QString &text)
{
    m_control.grid().setTextMatrix(row, column, text);
}

void ControlTaskGrid::shiftRows(int32_t from, int32_t to, int32_t by)
{
    TaskGridWidget &grid = m_control.grid();
    const auto copyRow = [&](int32_t row) {
        for (int32_t column = 0; column < grid.Cols(); ++column)
            grid.setTextMatrix(row + by, column, grid.TextMatrix(row, column));
    };
    // Copying must start at the end the texts move towards, or a row is overwritten before it is
    // read. Rows [2, 5) by 1 go 4 to 5, 3 to 4, 2 to 3; starting at 2 would spread row 2's texts
    // over all of them.
    if (by > 0) {
        for (int32_t row = to - 1; row >= from; --row)
            copyRow(row);
    } else {
        for (int32_t row = from; row < to; ++row)
            copyRow(row);
    }
}

void ControlTaskGrid::AddItem(const QString &text, int32_t index)
{
    TaskGridWidget &grid = m_control.grid();
    const int32_t rows = grid.Rows();
    // With 6 rows, an index of 0 becomes 1 and an index of 9 becomes 6, which appends: the shift
    // then has nothing to copy.
    index = std::clamp(index, 1, rows);
    grid.setRedraw(false);
    grid.setRows(rows + 1);
    shiftRows(index, rows, 1);
    // The shift copies and does not clear, so the new row still holds the texts of the row it
    // displaced.
    for (int32_t column = 0; column < grid.Cols(); ++column)
        grid.setTextMatrix(index, column, QString());
    grid.setTextMatrix(index, 0, text);
    grid.setRedraw(true);
}

void ControlTaskGrid::RemoveItem(int32_t index)
{
    TaskGridWidget &grid = m_control.grid();
    const int32_t rows = grid.Rows();
    if (index < 1 || index >= rows)
        return;
    grid.setRedraw(false);
    // Removing row 2 of 6 copies rows 3 to 5 onto 2 to 4; the leftover copy in row 5 goes with the
    // shrink.
    shiftRows(index + 1, rows, -1);
    grid.setRows(rows - 1);
    grid.setRedraw(true);
}

void ControlTaskGrid::FillTaskGridRow(const CTaskPtr &work, int16_t, int32_t row)
{
    const ControlState &state = m_control.state();
    // The qualifier is needed: inside the class the plain name finds this method and not the free
    // function. The unnamed flag has no influence on the filling.
    varo::FillTaskGridRow(m_control.grid(), *work, *state.printSet->mHDT, *state.Project, row, m_control.ShowXH());
}

} // namespace varo
