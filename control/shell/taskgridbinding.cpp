#include "shell/taskgridbinding.h"

#include "base/screenmetrics.h"
#include "base/vbnumbers.h"
#include "shell/controlcommands.h"
#include "hdtedit/gridselection.h"
#include "planops/outlinehelpers.h"
#include "ui/eventguard.h"
#include "shell/taskgridwidget.h"
#include "shell/usercontrol1.h"
#include "state/controlstate.h"
#include "views/chdt.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>

namespace varo {

namespace {

constexpr int32_t NameColumn = 2;
constexpr uint8_t Expand = 1;
constexpr uint8_t Collapse = 2;
//! The editor is this much narrower than its cell (twips).
constexpr int32_t EditorInset = 10;

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

//! A character from "0" to "z" typed without Ctrl, Alt or Meta: what opens the editor on a cell.
bool typesIntoCell(const QKeyEvent &event)
{
    const QString text = event.text();
    return !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && text.size() == 1 &&
           text.front() >= u'0' && text.front() <= u'z';
}

//! Draws what a commit reported before the next key moves on through the rows it gave.
void showCommit(UserControl1 &control)
{
    QCoreApplication::sendPostedEvents(&control, QEvent::MetaCall);
}

} // namespace

TaskGridBinding::TaskGridBinding(UserControl1 &control, ControlCommands &commands)
    : QObject(&control), m_control(control), m_commands(commands), m_grid(control.grid()),
      m_editor(control.state(), control.state(), m_grid, *this, m_flags),
      m_text(new QLineEdit(control.grid().viewport()))
{
    m_text->setObjectName(u"Text1"_qs);
    m_text->setFrame(false);
    m_text->hide();
    m_text->installEventFilter(this);
    connect(m_text, &QLineEdit::textEdited, this, [this] {
        m_editor.bnChanged = true;
        m_control.markChanged();
    });
    TaskGridWidget &grid = control.grid();
    connect(&grid, &TaskGridWidget::mousePressed, this, [this](QMouseEvent *e) { press(e); });
    connect(&grid, &TaskGridWidget::mouseReleased, this, [this](QMouseEvent *e) { release(e); });
    connect(&grid, &TaskGridWidget::mouseDoubleClicked, this, [this](QMouseEvent *) { doubleClick(); });
    connect(&grid, &TaskGridWidget::keyPressed, this, [this](QKeyEvent *e) { key(e); });
    connect(&grid, &TaskGridWidget::inputMethodComposed, this, [this](QInputMethodEvent *e) { compose(e); });
    // The grid's current row names the current work.
    connect(grid.selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { m_control.state().CurrentTask = workOfRow(m_control.grid().Row()); });
    // The editor stays over its cell while the grid scrolls.
    connect(&grid, &TaskGridWidget::topRowChanged, this, [this] {
        if (m_text->isVisible())
            m_text->move(m_control.grid().cellRect(gridRow(), gridCol()).topLeft());
    });
}

TaskGridBinding::~TaskGridBinding() = default;

void TaskGridBinding::syncFlags()
{
    m_flags = m_commands.flags();
}

// Editing is allowed and the current work, if any, is not read-only.
bool TaskGridBinding::editable() const
{
    const CTaskPtr &current = m_control.state().CurrentTask;
    return m_flags.AllowEdit && (!current || !current->readOnly);
}

CTaskPtr TaskGridBinding::workOfRow(int32_t row) const
{
    const QString id = m_control.grid().TextMatrix(row, 1).trimmed();
    return id.isEmpty() ? nullptr : m_control.state().Tasks->Item(id);
}

int32_t TaskGridBinding::gridRow() const { return m_control.grid().Row(); }

int32_t TaskGridBinding::gridCol() const { return m_control.grid().Col(); }

void TaskGridBinding::setGridCell(int32_t row, int32_t col)
{
    TaskGridWidget &grid = m_control.grid();
    grid.setRow(row);
    grid.setCol(col);
}

int16_t TaskGridBinding::defaultTaskType() const { return m_control.intDefaultTaskType; }

int32_t TaskGridBinding::chartRows() const { return m_control.state().printSet->mHDT->Rows; }

// The outline marker "[＋]" or "[－]" of a name cell lies under \a at.
bool TaskGridBinding::overMarker(const QPoint &at, int32_t row, int32_t col) const
{
    const TaskGridWidget &grid = m_control.grid();
    const QString text = grid.TextMatrix(row, col);
    const qsizetype open = text.indexOf(u'[');
    if (col != NameColumn || open < 0)
        return false;
    const QFontMetrics metrics(grid.font());
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    const int left = grid.cellRect(row, col).left() + margin + metrics.horizontalAdvance(text.left(open));
    return at.x() >= left && at.x() <= left + metrics.horizontalAdvance(u"[－]"_qs);
}

void TaskGridBinding::press(QMouseEvent *event)
{
    if (m_commands.globals().WorkInfoOpen)
        return;
    syncFlags();
    TaskGridWidget &grid = m_control.grid();
    const QPoint at = event->position().toPoint();
    // Plain names: Debian's clang cannot capture a structured binding in a lambda.
    const auto cell = grid.cellAt(at);
    const int32_t row = cell.first;
    const int32_t col = cell.second;
    const QString text = grid.TextMatrix(row, col);
    RunGuarded([&] {
        m_hideEditor = true;
        m_anchorRow = grid.Row();
        m_control.state().CurrentTask = workOfRow(m_anchorRow);
        if (event->button() == Qt::LeftButton && workOfRow(m_anchorRow))
            pressLeft(at, row, col);
        m_pressRow = grid.Row();
        m_pressCol = grid.Col();
    });
    Q_EMIT m_control.GridClick(m_control.state().CurrentTask, col, row, text);
    if (event->button() == Qt::RightButton)
        m_commands.popupOnGrid(event->globalPosition().toPoint());
}

// A left press on a row of a work: a marker opens or closes its summary; a
// press repeated on the cell of the previous press opens the editor.
void TaskGridBinding::pressLeft(const QPoint &at, int32_t row, int32_t col)
{
    TaskGridWidget &grid = m_control.grid();
    const int32_t current = grid.Row();
    if (col == NameColumn && overMarker(at, row, col)) {
        ControlState &state = m_control.state();
        const QString text = grid.TextMatrix(row, col);
        const uint8_t mode = text.contains(u"[＋]"_qs) ? Expand : text.contains(u"[－]"_qs) ? Collapse : 0;
        if (mode != 0) {
            // The summary's children join or leave the shown outline: the report's refill shows them.
            ToggleSummaryRow(state, state, state.CurrentTask, mode, current + 1);
            m_outlineChanged = true;
        }
    } else if (row == m_pressRow && col == m_pressCol) {
        m_hideEditor = false;
    }
    if (editable()) {
        if (m_hideEditor)
            hideEditor();
        else
            PlaceCellEditor();
    }
}

void TaskGridBinding::release(QMouseEvent *event)
{
    if (m_commands.globals().WorkInfoOpen || event->button() != Qt::LeftButton)
        return;
    RunGuarded([&] {
        TaskGridWidget &grid = m_control.grid();
        ControlState &state = m_control.state();
        if (m_outlineChanged) {
            m_outlineChanged = false;
            m_control.MapGridRowsToTasks();
            SelectGridRows(state, state, state, m_grid, grid.Row(), grid.Row());
            return;
        }
        // The drag moved the grid's cursor; the row it started on stays the current one.
        const int32_t end = grid.Row();
        if (end != m_anchorRow && m_anchorRow > 0)
            grid.setRow(m_anchorRow);
        state.CurrentTask = workOfRow(m_anchorRow);
        SelectGridRows(state, state, state, m_grid, m_anchorRow, end);
    });
}

void TaskGridBinding::doubleClick()
{
    if (m_commands.globals().WorkInfoOpen)
        return;
    syncFlags();
    TaskGridWidget &grid = m_control.grid();
    if (!m_flags.AllowShowWorkInfo) {
        Q_EMIT m_control.GridDblClick(m_control.state().CurrentTask, grid.Col(), grid.Row(), grid.Text());
        return;
    }
    hideEditor();
    const bool blankRow = !(vb::Val(grid.TextMatrix(grid.Row(), 1)) > 0);
    RunGuarded([&] { m_commands.editWorkOfRow(blankRow); });
}

// Enter opens the editor on the current cell; a character typed there opens it too and is
// typed again into it, in place of the cell's text.
void TaskGridBinding::key(QKeyEvent *event)
{
    syncFlags();
    const bool typed = typesIntoCell(*event);
    const bool enter = isEnter(event->key()) &&
                       !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (!editable() || !(typed || enter))
        return;
    event->accept();
    RunGuarded([this] { PlaceCellEditor(); });
    if (typed && m_text->isVisible())
        QCoreApplication::sendEvent(m_text, event);
}

// An input method composing on a cell opens the editor; the composition goes on in it.
void TaskGridBinding::compose(QInputMethodEvent *event)
{
    syncFlags();
    if (!editable() || (event->commitString().isEmpty() && event->preeditString().isEmpty()))
        return;
    event->accept();
    RunGuarded([this] { PlaceCellEditor(); });
    if (m_text->isVisible())
        QCoreApplication::sendEvent(m_text, event);
}

void TaskGridBinding::PlaceCellEditor()
{
    const std::optional<QString> text = m_editor.PlaceCellEditor();
    const TaskGridWidget &grid = m_control.grid();
    QRect cell = grid.cellRect(gridRow(), gridCol());
    cell.setWidth(cell.width() - int(vb::Round(EditorInset / ScreenMetrics::current().twipsPerPixelX())));
    if (!text || cell.width() <= 0) {
        hideEditor();
        return;
    }
    m_text->setGeometry(cell);
    m_text->setText(*text);
    m_text->show();
    m_text->setFocus();
    m_text->selectAll();
}

void TaskGridBinding::hideEditor()
{
    if (!m_text->isVisible())
        return;
    m_validating = true;
    // Hidden with the focus, the box would pass it on as a Tab, which moves the grid's cell.
    if (m_text->hasFocus())
        m_control.grid().setFocus();
    m_text->hide();
    m_validating = false;
}

// Commits the editor's text; the editor shows what the commit kept.
void TaskGridBinding::Validate()
{
    if (m_validating)
        return;
    m_validating = true;
    RunGuarded([this] {
        syncFlags();
        const QString shown = m_editor.Validate(m_text->text());
        showCommit(m_control);
        if (shown != m_text->text())
            m_text->setText(shown);
    });
    m_validating = false;
}

bool TaskGridBinding::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_text)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: return editorKey(static_cast<QKeyEvent *>(event));
    case QEvent::FocusOut:
        if (m_text->isVisible()) {
            Validate();
            hideEditor();
        }
        return false;
    case QEvent::MouseButtonDblClick:
        doubleClick();
        RunGuarded([this] { PlaceCellEditor(); });
        return true;
    default: return false;
    }
}

