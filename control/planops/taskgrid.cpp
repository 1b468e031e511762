/*
 * Inserts a row by growing the grid at its end and moving cell texts down.
 */
#include "planops/taskgrid.h"

#include <algorithm>

namespace varo {

void TaskGrid::shiftRowsDown(int32_t from, int32_t to)
{
    // Goes from the bottom up, so each row is copied before it is overwritten.
    for (int32_t row = to - 1; row >= from; --row)
        for (int32_t column = 0; column < Cols(); ++column)
            setTextMatrix(row + 1, column, TextMatrix(row, column));
}

void TaskGrid::AddItem(const QString &text, int32_t index)
{
    const int32_t rows = Rows();
    // With 5 rows, index 9 becomes 5 and appends.
    index = std::clamp(index, 1, rows);
    setRedraw(false);
    setRows(rows + 1);
    shiftRowsDown(index, rows);
    for (int32_t column = 0; column < Cols(); ++column)
        setTextMatrix(index, column, QString());
    setTextMatrix(index, 0, text);
    setRedraw(true);
}

} // namespace varo
