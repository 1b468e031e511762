/*
 * Moves whole subtrees of works between the plan's work list, the clipboard list and the table
 * 工作表. For delete, cut and copy the selection is reduced to its outermost works and TreeRemoval
 * walks each subtree; for paste, giveFreeIds settles the ids and TreeCopy rebuilds the tree from
 * the flat clipboard by its codes. The four public routines each open an OperationScope and commit
 * it last, so an exception leaves it uncommitted. Sele on a clipboard work tells cut from copied,
 * which decides at paste about its cut row, percent1 and waitTime1.
 */
#include "planops/clipboardoperations.h"

#include "base/heldmessages.h"
#include "base/prompt.h"
#include "planops/newids.h"
#include "planops/operationscope.h"
#include "planops/outlinehelpers.h"
#include "planops/outlinemoves.h"
#include "planops/wbscodes.h"
#include "planops/wbsrenumber.h"
#include "planops/workids.h"
#include "planops/worklists.h"
#include "db/database.h"
#include "db/nativestatement.h"
#include "schedule/schedulecalc.h"
#include "document/interactionstate.h"
#include "document/plandocument.h"
#include "device/printset.h"
#include "store/workrecords.h"

#include <QHash>
#include <QSet>
#include <array>
#include <optional>
#include <vector>

namespace varo {

namespace {

const QString Title = QStringLiteral("提示");

//! A Yes/No question with No as the default: Enter leaves the plan as it is.
bool confirmed(const QString &question)
{
    return Prompt::current().ask(question, Prompt::Question, Prompt::YesNo, Title, Prompt::SecondButton)
        == Prompt::AnswerYes;
}

// Climbs the Parent chain and compares objects, not ids. The work itself is not tested, so a
// selected work with nothing selected above it gives false.
bool hasSelectedAncestor(const CTaskPtr &work, const QSet<const CTask *> &selected)
{
    for (CTaskPtr up = work->Parent(); up; up = up->Parent()) {
        if (selected.contains(up.get()))
            return true;
    }
    return false;
}

// The selected works that are not inside another selected work (their
// subtrees go with the outer one), after checking that the plan holds each.
std::vector<CTaskPtr> outermostSelected(const PlanDocument &state, const CTasks &selection)
{
    QSet<const CTask *> selected;
    for (const CTaskPtr &work : selection) {
        if (!work || !heldUnderId(*state.Tasks, work))
            throw VbError(VbError::InvalidArgument);
        selected.insert(work.get());
    }
    std::vector<CTaskPtr> outermost;
    // A second pass is needed because a parent may stand after its child in the selection: the set
    // must be complete before an ancestor is looked up.
    for (const CTaskPtr &work : selection) {
        if (!hasSelectedAncestor(work, selected))
            outermost.push_back(work);
    }
    return outermost;
}

// Marks the rows of \a code and of its subtree as cut: "cut" in place of the
// first three characters. The subtree is told by the "." after the code, so
// 002 never takes 0021 or 002x along.
void markCut(Database &db, const QString &code)
{
    // For code 002 the bound length is 4, so the first four characters are compared with "002.".
    // The row 002 becomes "cut" and 002.001 becomes "cut.001".
    db.execute(QStringLiteral("UPDATE 工作表 SET WBS = 'cut' || substr(WBS, 4) WHERE WBS = ? OR substr(WBS, 1, ?) = ?"),
               {code, code.size() + 1, QString(code + u'.')});
}

struct Selected
{
    std::vector<CTaskPtr> works; // those not inside another selected work, in selection order
    // The work whose level, Flow and parent steer the question and the renumbering; it need not be
    // one of the works above.
    CTaskPtr current;
};

// The works a cut, copy or delete takes, checked: none without a selection.
// The current work becomes the first selected one when there is none.
std::optional<Selected> selectedWorks(PlanDocument &state, InteractionState &interaction, const PrintSetPtr &pageModel)
{
    const CTasksPtr selection = pageModel->mHDT->SelTasks;
    if (!selection || selection->Count() == 0)
        return std::nullopt;
    Selected selected {outermostSelected(state, *selection), nullptr};
    // Both checks that can raise come before CurrentTask is assigned, so a refused selection
    // leaves it as it was.
    if (interaction.CurrentTask && !heldUnderId(*state.Tasks, interaction.CurrentTask))
        throw VbError(VbError::InvalidArgument);
    if (!interaction.CurrentTask)
        interaction.CurrentTask = selection->Item(1);
    selected.current = interaction.CurrentTask;
    return selected;
}

// Takes out, deletes or copies subtrees in one fixed mode, sharing a single prepared delete
// statement. Its users construct it after opening their OperationScope, because its steps touch
// works and lists before changing them.
class TreeRemoval
{
public:
    TreeRemoval(PlanDocument &state, InteractionState &interaction, uint8_t mode)
        : m_state(state), m_interaction(interaction), m_mode(mode),
          m_deleteRow(state.liveDatabase(),
                      // A cut row of the same id belongs to the clipboard, not to this work.
                      QStringLiteral("DELETE FROM 工作表 WHERE ID = ? AND substr(WBS, 1, 3) <> 'cut'"))
    {
        // CutCopyDelTasks has already set a new list by now; for a direct RemoveTaskTree call an
        // existing clipboard is added to, not replaced.
        if (mode != DeleteWorks && !m_interaction.ClipboardTasks)
            m_interaction.ClipboardTasks = std::make_shared<CTasks>();
    }

