/*
 * Turns text typed over a task-grid cell into changes of the plan. PlaceCellEditor records the
 * cell, its work id and its opening text, and the later calls work on that record, so it must run
 * first. Validate compares the text with the opening text, stores it through storeCell or creates
 * a work, and then lets commit mark the change, recalculate and restore the grid position. A
 * refused edit returns before commit, so nothing is recalculated for it. enter and nextCell work
 * out where the cursor goes from the recorded cell.
 */
#include "hdtedit/celleditor.h"

#include "base/prompt.h"
#include "base/vberror.h"
#include "base/vbnumbers.h"
#include "hdtedit/celleditorhost.h"
#include "hdtedit/editflags.h"
#include "hdtedit/enterednumber.h"
#include "hdtedit/newworkkind.h"
#include "model/relationentry.h"
#include "planops/outlinehelpers.h"
#include "planops/taskgrid.h"
#include "planops/wbscodes.h"
#include "planops/workids.h"
#include "document/interactionstate.h"
#include "document/plandocument.h"

#include <QHash>

namespace varo {

namespace {

// Grid column numbers, counted from 0; columns left out here take no edit.
enum Column : int32_t {
    IdColumn = 1,
    NameColumn = 2,
    DurationColumn = 3,
    RemarkColumn = 5,
    PredecessorColumn = 6,
    FirstHostColumn = 21,
    LastHostColumn = 23,
};

bool isHostColumn(int32_t column) { return column >= FirstHostColumn && column <= LastHostColumn; }

const QString BadPredecessors = u"紧前工作输入有误！"_qs;

QString typeText(RelationEntry::Type type)
{
    switch (type) {
    case RelationEntry::StartStart: return u"SS"_qs;
    case RelationEntry::FinishFinish: return u"FF"_qs;
    case RelationEntry::StartFinish: return u"SF"_qs;
    default: return u"FS"_qs;
    }
}

// Whether \a list holds an entry for work \a id; entries are compared whole, so "10" is not in "100;".
bool names(const QString &list, int32_t id)
{
    bool found = false;
    RelationEntry::parseEach(list, [&](const RelationEntry &entry) {
        found = found || RelationEntry::workId(entry.id) == id;
    });
    return found;
}

} // namespace

CellEditor::CellEditor(PlanDocument &state, InteractionState &interaction, TaskGrid &grid, CellEditorHost &host,
                       const EditFlags &flags)
    : m_state(state), m_interaction(interaction), m_grid(grid), m_host(host), m_flags(flags)
{
}

bool CellEditor::isEditable(int32_t column)
{
    return column == NameColumn || column == DurationColumn || column == RemarkColumn ||
           column == PredecessorColumn || isHostColumn(column);
}

// The host's first two columns take numbers, as the duration does.
bool CellEditor::isNumeric(int32_t column)
{
    return column == DurationColumn || column == FirstHostColumn || column == FirstHostColumn + 1;
}

CTaskPtr CellEditor::workOfRow(const QString &idText) const
{
    // Null for a blank row as well as for an id the plan does not hold.
    return idText.isEmpty() ? nullptr : m_state.Tasks->Item(idText);
}

// A row without a work takes only a name (which creates the work): a value typed in its other
// cells would have no work to go to. A hidden column takes nothing.
bool CellEditor::takesEdit(int32_t row, int32_t column) const
{
    if (!isEditable(column) || column >= m_grid.Cols() || m_grid.ColWidth(column) <= 0)
        return false;
    return column == NameColumn || workOfRow(m_grid.TextMatrix(row, IdColumn).trimmed());
}

std::optional<QString> CellEditor::PlaceCellEditor()
{
    m_col = m_host.gridCol();
    m_row = m_host.gridRow();
    m_idText = m_grid.TextMatrix(m_row, IdColumn).trimmed();
    // Set even when the cell takes no edit; on a blank row it becomes null.
    m_interaction.CurrentTask = workOfRow(m_idText);
    if (!takesEdit(m_row, m_col))
        return std::nullopt;
    m_opening = m_grid.TextMatrix(m_row, m_col).trimmed();
    // Drops the outline marker, which takes three characters, so that it does not become part of
    // the name: "[+]Walls" opens as "Walls". The indent has already gone with the trim.
    if (m_col == NameColumn && m_opening.startsWith(u'['))
        return m_opening.mid(3);
    return m_opening;
}

bool CellEditor::acceptsKey(QChar c) const
{
    if (!m_flags.AllowEdit)
        return false;
    if (!isNumeric(m_col))
        return true;
    // Character 8 is the backspace. A minus sign is not taken, so a negative number cannot be
    // typed.
    return c.isDigit() || c == u'.' || c == QChar(8);
}

QString CellEditor::Validate(const QString &editorText)
{
    const QString text = editorText.trimmed();
    // After a commit the opening text is the text shown, so a second call with the same text, as
    // when the editor closes after Enter, ends here and does not commit twice.
    if (!m_flags.AllowEdit || text == m_opening)
        return editorText;
    if (m_col == IdColumn || (m_idText.isEmpty() && m_col != NameColumn))
        return editorText;
    CTaskPtr work = workOfRow(m_idText);
    if (!work && m_col != NameColumn)
        return editorText;
    if (isHostColumn(m_col)) {
        // The host reads its columns from the cells; nothing of the plan changes.
        m_grid.setTextMatrix(m_row, m_col, text);
        m_opening = text;
        return text;
    }
    QString shown = text;
    if (work && !storeCell(work, text, shown))
        return shown;
    if (!work) {
        // Leaving the blank row's name empty creates no work.
        if (text.isEmpty())
            return editorText;
        work = createWork(text);
    }
    m_opening = shown;
    commit(work);
    return shown;
}

// Writes the edit into the work; false (with the text to show) when it is refused.
bool CellEditor::storeCell(const CTaskPtr &work, const QString &text, QString &shown)
{
    switch (m_col) {
    case NameColumn:
        if (text.isEmpty()) {
            shown = m_opening;
            return false;
        }
        work->Name = text;
        return true;
    case DurationColumn: {
        // A summary's duration is not typed; the cell goes back to the work's own PlanTime.
        if (work->kind == 摘要工作) {
            shown = vb::singleText(work->PlanTime);
            return false;
        }
        const std::optional<double> entered = EnteredDuration(text);
        if (!entered) {
            shown = m_opening;
            return false;
        }
        // The cell shows the number that was read, not the text typed: "5abc" is stored and shown
        // as 5.
        const auto days = float(*entered);
        shown = vb::singleText(days);
        work->PlanTime = days;
        // Duration and kind move together: 0 days makes the work a 里程碑, and a 里程碑 given 5 days
        // becomes 一般工作. Other kinds stay as they are when the duration is above 0.
        if (days == 0)
            work->kind = 里程碑;
        else if (work->kind == 里程碑)
            work->kind = 一般工作;
        return true;
    }
    case RemarkColumn:
        work->remark = text;
        return true;
    case PredecessorColumn:
        if (!storePredecessors(work, text)) {
            shown = m_opening;
            return false;
        }
        return true;
    default:
        return false;
    }
}

// Predecessors typed as a relation list ("10;20SS2"): all of them replace the
// work's predecessors on both sides, or none does when an entry names no
// other work or a relation would close a loop.
bool CellEditor::storePredecessors(const CTaskPtr &work, const QString &text)
{
    // The whole list is read and checked before the plan is touched, so a bad last entry leaves
    // the earlier ones unapplied. An empty text gives no entries and so removes the predecessors.
    std::vector<RelationEntry> entries;
    try {
        for (const QString &piece : text.split(u';', Qt::SkipEmptyParts)) {
            const RelationEntry entry = RelationEntry::parse(piece.trimmed());
            const std::optional<int32_t> id = RelationEntry::workId(entry.id);
            // Throws so that these refusals end in the same message as a piece that cannot be
            // parsed.
            if (entry.type == RelationEntry::Unknown || !id || *id == work->Id || !m_state.Tasks->Item(QString::number(*id)))
                throw VbError(VbError::InvalidArgument);
            entries.push_back(entry);
        }
    } catch (const VbError &) {
        Prompt::current().message(BadPredecessors, Prompt::Warning);
        return false;
    }
    CTasks &plan = *m_state.Tasks;
    // The relation texts, by work id, of the works this edit can touch: the work itself, its old
    // predecessors and its new ones. They must be taken before the first removal below, or the way
    // back would restore a half-changed state.
    QHash<int32_t, std::pair<QString, QString>> kept;
    auto keep = [&kept](const CTaskPtr &w) {
        if (!kept.contains(w->Id))
            kept.insert(w->Id, {w->join, w->join1});
    };
    std::vector<CTaskPtr> before;
    RelationEntry::parseEach(work->join, [&](const RelationEntry &entry) {
        if (const std::optional<int32_t> other = RelationEntry::workId(entry.id))
            if (const CTaskPtr w = plan.Item(QString::number(*other)))
                before.push_back(w);
    });
    keep(work);
    for (const CTaskPtr &w : before)
        keep(w);
    for (const RelationEntry &entry : entries)
        keep(plan.Item(QString::number(int32_t(entry.id))));
    const QString id = QString::number(work->Id);
    // A relation stands on both sides, in the work's join and in the predecessor's join1, so both
    // are cleared before the new links are added.
    for (const CTaskPtr &w : before)
        w->RemoveJoin1(id);
    work->join.clear();
    bool added = true;
    // The first entry refused (a loop, told by addLink) ends the edit: the cell goes back whole, told once.
    for (const RelationEntry &entry : entries) {
        QString type = typeText(entry.type);
        const QString from = RelationEntry::idText(entry.id);
        plan.addLink(from, id, type, entry.lag);
        // Success is read from the result: the link was made if the predecessor's join1 now names
        // this work.
        added = names(plan.Item(QString::number(int32_t(entry.id)))->join1, work->Id);
        if (!added)
            break;
    }
    if (!added) {
        for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
            const CTaskPtr w = plan.Item(QString::number(it.key()));
            w->join = it.value().first;
            w->join1 = it.value().second;
        }
        return false;
    }
    // Dropped predecessors are marked too, since their join1 has changed as well.
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        m_state.changes().mark(it.key());
    return true;
}

