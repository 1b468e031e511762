/*
 * Moves works up or down the plan's outline and keeps tree links, child lists, the plan's work
 * list, WBS codes and relations in step. UpgradeSelTask and DegradeSelTask check the selection
 * first, then run raise or lower inside an OperationScope that is committed when the change
 * returns without raising. UpgradeTask and DegradeTask reach them through runCommand, which
 * afterwards clears the selection and, if OperationDone is set, recalculates the plan.
 * GetTaskAtLevel walks the same tree by itself and may wrap works into new summaries on its way
 * down; it opens no scope of its own.
 */
#include "outlinemoves.h"

#include "base/heldmessages.h"
#include "base/prompt.h"
#include "base/vberror.h"
#include "operationscope.h"
#include "outlinehelpers.h"
#include "db/database.h"
#include "schedule/schedulecalc.h"
#include "document/interactionstate.h"
#include "document/plandocument.h"
#include "device/printset.h"
#include "store/shownworks.h"
#include "store/workrecords.h"
#include "wbscodes.h"
#include "wbsrenumber.h"
#include "workids.h"
#include "worklists.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace varo {

namespace {

/*!
 * Runs \a change all or nothing: when it raises, the table and memory are
 * put back as they were. Its messages are shown once it is done with the plan.
 */
template<typename Change>
bool asOneOperation(PlanDocument &state, InteractionState &interaction, Change change)
{
    // Declared before the scope and so destroyed after it: held messages come out when the plan
    // has already been committed or put back.
    HeldMessages messages;
    OperationScope scope(state, interaction);
    // An exception here skips the commit, and the scope ends uncommitted. A plain false return is
    // still committed.
    const bool done = change();
    scope.commit();
    return done;
}

/*!
 * The selected works, checked before anything changes: siblings of the
 * current work, each in the plan's work list under its id.
 */
std::vector<CTaskPtr> selectedSiblings(const PlanDocument &state, const PrintSetPtr &pageModel, const CTaskPtr &current)
{
    const CTasksPtr &selection = pageModel->mHDT->SelTasks;
    if (!selection || selection->Count() == 0)
        throw VbError(VbError::InvalidArgument);
    std::vector<CTaskPtr> works;
    for (const CTaskPtr &work : *selection) {
        // Parents are compared as pointers, so top-level works, which have a null parent, pass as
        // siblings of a top-level current work.
        if (work->Parent() != current->Parent() || !heldUnderId(*state.Tasks, work))
            throw VbError(VbError::InvalidArgument);
        works.push_back(work);
    }
    return works;
}

//! Moves the subtrees of \a moved, in order, behind the last work of \a anchor's subtree in the plan's work list.
void moveBehindSubtree(PlanDocument &state, InteractionState &interaction, const std::vector<CTaskPtr> &moved,
                       const CTaskPtr &anchor)
{
    // The moved works must not be in the child lists below anchor when this runs, or the anchor's
    // subtree would include works just taken out of the plan. raise removes them from the parent
    // first, and lower adds them to the target afterwards.
    OperationScope::touchList(state, interaction, state.Tasks);
    CTasks &plan = *state.Tasks;
    std::vector<CTaskPtr> block;
    for (const CTaskPtr &work : moved)
        addSubtree(block, work);
    // Taken out before the anchor is located, because removal shifts the positions behind it. With
    // P, A, B, C at 1 to 4 and A moved behind P's subtree, the list becomes P, B, C, the last
    // position is 3, and A goes in fourth.
    for (const CTaskPtr &work : block)
        plan.Remove(work->Id);
    std::vector<CTaskPtr> anchorTree;
    addSubtree(anchorTree, anchor);
    // The highest position in the subtree counts, not that of the last work gathered, so the
    // result does not depend on the two orders agreeing.
    int32_t last = 0;
    for (const CTaskPtr &work : anchorTree)
        last = std::max(last, plan.positionOf(work->Id));
    plan.insertAfter(last, block);
}

//! Puts \a work in front of \a before in \a list.
void insertInFront(PlanDocument &state, InteractionState &interaction, const CTasksPtr &list, const CTaskPtr &work,
                   const CTaskPtr &before)
{
    OperationScope::touchList(state, interaction, list);
    // insertAfter takes the position to insert behind, counted from 1. With before at 3 the call
    // passes 2, and work becomes the third entry; with before at 1 it passes 0, the front of the
    // list.
    list->insertAfter(list->positionOf(before->Id) - 1, {work});
}

//! Takes the works of \a selected out of relations with the other works.
void cutOuterRelations(PlanDocument &state, const std::vector<CTaskPtr> &selected)
{
    // The partners outside the selection are touched as well, and before the cut, because the cut
    // changes relations on both sides.
    touchWithPartners(state, selected);
    auto list = std::make_shared<CTasks>();
    for (const CTaskPtr &work : selected)
        list->Add(work);
    state.Tasks->DeOuterJoin(*list, 2);
}

// A null work gives an empty code, so callers can pass the missing parent of a top-level work.
QString codeOf(const CTaskPtr &work)
{
    return work ? work->WBS : QString();
}

// Needs a current work with a parent, which UpgradeSelTask has checked. The raised works take the
// positions right after the parent, and the parent's later siblings are recoded to follow them.
// With the parent at position 2 and two works raised, these get 3 and 4 and the later siblings
// start at 5.
bool raise(PlanDocument &state, InteractionState &interaction, const CTaskPtr &current,
           const std::vector<CTaskPtr> &selection)
{
    // Read before the loop: current may itself be among the raised works, whose parent is replaced
    // there.
    const CTaskPtr parent = current->Parent();
    const CTaskPtr grandparent = parent->Parent();
    const QString prefix = wbs::prefixOf(parent->WBS);
    const int parentPosition = wbs::positionOf(parent->WBS);
    // The first sibling to be pushed back, taken before the raised works are placed between it and
    // the parent.
    CTaskPtr next = parent->NextTask();
    interaction.FlowSelection = current->Flow == 2;

    int position = parentPosition + 1;
    OperationScope::touchList(state, interaction, parent->childTasks);
    for (const CTaskPtr &work : selection) {
        // The code is changed while the work still hangs under its old parent. raise passes 1 here
        // and lower passes 2, while siblings that stay on their level are recoded with 0.
        RecodeWbsSubtree(state, interaction, work, work->WBS, prefix + wbs::segment(position++), 1, true);
        parent->childTasks->Remove(work->Id);
        work->setParent(grandparent);
    }
    // A parent at the top level has no grandparent and so no child list to join; the raised works
    // then stand in the plan's work list with a null parent.
    if (grandparent) {
        OperationScope::touchList(state, interaction, grandparent->childTasks);
        grandparent->childTasks->insertAfter(grandparent->childTasks->positionOf(parent->Id), selection);
    }
    moveBehindSubtree(state, interaction, selection, parent);

    position = parentPosition + int(selection.size()) + 1;
    for (; next; next = next->NextTask())
        RecodeWbsSubtree(state, interaction, next, next->WBS, prefix + wbs::segment(position++), 0, true);
    state.Project->keyChange = true;
    OperationScope::touch(state, *parent);
    // Gives 0 when the parent was a summary and has lost its last child, which makes it an
    // ordinary work. The roll-up below is then skipped, as there are no children to take progress
    // from.
    const int32_t remaining = ClearEmptySummary(parent);
    // Comes before the calculation, so that the dates are worked out without the relations that
    // are being dropped.
    cutOuterRelations(state, selection);
    OperationScope::calculateWithSaving(state);
    if (remaining != 0)
        RollUpPercent(state, parent);
    // The raised works join their new parent's level: its sibling chain is
    // rebuilt there, and below the old parent where they left gaps.
    RenumberWbsFromDatabase(state, interaction, codeOf(grandparent), remaining);
    state.Project->keyChange = true;
    interaction.OperationDone = true;
    return true;
}

//! The work the selection goes under when the user agrees: the one in front of the current work, when it qualifies.
CTaskPtr targetInFront(const CTaskPtr &current, const std::vector<CTaskPtr> &selection)
{
    const CTaskPtr front = current->PreviousTask();
    // A work that is itself being lowered cannot be the new parent. Null means there is no
    // question to ask, and the works go under a new summary.
    if (!front || std::find(selection.begin(), selection.end(), front) != selection.end())
        return nullptr;
    if (front->childTasks->Count() > 0 || front->kind == 工作计划 || front->kind == 一般工作)
        return front;
    return nullptr;
}

// The summary takes over the level, code and parent of current and stands directly in front of it
// in both lists. Until lower recodes the selection, the two share one code.
CTaskPtr newSummaryFor(PlanDocument &state, InteractionState &interaction, const CTaskPtr &current)
{
    auto summary = CTask::create();
    summary->Id = NewTaskIdBefore(state, interaction, current);
    summary->kind = 摘要工作;
    summary->BLevel = current->BLevel;
    summary->WBS = current->WBS;
    summary->Name = QStringLiteral("摘要工作");
    summary->drawNum = 1;
    summary->setParent(current->Parent());
    // A top-level current work has no parent list, so the summary then goes into the plan's work
    // list alone.
    if (const CTaskPtr parent = current->Parent())
        insertInFront(state, interaction, parent->childTasks, summary, current);
    insertInFront(state, interaction, state.Tasks, summary, current);
    SaveTaskRecord(state.worksCursor(), *summary);
    state.changes().mark(summary->Id);
    return summary;
}

// A null target asks for a new summary in front of current. The works are appended behind the
// target's existing children, so a target with three children gives the first lowered work
// position 4, and a new summary gives it position 1.
bool lower(PlanDocument &state, InteractionState &interaction, const CTaskPtr &current,
           const std::vector<CTaskPtr> &selection, CTaskPtr target)
{
    // Kept aside because setParent below replaces the parent of the selected works, current
    // possibly among them.
    const CTaskPtr formerParent = current->Parent();
    int position = 0;
    if (target) {
        for (const CTaskPtr &child : *target->childTasks) {
            OperationScope::touch(state, *child);
            child->drawNum = 1;
        }
        position = target->childTasks->Count();
    } else {
        target = newSummaryFor(state, interaction, current);
    }
    // Done while the target's child list does not yet hold the selection, so the block lands
    // behind the target's existing subtree.
    moveBehindSubtree(state, interaction, selection, target);
    if (formerParent)
        OperationScope::touchList(state, interaction, formerParent->childTasks);
    for (const CTaskPtr &work : selection) {
        RecodeWbsSubtree(state, interaction, work, work->WBS, target->WBS + u'.' + wbs::segment(++position), 2, true);
        if (formerParent)
            formerParent->childTasks->Remove(work->Id);
        work->setParent(target);
    }
    OperationScope::touchList(state, interaction, target->childTasks);
    target->childTasks->insertAfter(target->childTasks->Count(), selection);
    OperationScope::touch(state, *target);
    // A 工作计划 keeps its kind even with children; a target of another kind becomes a summary now
    // that it has some.
    if (target->kind != 工作计划)
        target->kind = 摘要工作;
    RollUpPercent(state, target);
    state.Project->keyChange = true;
    cutOuterRelations(state, selection);
    OperationScope::calculateWithSaving(state);
    // The target sits on the level the works have left, so that level is renumbered under the
    // former parent's code to close the gaps.
    RenumberWbsFromDatabase(state, interaction, codeOf(formerParent), target->Id);
    interaction.OperationDone = true;
    return true;
}

//! Wraps the childless \a work into a new summary that takes its place, code and relations.
void wrapIntoSummary(PlanDocument &state, InteractionState &interaction, const CTaskPtr &work)
{
    // Takes the larger of the project's stored maximum and the highest id in use: 40 stored and 43
    // in use make the new id 44. The limit is checked before anything changes, since adding one to
    // the largest int32_t would overflow.
    const int32_t highest = std::max(state.Project->taskMaxID, HighestIdInUse(state, interaction));
    if (highest == std::numeric_limits<int32_t>::max())
        throw VbError(VbError::Overflow);
    auto summary = CTask::create();
    summary->CopyTask(work);
    summary->Id = highest + 1;
    summary->kind = 摘要工作;
    summary->wkAmount = 0;
    summary->MinSpace = 0;
    summary->shortTime = 0;
    summary->rationCount = 0;
    summary->setParent(work->Parent());
    // The sibling links are copied now because the work's own are cleared further down.
    summary->setPreviousTask(work->PreviousTask());
    summary->setNextTask(work->NextTask());
    insertInFront(state, interaction, state.Tasks, summary, work);
    state.Project->taskMaxID = summary->Id;
    state.changes().mark(summary->Id);

    const QString oldId = QString::number(work->Id);
    const QString newId = QString::number(summary->Id);
    // Relation lists that name the wrapped work are turned to the summary's id, with the holder
    // touched before the change. The work's own lists are emptied at the end, so the relations
    // stay with the summary.
    for (const CTaskPtr &other : *state.Tasks) {
        if (other->join.contains(oldId) || other->join1.contains(oldId))
            OperationScope::touch(state, *other);
        uint8_t idOnly = 1;
        if (other->join.contains(oldId))
            other->RemoveJoin(oldId, newId, idOnly);
        idOnly = 1;
        if (other->join1.contains(oldId))
            other->RemoveJoin1(oldId, newId, idOnly);
    }
    if (const CTaskPtr parent = work->Parent()) {
        // Inserted before the work is removed, because the insertion looks up the work's position
        // in this list.
        insertInFront(state, interaction, parent->childTasks, summary, work);
        parent->childTasks->Remove(work->Id);
    }
    if (const CTaskPtr previous = work->PreviousTask()) {
        OperationScope::touchOutline(state, *previous);
        previous->setNextTask(summary);
    }
    if (const CTaskPtr next = work->NextTask()) {
        OperationScope::touchOutline(state, *next);
        next->setPreviousTask(summary);
    }
    OperationScope::touch(state, *work);
    work->setParent(summary);
    summary->childTasks->Add(work);
    // As the summary's sole child the work has no siblings; its former neighbours were linked to
    // the summary above.
    work->setPreviousTask(nullptr);
    work->setNextTask(nullptr);
    // A work at level 2 with code 1.003 moves to level 3 as 1.003.001, while the summary keeps
    // 1.003.
    ++work->BLevel;
    work->WBS += QStringLiteral(".001");
    work->join.clear();
    work->join1.clear();
    work->planS = 0;
    work->TLS = 0;
    work->TES = 0;
}

bool runCommand(PlanDocument &state, InteractionState &interaction, const PrintSetPtr &pageModel,
                bool (*operation)(PlanDocument &, InteractionState &, const PrintSetPtr &))
{
    const CTasksPtr selection = pageModel->mHDT->SelTasks;
    if (!selection || selection->Count() == 0)
        return false;
    const bool done = operation(state, interaction, pageModel);
    // Also done when the operation returns false, for instance after the user cancels. If it
    // raises, the selection stays and no redraw is marked.
    selection->Clear();
    state.Project->blnRedraw = true;
    // The flag decides here, not the return value; raise and lower set it as their last step.
    if (interaction.OperationDone)
        RecalculateAfterOperation(state, interaction);
    return done;
}

} // namespace

