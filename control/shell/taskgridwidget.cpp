/*
 * A table view that is addressed in flex-grid terms: row 0 is the header, data rows start at 1,
 * and sizes are in twips. Texts and alignments live in the model, while widths and heights are
 * kept here in twips and turned into pixels for Qt's headers. Rows, columns and heights must be
 * sized together with the model, and column widths are given to the view again after each model
 * reset. Mouse, key and input method events are passed on as signals, and a receiver can claim a
 * key or composed text before the view acts on it.
 */
#include "shell/taskgridwidget.h"

#include "shell/taskgridmodel.h"

#include "base/screenmetrics.h"
#include "base/vberror.h"
#include "base/vbnumbers.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QSet>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace varo {

namespace {

// Both are twips: at 15 twips per pixel a new column is 64 pixels wide and a row 16 high.
constexpr int32_t DefaultColWidth = 960;
constexpr int32_t DefaultRowHeight = 240;

int16_t alignmentCode(QChar mark)
{
    switch (mark.unicode()) {
    case u'<': return 1;
    case u'^': return 4;
    case u'>': return 7;
    default: return 9;
    }
}

} // namespace

TaskGridWidget::TaskGridWidget(QWidget *parent) : QTableView(parent), m_model(new TaskGridModel(this))
{
    setModel(m_model);
    setFrameShape(QFrame::NoFrame);
    // Scrolling per item makes the scroll bar's value a count of rows, which TopRow and setTopRow
    // rely on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Qt would otherwise hold sections to the style's minimum size, and small heights or widths
    // set in twips would not show.
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(1);
    // The header's entry must exist before applyHeaderHeight reads the front of the list.
    m_rowHeights.assign(1, DefaultRowHeight);
    verticalHeader()->setDefaultSectionSize(toPixelsY(m_dataRowHeight));
    applyHeaderHeight();
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Q_EMIT topRowChanged(TopRow()); });
    // The header learns of new columns only when the model's reset ends, which a batch
    // holds back: the widths kept in twips are given to the sections then.
    connect(m_model, &QAbstractItemModel::modelReset, this, &TaskGridWidget::applyColumnWidths);
    // A width the user drags is kept in twips; the ones set here already are.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        // Without the flag, widths set in code would come back rounded: 100 twips at 15 per pixel
        // show as 7 pixels and would be stored as 105. Size 0 is skipped because it comes from
        // hiding a column, not from a width to keep.
        if (!m_settingWidth && column >= 0 && size_t(column) < m_colWidths.size() && size > 0)
            m_colWidths[size_t(column)] = int32_t(vb::Round(size * ScreenMetrics::current().twipsPerPixelX()));
    });
}

int TaskGridWidget::toPixelsX(int32_t twips) const
{
    return int(vb::Round(twips / ScreenMetrics::current().twipsPerPixelX()));
}

int TaskGridWidget::toPixelsY(int32_t twips) const
{
    return int(vb::Round(twips / ScreenMetrics::current().twipsPerPixelY()));
}

int32_t TaskGridWidget::Rows() const
{
    return m_model->gridRows();
}

void TaskGridWidget::setRows(int32_t rows)
{
    rows = std::max(rows, 1);
    // The model goes first because it may refuse the size by throwing; the heights then still
    // match the old row count.
    m_model->setGridRows(rows);
    m_rowHeights.resize(size_t(rows), m_dataRowHeight);
}

int32_t TaskGridWidget::Cols() const
{
    return m_model->gridCols();
}

void TaskGridWidget::setCols(int32_t cols)
{
    m_model->setGridCols(cols);
    m_colWidths.resize(size_t(std::max(cols, 0)), DefaultColWidth);
}

int32_t TaskGridWidget::TopRow() const
{
    // The scroll bar counts data rows from 0, so value 0 is grid row 1.
    return verticalScrollBar()->value() + 1;
}

void TaskGridWidget::setTopRow(int32_t row)
{
    // A refill lays the view out only when the event loop comes back: the
    // scroll range must count the rows now held, or a top row below the
    // old last one would be cut to it.
    executeDelayedItemsLayout();
    // Rows below 1 are taken as 1, and the scroll bar itself cuts a row past its range.
    verticalScrollBar()->setValue(std::max(row, 1) - 1);
}

int32_t TaskGridWidget::Row() const
{
    // 0 means that no cell is current, since the header row can't be.
    const QModelIndex at = currentIndex();
    return at.isValid() ? at.row() + 1 : 0;
}

