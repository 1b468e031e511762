#include "planops/taskgrid.h"

#include <algorithm>

namespace varo {

void TaskGrid::shiftRows(int32_t from, int32_t to, int32_t by)
{
    const auto copyRow = [&](int32_t row) {
        for (int32_t column = 0; column < Cols(); ++column)
            setTextMatrix(row + by, column, TextMatrix(row, column));
    };
    if (by > 0) {
        for (int32_t row = to - 1; row >= from; --row)
            copyRow(row);
    } else {
        for (int32_t row = from; row < to; ++row)
            copyRow(row);
    }
}

void TaskGrid::AddItem(const QString &text, int32_t index)
{
    const int32_t rows = Rows();
    index = std::clamp(index, 1, rows);
    setRedraw(false);
    setRows(rows + 1);
    shiftRows(index, rows, 1);
    for (int32_t column = 0; column < Cols(); ++column)
        setTextMatrix(index, column, QString());
    setTextMatrix(index, 0, text);
    setRedraw(true);
}

} // namespace varo