    // Handles the work before its children, so the clipboard receives a parent ahead of its
    // subworks.
    void remove(const CTaskPtr &work)
    {
        if (m_mode != CopyWorks)
            takeOut(*work);
        // A cut deletes no row here; CutCopyDelTasks renames the rows through markCut once the
        // subtree is out of memory.
        if (m_mode == DeleteWorks)
            m_deleteRow.exec(std::array {SqlValue(work->Id)});
        else
            copyToClipboard(work);
        // In delete and cut, takeOut removes each child from this very childTasks list while the
        // loop runs, so the loop goes through works() and not through the list.
        for (const CTaskPtr &child : work->childTasks->works())
            remove(child);
    }

private:
    // Closes the chain around the work: with A, B, C in a row, taking out B leaves A followed by
    // C. Both neighbours are read before any link changes, since the work's own links are cleared
    // afterwards.
    void takeOut(CTask &work)
    {
        const CTaskPtr previous = work.PreviousTask();
        const CTaskPtr next = work.NextTask();
        OperationScope::touchOutline(m_state, work);
        if (previous) {
            OperationScope::touchOutline(m_state, *previous);
            previous->setNextTask(next);
        }
        if (next) {
            OperationScope::touchOutline(m_state, *next);
            next->setPreviousTask(previous);
        }
        work.setPreviousTask(nullptr);
        work.setNextTask(nullptr);
        const QString key = QString::number(work.Id);
        // The object is compared as well as the key: a list that holds nothing, or another work,
        // under this id is left alone.
        if (const CTaskPtr parent = work.Parent(); parent && parent->childTasks->Item(key).get() == &work) {
            OperationScope::touchList(m_state, m_interaction, parent->childTasks);
            parent->childTasks->Remove(key);
        }
        if (m_state.Tasks->Item(key).get() == &work) {
            OperationScope::touchList(m_state, m_interaction, m_state.Tasks);
            m_state.Tasks->Remove(key);
        }
    }

    void copyToClipboard(const CTaskPtr &work)
    {
        auto copy = CTask::create();
        copy->CopyTask(work);
        // The mode stays with the clipboard work, 2 for cut and 3 for copied, and is read again
        // when it is pasted.
        copy->Sele = m_mode;
        OperationScope::touchList(m_state, m_interaction, m_interaction.ClipboardTasks);
        m_interaction.ClipboardTasks->Add(copy);
    }