void TaskGridWidget::setRow(int32_t row)
{
    // The header and rows outside the grid leave the current cell where it is; a valid row keeps
    // the current column.
    if (row < 1 || row >= Rows())
        return;
    setCurrentIndex(m_model->index(row - 1, std::max(Col(), 0)));
}

int32_t TaskGridWidget::Col() const
{
    const QModelIndex at = currentIndex();
    return at.isValid() ? at.column() : 0;
}

void TaskGridWidget::setCol(int32_t column)
{
    // A current cell needs a data row, so nothing happens while the grid has only its header. With
    // no current row yet, row 1 is taken.
    if (column < 0 || column >= Cols() || Rows() < 2)
        return;
    setCurrentIndex(m_model->index(std::max(Row(), 1) - 1, column));
}

QString TaskGridWidget::TextMatrix(int32_t row, int32_t column) const
{
    return m_model->cell(row, column);
}

void TaskGridWidget::setTextMatrix(int32_t row, int32_t column, const QString &text)
{
    m_model->setCell(row, column, text);
}

QString TaskGridWidget::Text() const
{
    return TextMatrix(Row(), Col());
}

void TaskGridWidget::setText(const QString &text)
{
    setTextMatrix(Row(), Col(), text);
}

int32_t TaskGridWidget::ColWidth(int32_t column) const
{
    return column >= 0 && size_t(column) < m_colWidths.size() ? m_colWidths[size_t(column)] : 0;
}

void TaskGridWidget::setColWidth(int32_t column, int32_t twips)
{
    if (column < 0 || size_t(column) >= m_colWidths.size())
        return;
    m_colWidths[size_t(column)] = std::max(twips, 0);
    showColumnWidth(column);
}

void TaskGridWidget::showColumnWidth(int32_t column)
{
    // A width that rounds to no pixel hides the column: 7 twips at 15 per pixel give 0. The twips
    // stay stored, so ColWidth still returns 7.
    const int pixels = toPixelsX(m_colWidths[size_t(column)]);
    // Hiding and resizing both raise sectionResized; the flag keeps that handler from overwriting
    // the stored twips.
    m_settingWidth = true;
    setColumnHidden(column, pixels == 0);
    if (pixels > 0)
        horizontalHeader()->resizeSection(column, pixels);
    m_settingWidth = false;
}

void TaskGridWidget::applyColumnWidths()
{
    for (size_t column = 0; column < m_colWidths.size(); ++column)
        showColumnWidth(int32_t(column));
}

int16_t TaskGridWidget::ColAlignment(int32_t column) const
{
    return m_model->alignment(column);
}

int32_t TaskGridWidget::RowHeight(int32_t row) const
{
    return row >= 0 && size_t(row) < m_rowHeights.size() ? m_rowHeights[size_t(row)] : 0;
}

void TaskGridWidget::setRowHeight(int32_t row, int32_t twips)
{
    if (row < 0 || size_t(row) >= m_rowHeights.size())
        return;
    // A row taller than any widget may be would stall the layout for a minute.
    if (toPixelsY(twips) > QWIDGETSIZE_MAX)
        throw VbError(VbError::InvalidArgument);
    // Stored only after the check, so a refused height changes nothing.
    m_rowHeights[size_t(row)] = twips;
    if (row == 0) {
        applyHeaderHeight();
    } else if (twips != m_dataRowHeight) {
        // The view shows one height for the data rows, the one set last, and rows added later
        // start with it. The list still keeps the value given for each row. Passing the height
        // already in use skips the header's work, which matters when a host sets it row by row.
        m_dataRowHeight = twips;
        verticalHeader()->setDefaultSectionSize(std::max(toPixelsY(twips), 1));
    }
}

void TaskGridWidget::applyHeaderHeight()
{
    horizontalHeader()->setFixedHeight(std::max(toPixelsY(m_rowHeights.front()), 1));
}

void TaskGridWidget::setRedraw(bool on)
{
    // Calls nest: each setRedraw(false) needs its own setRedraw(true), and the view is told at the
    // last one.
    if (on)
        m_model->endBatch();
    else
        m_model->beginBatch();
}