CTaskPtr CellEditor::createWork(const QString &name)
{
    // The work goes to the row after the chart's rows, whichever blank row was typed into.
    m_row = m_host.chartRows() + 1;
    // If the last grid row already holds a work, a blank one is added for the new work.
    if (!m_grid.TextMatrix(m_grid.Rows() - 1, IdColumn).isEmpty())
        m_grid.AddItem(QString(), m_grid.Rows());
    auto work = CTask::create();
    work->Id = NewTaskIdBefore(m_state, m_interaction);
    work->Name = name;
    work->BLevel = 1;
    work->PlanTime = 1;
    work->drawNum = -1;
    GiveNewWorkKind(*work, m_host.defaultTaskType(), m_state.Project->StartDate);
    work->WBS = wbs::segment(1);
    // Looks upwards for the nearest top-level work, links the two as neighbours and numbers the
    // new one after it: position 3 above gives segment 4. With none above, the work keeps segment
    // 1.
    for (int32_t row = m_row - 1; row >= 1; --row) {
        const CTaskPtr above = workOfRow(m_grid.TextMatrix(row, IdColumn).trimmed());
        if (above && above->BLevel == 1) {
            above->setNextTask(work);
            work->setPreviousTask(above);
            work->WBS = wbs::segment(wbs::positionOf(above->WBS) + 1);
            break;
        }
    }
    m_state.Tasks->Add(work);
    // A new row for the grid.
    m_state.changes().markStructure();
    m_state.Project->taskMaxID = std::max(m_state.Project->taskMaxID, work->Id);
    // From here on the editor's cell belongs to this work, so the next edit changes it instead of
    // creating another.
    m_idText = QString::number(work->Id);
    return work;
}

