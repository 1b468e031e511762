#pragma once

#include "varo_chart_export.h"

#include "hdtedit/celleditor.h"
#include "hdtedit/celleditorhost.h"
#include "hdtedit/editflags.h"

#include <QObject>

class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;
class QMouseEvent;

namespace varo {

class ControlCommands;
class TaskGridWidget;
class UserControl1;

/*!
 * Wires the control's task grid to the editing: a second press on a cell,
 * Enter, a character typed on the cell or an input method's text opens the
 * editor laid over the cell (the cell editor decides what it takes and
 * commits), the character or text in it. The editor's Enter, Tab, Up,
 * Down and arrow keys at its ends commit and move on, Escape closes it and
 * keeps the cell as it was; a press on an outline
 * marker opens or closes the summary; a drag over rows selects siblings
 * for the chart; a right press opens the task popup; a double-click opens
 * the work dialog or adds a work in the blank row. The grid stays as the
 * host events say: GridClick after every press, GridDblClick without the
 * work dialog. Owned by the control.
 */
class VARO_CHART_EXPORT TaskGridBinding : public QObject, private CellEditorHost
{
public:
    TaskGridBinding(UserControl1 &control, ControlCommands &commands);
    ~TaskGridBinding() override;

    //! The editor box over the grid (Text1).
    QLineEdit &editorBox() const { return *m_text; }
    CellEditor &cellEditor() { return m_editor; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int32_t gridRow() const override;
    int32_t gridCol() const override;
    void setGridCell(int32_t row, int32_t col) override;
    int16_t defaultTaskType() const override;
    int32_t chartRows() const override;

    void syncFlags();
    bool editable() const;
    CTaskPtr workOfRow(int32_t row) const;
    bool overMarker(const QPoint &at, int32_t row, int32_t col) const;

    void press(QMouseEvent *event);
    void pressLeft(const QPoint &at, int32_t row, int32_t col);
    void release(QMouseEvent *event);
    void doubleClick();
    void key(QKeyEvent *event);
    void compose(QInputMethodEvent *event);

    void PlaceCellEditor();
    void hideEditor();
    void Validate();
    bool editorKey(QKeyEvent *event);
    void moveEditor(int32_t rows, int32_t cols);

    UserControl1 &m_control;
    ControlCommands &m_commands;
    TaskGridWidget &m_grid;
    EditFlags m_flags;
    CellEditor m_editor;
    QLineEdit *m_text;
    //! Set at every press; cleared when the press repeats on the cell of the previous press.
    bool m_hideEditor = true;
    int32_t m_pressRow = 0;
    int32_t m_pressCol = 0;
    //! The row a drag over the grid started on.
    int32_t m_anchorRow = 0;
    //! The last press opened or closed a summary; the release maps the rows again.
    bool m_outlineChanged = false;
    //! A commit runs: the focus it moves does not commit again.
    bool m_validating = false;
};

} // namespace varo
