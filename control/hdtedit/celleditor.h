#pragma once

#include "varo_chart_export.h"

#include "model/ctask.h"

#include <QChar>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

namespace varo {

class CellEditorHost;
struct EditFlags;
struct InteractionState;
class PlanDocument;
class TaskGrid;

/*!
 * The accept logic of the editor laid over a task-grid cell: which cells
 * open it and with which text, which keys it takes, and what a commit does
 * to the plan. Name (column 2), duration (3), remark (5) and predecessors
 * (6) are editable; typing a name into the blank row under the last work
 * creates a top-level work; the blank row takes nothing but a name. The
 * host's columns 21 to 23 are editable too: their cells keep the text for
 * the host, no work field takes it. Every commit that changes a work is
 * calculated with saving and shown again in grid and chart.
 *
 * The widget owns the text box; it calls PlaceCellEditor to open it,
 * acceptsKey for each typed character, Validate when the editor loses the
 * grid's cell, enter for the Enter key and nextCell for Tab.
 */
class VARO_CHART_EXPORT CellEditor
{
public:
    CellEditor(PlanDocument &state, InteractionState &interaction, TaskGrid &grid, CellEditorHost &host,
               const EditFlags &flags);

    //! Set at the first change of the editor text; never reset.
    bool bnChanged = false;

    static bool isEditable(int32_t column);
    static bool isNumeric(int32_t column);

    //! Opens the editor on the grid's current cell: the text it starts with, or none
    //! (the editor hides) for a cell that takes no edit.
    std::optional<QString> PlaceCellEditor();
    //! Whether the editor takes the typed character \a c in its column.
    bool acceptsKey(QChar c) const;
    /*!
     * Commits \a editorText to the editor's cell. Returns the text the
     * editor shows afterwards: the text as committed, or the cell's value
     * again when the edit was refused (a summary's duration, predecessors
     * that name no work or close a loop).
     */
    QString Validate(const QString &editorText);
    //! Enter: commits, then gives the cell the cursor moves on to (duration: the next row's
    //! name; else the next column), none when the text is empty.
    std::optional<std::pair<int32_t, int32_t>> enter(const QString &editorText);
    /*!
     * The editable cell after the editor's (\a back: before it) in the
     * grid as it is now: the row's next editable column, else the first
     * editable one of the next row (back: the last one of the row before);
     * the editor's own cell when there is none.
     */
    std::pair<int32_t, int32_t> nextCell(bool back) const;

private:
    CTaskPtr workOfRow(const QString &idText) const;
    //! Whether cell (\a row, \a column) opens the editor.
    bool takesEdit(int32_t row, int32_t column) const;
    bool storeCell(const CTaskPtr &work, const QString &text, QString &shown);
    CTaskPtr createWork(const QString &name);
    bool storePredecessors(const CTaskPtr &work, const QString &text);
    void commit(const CTaskPtr &work);

    PlanDocument &m_state;
    InteractionState &m_interaction;
    TaskGrid &m_grid;
    CellEditorHost &m_host;
    const EditFlags &m_flags;
    int32_t m_row = 0;
    int32_t m_col = 0;
    QString m_idText;
    QString m_opening;
};

} // namespace varo