void TaskGridWidget::fitColumnToTexts(int32_t column, int32_t lastRow)
{
    const QFontMetrics metrics(font());
    const float twipsPerPixel = ScreenMetrics::current().twipsPerPixelX();
    const auto twipsOf = [&](const QString &text) {
        return int32_t(vb::Round(metrics.horizontalAdvance(text) * twipsPerPixel));
    };
    // The margin of 100 twips is added only when a text exceeds the width so far, margin included.
    // A header of 900 gives 1000; a cell of 950 then changes nothing, and one of 1010 makes it
    // 1110.
    int32_t width = twipsOf(TextMatrix(0, column)) + 100;
    // A text met before can widen nothing more: dates, durations and empty
    // cells repeat over a long plan, and each is measured once.
    QSet<QString> measured;
    for (int32_t row = 1; row <= lastRow; ++row) {
        const QString text = TextMatrix(row, column);
        // An unchanged set size after the insert means the text was there already, which saves a
        // separate lookup.
        const qsizetype before = measured.size();
        measured.insert(text);
        if (measured.size() == before)
            continue;
        const int32_t cell = twipsOf(text);
        if (cell > width)
            width = cell + 100;
    }
    if (width > 0)
        setColWidth(column, width);
}

bool TaskGridWidget::ColIsVisible(int32_t column) const
{
    if (column < 0 || column >= Cols() || isColumnHidden(column))
        return false;
    const int left = columnViewportPosition(column);
    // A column counts as visible when any part of it lies in the viewport, even one cut off at
    // either edge.
    return left < viewport()->width() && left + columnWidth(column) > 0;
}

QRect TaskGridWidget::cellRect(int32_t row, int32_t column) const
{
    // The header is not part of the viewport's cells, so row 0 gives an empty rectangle.
    return row < 1 ? QRect() : visualRect(m_model->index(row - 1, column));
}

std::pair<int32_t, int32_t> TaskGridWidget::cellAt(const QPoint &at) const
{
    // Below the last row the row is -1, and right of the last column the column is -1. Row 0 is
    // never returned.
    const int row = rowAt(at.y());
    return {row < 0 ? -1 : row + 1, columnAt(at.x())};
}

// The view moves its current cell first, so receivers read the cell pressed.
void TaskGridWidget::mousePressEvent(QMouseEvent *event)
{
    QTableView::mousePressEvent(event);
    Q_EMIT mousePressed(event);
}

void TaskGridWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QTableView::mouseReleaseEvent(event);
    Q_EMIT mouseReleased(event);
}

void TaskGridWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    Q_EMIT mouseDoubleClicked(event);
}

void TaskGridWidget::keyPressEvent(QKeyEvent *event)
{
    // Key events arrive accepted, so the mark is cleared first. A receiver that handles the key
    // accepts it, and the view's own handling, such as moving the current cell, is then left out.
    event->ignore();
    Q_EMIT keyPressed(event);
    if (!event->isAccepted())
        QTableView::keyPressEvent(event);
}

void TaskGridWidget::inputMethodEvent(QInputMethodEvent *event)
{
    // Composed text is claimed the same way as a key.
    event->ignore();
    Q_EMIT inputMethodComposed(event);
    if (!event->isAccepted())
        QTableView::inputMethodEvent(event);
}

// Left empty to switch off the view's search, which would move the current cell to a row whose
// text starts with the typed characters.
void TaskGridWidget::keyboardSearch(const QString &) {}

void TaskGridWidget::Clear()
{
    m_model->clearCells();
}

void TaskGridWidget::setFormatString(const QString &format)
{
    m_formatString = format;
    const QStringList fields = format.split(u'|');
    // The batch turns the new columns, alignments and header texts into a single update, and it
    // may sit inside one the caller has opened.
    setRedraw(false);
    // A format with fewer fields never removes columns; those past its last field keep their text
    // and alignment.
    if (Cols() < fields.size())
        setCols(int32_t(fields.size()));
    for (int32_t c = 0; c < fields.size(); ++c) {
        const QString &field = fields[c];
        // "<Name|^Days|Cost" gives codes 1, 4 and 9 and the headers "Name", "Days" and "Cost". An
        // empty field is caught first, because front() needs at least one character.
        const int16_t code = field.isEmpty() ? int16_t(9) : alignmentCode(field.front());
        m_model->setAlignment(c, code);
        // Code 9 means there was no mark, so the whole field is the header text; otherwise its
        // first character is cut off.
        m_model->setCell(0, c, code == 9 ? field : field.mid(1));
    }
    setRedraw(true);
}

} // namespace varo