    PlanDocument &m_state;
    InteractionState &m_interaction;
    uint8_t m_mode;
    NativeStatement m_deleteRow;
};

} // namespace

// The mode is checked before the null test, so a wrong mode raises even without a work. Relations
// in other works that name the removed ones stay; CutCopyDelTasks and RemoveSubworks drop them
// separately.
void RemoveTaskTree(PlanDocument &state, InteractionState &interaction, const CTaskPtr &work, uint8_t mode)
{
    if (mode < DeleteWorks || mode > CopyWorks)
        throw VbError(VbError::InvalidArgument);
    if (!work)
        return;
    OperationScope scope(state, interaction);
    TreeRemoval(state, interaction, mode).remove(work);
    scope.commit();
}

namespace {

// Gives the works of \a list that would collide (an id the plan holds, a
// stored row of a work that is not cut, or an id repeated in the list) new
// ids above every id in use; relations among the list follow. A cut work
// that moves to a new id leaves no cut row behind.
void giveFreeIds(PlanDocument &state, InteractionState &interaction, const CTasks &list)
{
    Database &db = state.liveDatabase();
    NativeStatement stored(db, QStringLiteral("SELECT 1 FROM 工作表 WHERE ID = ? AND substr(WBS, 1, 3) <> 'cut' LIMIT 1"));
    QSet<int32_t> seen;
    std::vector<CTaskPtr> taken;
    for (const CTaskPtr &work : list) {
        // The first of two equal ids in the list can keep its id and the second collides: for 4, 4
        // with 4 free elsewhere, just the second is taken. If the plan holds 4, both are.
        bool collides = seen.contains(work->Id) || state.Tasks->contains(QString::number(work->Id));
        if (!collides)
            collides = stored.firstNumber(std::array {SqlValue(work->Id)}).has_value();
        seen.insert(work->Id);
        if (collides)
            taken.push_back(work);
    }
    // This must precede GiveNewIds, because the cut row can be found only under the old id.
    for (const CTaskPtr &work : taken) {
        if (work->Sele == CutWorks)
            db.execute(QStringLiteral("DELETE FROM 工作表 WHERE ID = ? AND substr(WBS, 1, 3) = 'cut'"), {work->Id});
    }
    GiveNewIds(state, interaction, taken, list.works());
}

// The host may edit the plan while the question is open: a current work it
// removed meanwhile is no place to paste at.
bool placeGone(const PlanDocument &state, const InteractionState &interaction, bool atEnd)
{
    // At the end of the plan, or without a current work, the paste needs no anchor, so nothing can
    // be gone.
    return !atEnd && interaction.CurrentTask && !heldUnderId(*state.Tasks, interaction.CurrentTask);
}

// Accepts null because PasteTasks passes it the result of a lookup by id, which may find nothing.
CTaskPtr parentOf(const CTaskPtr &work)
{
    return work ? work->Parent() : nullptr;
}

// The code after the greatest top-level code of the plan.
QString nextTopLevelCode(const PlanDocument &state)
{
    QString greatest = QStringLiteral("000");
    for (const CTaskPtr &work : *state.Tasks) {
        // As text, "cut" sorts above the digits and would win, yet it converts to 0, so the next
        // code would come out as 001 again.
        if (work->BLevel == 1 && work->WBS != u"cut" && work->WBS > greatest)
            greatest = work->WBS;
    }
    // With top-level codes 001 and 004 the result is 005; without any, the starting value 000
    // gives 001.
    return wbs::segment(int32_t(greatest.toDouble()) + 1);
}

// Rebuilds the tree of a flat clipboard list from its codes alone, without relying on parent
// links. One instance serves several copy calls and remembers what it made, so that placeBefore
// can move all of it together.
class TreeCopy
{
public:
    TreeCopy(PlanDocument &state, InteractionState &interaction, const CTasks &list)
        : m_state(state), m_interaction(interaction)
    {
        // A code's last segment has three digits up to the 999th child, more after.
        for (const CTaskPtr &work : list) {
            const QString &code = work->WBS;
            // The part before the last dot names the parent: 002.001.003 is filed under 002.001. A
            // code without a dot has no parent here and is reached only when a caller copies it
            // directly.
            if (const qsizetype dot = code.lastIndexOf(u'.'); dot > 0)
                m_children[code.left(dot)].push_back(work);
        }
    }

