#pragma once

#include "planops/taskgrid.h"
#include "varo_chart_export.h"

#include <QTableView>
#include <utility>
#include <vector>

namespace varo {

class TaskGridModel;

/*!
 * The task grid: a QTableView over a model of our own, offering the flex
 * grid's members the control and the drawing use. Row 0 is the header,
 * column 0 the fixed column; widths and heights are twips, converted with
 * the screen's twips per pixel. The view draws every data row at the height
 * the rows were last given (the control gives them all the chart's row
 * height), so scrolling a grid of 100,000 rows costs what the screen shows.
 *
 * It edits nothing itself: presses, releases, double clicks, keys and
 * input-method text go out as signals after the view has moved its
 * current cell, and the control's grid editing decides what they do.
 */
class VARO_CHART_EXPORT TaskGridWidget : public QTableView, public TaskGrid
{
    Q_OBJECT

public:
    explicit TaskGridWidget(QWidget *parent = nullptr);

    int32_t Rows() const override;
    void setRows(int32_t rows) override;
    int32_t Cols() const override;
    void setCols(int32_t cols);
    int32_t TopRow() const override;
    void setTopRow(int32_t row) override;
    //! The current cell, flex-grid rows (1 the first data row).
    int32_t Row() const;
    void setRow(int32_t row);
    int32_t Col() const;
    void setCol(int32_t column);
    QString TextMatrix(int32_t row, int32_t column) const override;
    void setTextMatrix(int32_t row, int32_t column, const QString &text) override;
    //! The text of the current cell.
    QString Text() const;
    void setText(const QString &text);
    int32_t ColWidth(int32_t column) const override;
    void setColWidth(int32_t column, int32_t twips);
    int16_t ColAlignment(int32_t column) const override;
    int32_t RowHeight(int32_t row) const override;
    void setRowHeight(int32_t row, int32_t twips) override;
    void setRedraw(bool on) override;
    //! Column \a column as wide as its widest text in rows 1 to \a lastRow, the header's included, and 100 twips more.
    void fitColumnToTexts(int32_t column, int32_t lastRow);
    //! Whether any part of \a column lies in the visible area.
    bool ColIsVisible(int32_t column) const;
    //! Empties every cell, the header's too.
    void Clear();
    //! Searches nothing: typed text edits the current cell or does nothing, and never
    //! moves the grid to another work whose text starts with it.
    void keyboardSearch(const QString &search) override;

    QString FormatString() const { return m_formatString; }
    /*!
     * "|"-separated header fields, each opened by "<" (left), "^" (centre)
     * or ">" (right): sets the columns, the header texts and alignments.
     */
    void setFormatString(const QString &format);

    //! The cell model, for tests and the control's row mapping.
    const TaskGridModel &cells() const { return *m_model; }
    //! Pixels of cell (\a row, \a column) in the viewport; empty for the header row.
    QRect cellRect(int32_t row, int32_t column) const;
    //! The flex-grid row and column at viewport pixel \a at (-1 outside the cells).
    std::pair<int32_t, int32_t> cellAt(const QPoint &at) const;

Q_SIGNALS:
    //! The rows shown changed: the chart follows the top row.
    void topRowChanged(int32_t topRow);
    void mousePressed(QMouseEvent *event);
    void mouseReleased(QMouseEvent *event);
    void mouseDoubleClicked(QMouseEvent *event);
    //! A key the grid has not used: a receiver that takes it accepts it.
    void keyPressed(QKeyEvent *event);
    //! Text an input method composes on the grid: a receiver that takes it accepts it.
    void inputMethodComposed(QInputMethodEvent *event);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    void applyHeaderHeight();
    //! Gives column \a column's section its width in twips; hidden at 0.
    void showColumnWidth(int32_t column);
    void applyColumnWidths();
    int toPixelsX(int32_t twips) const;
    int toPixelsY(int32_t twips) const;

    TaskGridModel *m_model;
    std::vector<int32_t> m_colWidths;
    std::vector<int32_t> m_rowHeights;
    int32_t m_dataRowHeight = 240;
    QString m_formatString;
    bool m_settingWidth = false;
};

} // namespace varo