bool UpgradeSelTask(PlanDocument &state, InteractionState &interaction, const PrintSetPtr &pageModel)
{
    const CTaskPtr current = interaction.CurrentTask;
    if (!current || current->BLevel == 1)
        return false;
    const std::vector<CTaskPtr> selection = selectedSiblings(state, pageModel, current);
    // raise reads the parent's code and child list, so a work below the top level without a parent
    // is refused here.
    if (!current->Parent())
        throw VbError(VbError::InvalidArgument);
    return asOneOperation(state, interaction, [&] { return raise(state, interaction, current, selection); });
}

bool DegradeSelTask(PlanDocument &state, InteractionState &interaction, const PrintSetPtr &pageModel)
{
    if (!interaction.CurrentTask)
        return false;
    // Just the id is kept across the question, to be compared with the target found afterwards. It
    // stays empty when no work qualified or the answer was no, and lower then makes a new summary.
    std::optional<int32_t> agreedTarget;
    if (const CTaskPtr asked
        = targetInFront(interaction.CurrentTask, selectedSiblings(state, pageModel, interaction.CurrentTask))) {
        const Prompt::Answer answer
            = Prompt::current().ask(QStringLiteral("是否将所选工作降级为工作") + QString::number(asked->Id) + u'['
                                        + asked->Name + QStringLiteral("]的子工作？"),
                                    Prompt::Question, Prompt::YesNoCancel, QStringLiteral("提示"));
        if (answer == Prompt::AnswerCancel)
            return false;
        if (answer == Prompt::AnswerYes)
            agreedTarget = asked->Id;
    }
    // The host may edit the plan while the question is open: the works are
    // found again after the answer.
    const CTaskPtr current = interaction.CurrentTask;
    if (!current)
        return false;
    const std::vector<CTaskPtr> selection = selectedSiblings(state, pageModel, current);
    CTaskPtr target;
    if (agreedTarget) {
        target = targetInFront(current, selection);
        // Never under another work than the one the user agreed to.
        if (!target || target->Id != *agreedTarget || !heldUnderId(*state.Tasks, target))
            return false;
    }
    return asOneOperation(state, interaction, [&] { return lower(state, interaction, current, selection, target); });
}