    // Makes the plan's work for a clipboard work, then its children recursively. The parent of the
    // returned work, and its entry in a child list, are left to the caller; for subworks this
    // method sets them itself.
    CTaskPtr copy(const CTaskPtr &work, const QString &code)
    {
        auto made = CTask::create();
        made->CopyTask(work);
        made->WBS = code;
        made->TES = 0;
        made->TLS = 0;
        made->planS = 0;
        made->forceType = 0;
        // A copied work starts with these at 0, while a cut work keeps them at its first paste.
        if (made->Sele == CopyWorks) {
            made->percent1 = 0;
            made->waitTime1 = 0;
        }
        OperationScope::touch(m_state, *work);
        // From now on the clipboard work counts as copied, so pasting a cut work a second time
        // treats it like any copy. It must follow CopyTask, which gave the new work the earlier
        // value.
        work->Sele = CopyWorks;
        OperationScope::touchList(m_state, m_interaction, m_state.Tasks);
        m_state.Tasks->Add(made);
        m_state.changes().mark(made->Id);
        m_made.push_back(made);
        SaveTaskRecord(m_state.worksCursor(), *made);
        int32_t n = 1;
        CTaskPtr previous;
        // Children are numbered afresh from 1 in clipboard order: 002.001 and 002.004 copied under
        // 003 become 003.001 and 003.002. A code without children yields an empty vector, which
        // ends the recursion.
        for (const CTaskPtr &child : m_children.value(work->WBS)) {
            const CTaskPtr copied = copy(child, made->WBS + u'.' + wbs::segment(n++));
            copied->BLevel = int16_t(made->BLevel + 1);
            copied->setParent(made);
            made->childTasks->Add(copied);
            copied->setPreviousTask(previous);
            if (previous)
                previous->setNextTask(copied);
            previous = copied;
        }
        return made;
    }