void CellEditor::commit(const CTaskPtr &work)
{
    m_interaction.CurrentTask = work;
    m_state.changes().mark(work->Id);
    // A duration weighs in the summaries' progress.
    if (m_col == DurationColumn)
        RollUpPercent(m_state, work->Parent());
    // Remembered because the recalculation and the cell change can scroll the grid; it is put back
    // last.
    const int32_t top = m_grid.TopRow();
    // A work typed into the blank row keeps that row: the refill this commit
    // reports makes it the work's row, with a new blank row after it.
    m_row = std::min(m_row, std::max(1, m_grid.Rows() - 1));
    m_state.Project->keyChange = true;
    m_state.CalcTypedEdit();
    m_host.setGridCell(m_row, m_col);
    m_grid.setTopRow(top);
}

std::optional<std::pair<int32_t, int32_t>> CellEditor::enter(const QString &editorText)
{
    // Committing comes before the test for empty text, so a cleared remark is stored although the
    // cursor gets no new cell.
    Validate(editorText);
    if (editorText.trimmed().isEmpty())
        return std::nullopt;
    if (m_col == DurationColumn) {
        // Enter on a duration in the last row needs a row below to move to.
        if (m_row + 1 >= m_grid.Rows())
            m_grid.AddItem(QString(), m_grid.Rows());
        return std::pair{m_row + 1, NameColumn};
    }
    return std::pair{m_row, m_col + 1};
}

// Steps over cells that takesEdit refuses: from the duration (3) forward to the remark (5), past
// column 4. Only one neighbouring row is searched, and row 0 is never entered.
std::pair<int32_t, int32_t> CellEditor::nextCell(bool back) const
{
    const int32_t step = back ? -1 : 1;
    const int32_t cols = m_grid.Cols();
    const int32_t nextRow = m_row + step;
    for (int32_t col = m_col + step; col >= 0 && col < cols; col += step)
        if (takesEdit(m_row, col))
            return {m_row, col};
    if (nextRow < 1 || nextRow >= m_grid.Rows())
        return {m_row, m_col};
    // A row without a work offers only its name cell, so Tab from the last work's row lands there.
    for (int32_t col = back ? cols - 1 : 0; col >= 0 && col < cols; col += step)
        if (takesEdit(nextRow, col))
            return {nextRow, col};
    return {m_row, m_col};
}

} // namespace varo
