#pragma once

#include "varo_chart_export.h"

#include <QAbstractTableModel>
#include <QString>
#include <cstdint>
#include <vector>

namespace varo {

/*!
 * The cells of the task grid in the flex grid's terms: row 0 is the header
 * (the view's horizontal header), rows 1 to Rows - 1 the data rows, column 0
 * the fixed column. Cells live in one flat array, so a grid of 100,000 rows
 * costs one string per cell and nothing per row beyond it.
 *
 * Writes made while a batch is open (beginBatch/endBatch, nested) tell the
 * view once, at the end of the outermost batch: a whole refill is one
 * model reset instead of a signal per cell.
 */
class VARO_CHART_EXPORT TaskGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TaskGridModel(QObject *parent = nullptr);

    /*!
     * The most cells a grid holds, a row without columns counting as one:
     * room for plans of millions of works, and a few hundred megabytes of
     * empty cells at most, so that no row or column count a host asks for
     * takes the process's memory. Beyond it the grid raises "内存不足"
     * (run-time error 7) and stays as it was.
     */
    static constexpr size_t MostCells = size_t(1) << 25;

    //! Flex-grid rows, the header row included.
    int32_t gridRows() const { return m_rows; }
    void setGridRows(int32_t rows);
    int32_t gridCols() const { return m_cols; }
    void setGridCols(int32_t cols);

    QString cell(int32_t row, int32_t column) const;
    void setCell(int32_t row, int32_t column, const QString &text);
    //! Empties every cell; rows and columns stay.
    void clearCells();

    //! Flex-grid alignment codes: 1 left, 4 centre, 7 right, 9 general.
    int16_t alignment(int32_t column) const;
    void setAlignment(int32_t column, int16_t code);

    void beginBatch();
    void endBatch();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    //! Starts a model reset unless one is open; inside a batch it stays open until the batch ends.
    void beginStructureChange();
    void endStructureChange();
    //! Raises "内存不足" for a grid of \a rows (at least 1) and \a cols beyond MostCells.
    static void checkSize(int32_t rows, int32_t cols);
    void resize(int32_t rows, int32_t cols);
    bool valid(int32_t row, int32_t column) const;

    int32_t m_rows = 1;
    int32_t m_cols = 0;
    std::vector<QString> m_cells;
    std::vector<int16_t> m_alignments;
    int m_batch = 0;
    bool m_resetOpen = false;
    bool m_textChanged = false;
};

} // namespace varo