    //! Puts the works made so far in front of \a before in the plan's work list, in code order.
    void placeBefore(const CTaskPtr &before)
    {
        // The works were appended to the plan list when made, so they are removed and inserted
        // again as a block. The anchor's position is read after the removal: if it is 3, the block
        // goes in after 2 and the anchor follows it.
        OperationScope::touchList(m_state, m_interaction, m_state.Tasks);
        CTasks &plan = *m_state.Tasks;
        for (const CTaskPtr &made : m_made)
            plan.Remove(made->Id);
        plan.insertAfter(plan.positionOf(before->Id) - 1, m_made);
    }

private:
    PlanDocument &m_state;
    InteractionState &m_interaction;
    // Clipboard works by the code of their parent, in list order.
    QHash<QString, std::vector<CTaskPtr>> m_children;
    // Works made by all copy calls so far, each parent before its subworks.
    std::vector<CTaskPtr> m_made;
};

} // namespace

// The ids are used as they stand, since giveFreeIds runs only in PasteTasks, and the returned work
// still needs its parent set. The code is read, not altered.
CTaskPtr CopyTaskTree(PlanDocument &state, InteractionState &interaction, const CTaskPtr &work, QString &code,
                      const CTasks &list)
{
    if (!work)
        throw VbError(VbError::ObjectNotSet);
    HeldMessages messages;
    OperationScope scope(state, interaction);
    const CTaskPtr made = TreeCopy(state, interaction, list).copy(work, code);
    scope.commit();
    return made;
}

void CutCopyDelTasks(PlanDocument &state, InteractionState &interaction, const PrintSetPtr &pageModel, uint8_t mode)
{
    if (mode < DeleteWorks || mode > CopyWorks)
        throw VbError(VbError::InvalidArgument);
    std::optional<Selected> selected = selectedWorks(state, interaction, pageModel);
    if (!selected) {
        interaction.OperationDone = false;
        return;
    }
    // No question is asked for a copy, nor when the current work lies below the top level and has
    // Flow 2.
    if (mode != CopyWorks && !(selected->current->BLevel > 1 && selected->current->Flow == 2)) {
        // The works found so far are let go before the question, so none of them is used after the
        // host may have changed the plan.
        selected.reset();
        if (!confirmed(QStringLiteral("真要删除(剪切)当前所选中的工作及其子工作吗？"))) {
            interaction.OperationDone = false;
            return;
        }
        // The host may edit the plan while the question is open: the works
        // are found again after the answer.
        selected = selectedWorks(state, interaction, pageModel);
        if (!selected) {
            interaction.OperationDone = false;
            return;
        }
    }
    const std::vector<CTaskPtr> &works = selected->works;
    const CTaskPtr current = selected->current;

    // Declared before the scope and therefore destroyed after it: the scope has ended, committed
    // or not, before the held messages do.
    HeldMessages messages;
    OperationScope scope(state, interaction);
    // A new list replaces the earlier one, so other holders of that list do not see it change. A
    // delete leaves the clipboard alone.
    if (mode != DeleteWorks)
        interaction.ClipboardTasks = std::make_shared<CTasks>();
    const CTaskPtr parent = current->Parent();
    QSet<int32_t> deleted;
    {
        TreeRemoval removal(state, interaction, mode);
        for (const CTaskPtr &work : works) {
            // The ids are collected first because the removal empties the child lists that lead to
            // the subworks.
            if (mode == DeleteWorks)
                CollectIds(*work, deleted);
            removal.remove(work);
            // Once per outermost work is enough, as markCut reaches the subtree's rows through the
            // code.
            if (mode == CutWorks)
                markCut(state.liveDatabase(), work->WBS);
        }
    }
    if (mode == DeleteWorks)
        DropRelationsTo(state, *state.Tasks, deleted);
    if (mode == CutWorks) {
        // A relation to a missing work would stop the cut halfway.
        DropDanglingRelations(state, interaction.ClipboardTasks->works(), *interaction.ClipboardTasks);
        // Works and partners are touched before DeOuterJoin, so that a failure can restore them.
        touchWithPartners(state, interaction.ClipboardTasks->works());
        state.Tasks->DeOuterJoin(*interaction.ClipboardTasks, 2);
    }
    if (mode == CopyWorks) {
        // False even after a successful copy: the flag tells that the plan changed, not that the
        // command worked.
        interaction.OperationDone = false;
    } else {
        state.Project->keyChange = true;
        if (parent)
            OperationScope::touch(state, *parent);
        if (parent && ClearEmptySummary(parent) != 0) {
            OperationScope::calculateWithSaving(state);
            RollUpPercent(state, parent);
            RenumberWbsFromDatabase(state, interaction, parent->WBS, 0);
        } else {
            OperationScope::calculateWithSaving(state);
            RenumberWbsFromDatabase(state, interaction, QString(), 0);
        }
        interaction.OperationDone = true;
    }
    state.Project->taskMaxID = HighestIdInUse(state, interaction);
    // The current work may just have been removed. Until another is set, a paste goes to the end
    // of the plan.
    interaction.CurrentTask = nullptr;
    scope.commit();
}

void PasteTasks(PlanDocument &state, InteractionState &interaction, const CTasksPtr &list, bool atEnd)
{
    // The order of the tests counts: without a list no question is asked, and placeGone comes last
    // to judge the plan as it is after the answer.
    if (!list
        || (interaction.FlowSelection && !confirmed(QStringLiteral("在此粘贴增加工作将影响流水的完整性！继续吗？")))
        || placeGone(state, interaction, atEnd)) {
        interaction.OperationDone = false;
        return;
    }
    if (list->Count() == 0)
        return;
    for (const CTaskPtr &work : *list) {
        if (!work)
            throw VbError(VbError::ObjectNotSet);
    }

    HeldMessages messages;
    OperationScope scope(state, interaction);
    giveFreeIds(state, interaction, *list);
    const std::vector<CTaskPtr> clipboard = list->works();
    const CTaskPtr first = clipboard.front();
    // Read after giveFreeIds, which may change it. The pasted work carries the same id, and the
    // end of the routine finds its parent by it.
    const int32_t firstId = first->Id;
    CTaskPtr anchor;
    CTaskPtr newParent;
    QString placeCode;
    int16_t level = 1;
    if (atEnd || !interaction.CurrentTask) {
        placeCode = nextTopLevelCode(state);
        const int16_t e = first->BLevel;
        if (e != 1) {
            // Shifts the whole clipboard so that its first work lands on level 1: levels 3 and 4
            // become 1 and 2.
            for (const CTaskPtr &work : clipboard) {
                OperationScope::touchOutline(state, *work);
                work->BLevel = int16_t(work->BLevel - e + 1);
            }
        }
    } else {
        level = first->BLevel;
        // The new works go beside a work of their own level: for a first work on level 2 and a
        // current work on level 3, the anchor is looked up on level 2. A level of 0 takes the
        // current work as it is.
        anchor = interaction.CurrentTask->BLevel != level && level != 0
            ? GetTaskAtLevel(state, interaction, level, interaction.CurrentTask)
            : interaction.CurrentTask;
        level = anchor->BLevel;
        placeCode = anchor->WBS;
        newParent = anchor->Parent();
    }

    const QString prefix = wbs::prefixOf(placeCode);
    // For the place 002.003 the prefix is "002." and the position 3, so two pasted works get
    // 002.003 and 002.004.
    const int32_t place = wbs::positionOf(placeCode);
    int32_t pasted = 0;
    TreeCopy copier(state, interaction, *list);
    for (const CTaskPtr &work : clipboard) {
        OperationScope::touch(state, *work);
        if (work->PlanTime == 0)
            work->kind = 里程碑;
        if (work->BLevel == 0)
            work->BLevel = level;
        // Works on other levels are not pasted on their own; subworks come along through the
        // recursion of copier.copy.
        if (work->BLevel != level)
            continue;
        const CTaskPtr made = copier.copy(work, prefix + wbs::segment(place + pasted));
        made->setParent(newParent);
        if (newParent) {
            OperationScope::touchList(state, interaction, newParent->childTasks);
            newParent->childTasks->Add(made);
        }
        ++pasted;
    }
    if (pasted == 0) {
        scope.commit();
        return;
    }

    // The new works come before the anchor in the plan's work list, as their codes do.
    if (anchor)
        copier.placeBefore(anchor);
    // Makes room by moving the anchor and its followers up by the number pasted: after two works
    // at 002.003, the anchor goes from 002.003 to 002.005 and its follower from 002.004 to
    // 002.006.
    for (CTaskPtr next = anchor; next; next = next->NextTask()) {
        const QString code = wbs::prefixOf(next->WBS) + wbs::segment(wbs::positionOf(next->WBS) + pasted);
        if (code == next->WBS)
            break;
        RecodeWbsSubtree(state, interaction, next, next->WBS, code, 0, true);
    }
    state.Project->keyChange = true;
    if (!interaction.CurrentTask) {
        OperationScope::calculateWithSaving(state);
        RenumberWbsFromDatabase(state, interaction, QString(), 0);
    } else if (const CTaskPtr parent = parentOf(state.Tasks->Item(QString::number(firstId)))) {
        OperationScope::calculateWithSaving(state);
        RollUpPercent(state, parent);
        RenumberWbsFromDatabase(state, interaction, parent->WBS, 0);
    } else {
        RenumberWbsFromDatabase(state, interaction, QString(), 0);
    }
    interaction.OperationDone = true;
    scope.commit();
}

} // namespace varo