// The editor's keys: true when the key is used up here.
bool TaskGridBinding::editorKey(QKeyEvent *event)
{
    syncFlags();
    if (!m_flags.AllowEdit)
        return true;
    const int key = event->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        Validate();
        moveEditor(key == Qt::Key_Up ? -1 : 1, 0);
        return true;
    }
    if ((key == Qt::Key_Left && m_text->cursorPosition() == 0) ||
        (key == Qt::Key_Right && m_text->cursorPosition() == m_text->text().size())) {
        Validate();
        moveEditor(0, key == Qt::Key_Left ? -1 : 1);
        return true;
    }
    // Tab leaves the cell as a press elsewhere does, committing what was typed, and the editor
    // opens on the next editable cell (Shift+Tab: the previous), so the next keys land there.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        Validate();
        const auto next = m_editor.nextCell(key == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier));
        setGridCell(next.first, next.second);
        RunGuarded([this] { PlaceCellEditor(); });
        return true;
    }
    if (key == Qt::Key_Escape) {
        hideEditor();
        return true;
    }
    if (isEnter(key)) {
        std::optional<std::pair<int32_t, int32_t>> next;
        m_validating = true;
        RunGuarded([&] { next = m_editor.enter(m_text->text()); });
        showCommit(m_control);
        m_validating = false;
        if (next) {
            setGridCell(next->first, next->second);
            RunGuarded([this] { PlaceCellEditor(); });
        }
        return true;
    }
    const QString typed = event->text();
    return typed.size() == 1 && typed[0].isPrint() && !m_editor.acceptsKey(typed[0]);
}

// The grid's cursor moves by \a rows and \a cols where there is a cell, and the editor follows.
void TaskGridBinding::moveEditor(int32_t rows, int32_t cols)
{
    const TaskGridWidget &grid = m_control.grid();
    const int32_t row = gridRow() + rows;
    const int32_t col = gridCol() + cols;
    if (row >= 1 && row < grid.Rows() && col >= 1 && col < grid.Cols())
        setGridCell(row, col);
    RunGuarded([this] { PlaceCellEditor(); });
}

} // namespace varo