CTaskPtr GetTaskAtLevel(PlanDocument &state, InteractionState &interaction, int16_t level, CTaskPtr &work)
{
    if (!work)
        throw VbError(VbError::ObjectNotSet);
    if (level < 1)
        throw VbError(VbError::InvalidArgument);
    if (work->BLevel == level)
        return work;
    if (level < work->BLevel) {
        // A local variable goes into the recursion by reference, so the caller's work is not
        // altered on the way up.
        CTaskPtr parent = work->Parent();
        if (!parent)
            throw VbError(VbError::InvalidArgument);
        return GetTaskAtLevel(state, interaction, level, parent);
    }
    // Assigns to the caller's variable on the way down. Without children, work stays the same
    // object and is itself pushed one level deeper: a childless work at level 2 asked for level 4
    // is wrapped twice and is then the one returned.
    if (work->childTasks->Count() > 0)
        work = work->childTasks->Item(work->childTasks->Count());
    else
        wrapIntoSummary(state, interaction, work);
    return GetTaskAtLevel(state, interaction, level, work);
}

int32_t ClearEmptySummary(const CTaskPtr &work)
{
    if (!work)
        throw VbError(VbError::ObjectNotSet);
    // Only a 摘要工作 is converted. A childless work of another kind keeps it, and its id is returned.
    if (work->kind == 摘要工作 && work->childTasks->Count() == 0) {
        work->kind = 一般工作;
        work->childNum = 0;
        return 0;
    }
    return work->Id;
}

bool UpgradeTask(PlanDocument &state, InteractionState &interaction, const PrintSetPtr &pageModel)
{
    return runCommand(state, interaction, pageModel, UpgradeSelTask);
}

bool DegradeTask(PlanDocument &state, InteractionState &interaction, const PrintSetPtr &pageModel)
{
    return runCommand(state, interaction, pageModel, DegradeSelTask);
}

void RecalculateAfterOperation(PlanDocument &state, InteractionState &interaction)
{
    interaction.FlowSelection = false;
    OperationScope::calculateWithSaving(state);
    interaction.OperationDone = false;
    // Read after the calculation has saved, because the value comes from the works table and not
    // from memory.
    state.Project->taskMaxID = HighestWorkId(state.liveDatabase());
}

} // namespace varo
