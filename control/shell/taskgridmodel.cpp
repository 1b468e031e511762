/*
 * Holds the grid's texts in one row-major array and presents them to Qt with row 0 moved out into
 * the horizontal header, so grid row r is model row r - 1. Size changes and clearing go through a
 * model reset, single writes through change signals. An open batch holds both back: structure
 * changes leave one reset open, text changes only raise a flag, and the outermost endBatch sends
 * whichever is due.
 */
#include "shell/taskgridmodel.h"

#include "base/vberror.h"

namespace varo {

namespace {

// Codes run in threes per horizontal side, and the vertical place within a three is dropped: the
// text is centred vertically. For the general code the test follows C number format, so "12.5"
// goes right, while "1,200" and an empty text go left.
Qt::Alignment qtAlignment(int16_t code, const QString &text)
{
    switch (code) {
    case 0: case 1: case 2: return Qt::AlignLeft | Qt::AlignVCenter;
    case 3: case 4: case 5: return Qt::AlignHCenter | Qt::AlignVCenter;
    case 6: case 7: case 8: return Qt::AlignRight | Qt::AlignVCenter;
    default: {
        // General: numbers to the right, texts to the left.
        bool number = false;
        text.trimmed().toDouble(&number);
        return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    }
}

} // namespace

TaskGridModel::TaskGridModel(QObject *parent) : QAbstractTableModel(parent)
{
    resize(1, 0);
}

void TaskGridModel::checkSize(int32_t rows, int32_t cols)
{
    // With 12 columns the limit of 33,554,432 cells allows 2,796,202 rows. The product is taken in
    // size_t, because two int32_t factors could overflow before the comparison.
    if (size_t(rows) * size_t(std::max(cols, 1)) > MostCells)
        throw VbError(VbError::OutOfMemory);
}

void TaskGridModel::setGridRows(int32_t rows)
{
    rows = std::max(rows, 1);
    if (rows == m_rows)
        return;
    // The check must come before the reset opens: a throw after beginResetModel would leave the
    // views waiting for an end that never comes.
    checkSize(rows, m_cols);
    beginStructureChange();
    resize(rows, m_cols);
    endStructureChange();
}

void TaskGridModel::setGridCols(int32_t cols)
{
    cols = std::max(cols, 0);
    if (cols == m_cols)
        return;
    checkSize(m_rows, cols);
    beginStructureChange();
    resize(m_rows, cols);
    endStructureChange();
}

void TaskGridModel::resize(int32_t rows, int32_t cols)
{
    // With the column count unchanged each cell keeps its index, so rows are added or cut at the
    // end of the array without moving the others.
    if (cols == m_cols) {
        m_cells.resize(size_t(rows) * size_t(cols));
    } else {
        // A new column count shifts the indexes: cell (2, 1) sits at 7 with three columns and at
        // 11 with five. The cells both sizes share are therefore moved one by one into a new
        // array.
        std::vector<QString> cells(size_t(rows) * size_t(cols));
        const int32_t keepRows = std::min(rows, m_rows);
        const int32_t keepCols = std::min(cols, m_cols);
        for (int32_t r = 0; r < keepRows; ++r)
            for (int32_t c = 0; c < keepCols; ++c)
                cells[size_t(r) * size_t(cols) + size_t(c)] = std::move(m_cells[size_t(r) * size_t(m_cols) + size_t(c)]);
        m_cells = std::move(cells);
        m_alignments.resize(size_t(cols), 9);
    }
    m_rows = rows;
    m_cols = cols;
}

bool TaskGridModel::valid(int32_t row, int32_t column) const
{
    return row >= 0 && row < m_rows && column >= 0 && column < m_cols;
}

QString TaskGridModel::cell(int32_t row, int32_t column) const
{
    return valid(row, column) ? m_cells[size_t(row) * size_t(m_cols) + size_t(column)] : QString();
}

void TaskGridModel::setCell(int32_t row, int32_t column, const QString &text)
{
    if (!valid(row, column))
        return;
    QString &slot = m_cells[size_t(row) * size_t(m_cols) + size_t(column)];
    // An equal text sends no signal, so rewriting unchanged cells costs no repaint.
    if (slot == text)
        return;
    slot = text;
    if (m_batch > 0) {
        m_textChanged = true;
    } else if (row == 0) {
        Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
    } else {
        const QModelIndex at = index(row - 1, column);
        Q_EMIT dataChanged(at, at, {Qt::DisplayRole});
    }
}

void TaskGridModel::clearCells()
{
    beginStructureChange();
    for (QString &text : m_cells)
        text.clear();
    endStructureChange();
}

int16_t TaskGridModel::alignment(int32_t column) const
{
    return column >= 0 && column < m_cols ? m_alignments[size_t(column)] : int16_t(9);
}

void TaskGridModel::setAlignment(int32_t column, int16_t code)
{
    if (column < 0 || column >= m_cols)
        return;
    m_alignments[size_t(column)] = code;
    if (m_batch > 0)
        m_textChanged = true;
    else if (m_rows > 1)
        Q_EMIT dataChanged(index(0, column), index(m_rows - 2, column), {Qt::TextAlignmentRole});
}

void TaskGridModel::beginBatch()
{
    ++m_batch;
}

void TaskGridModel::endBatch()
{
    // An endBatch without a matching beginBatch is ignored, and inner ends only count down.
    if (m_batch == 0 || --m_batch > 0)
        return;
    // A reset makes the view read everything again, so it also covers text changes noted in the
    // batch.
    if (m_resetOpen) {
        m_resetOpen = false;
        m_textChanged = false;
        endResetModel();
    } else if (m_textChanged) {
        m_textChanged = false;
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, std::max(m_cols - 1, 0));
        if (m_rows > 1 && m_cols > 0)
            Q_EMIT dataChanged(index(0, 0), index(m_rows - 2, m_cols - 1));
    }
}

void TaskGridModel::beginStructureChange()
{
    // Several size changes in one batch share this reset; Qt expects each beginResetModel to be
    // paired with one endResetModel.
    if (!m_resetOpen) {
        beginResetModel();
        m_resetOpen = true;
    }
}

void TaskGridModel::endStructureChange()
{
    if (m_batch == 0 && m_resetOpen) {
        m_resetOpen = false;
        endResetModel();
    }
}

int TaskGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows - 1;
}

int TaskGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant TaskGridModel::data(const QModelIndex &index, int role) const
{
    const int32_t row = index.row() + 1;
    if (role == Qt::DisplayRole)
        return cell(row, index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(qtAlignment(alignment(index.column()), cell(row, index.column())));
    return {};
}

QVariant TaskGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return cell(0, section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

} // namespace varo
