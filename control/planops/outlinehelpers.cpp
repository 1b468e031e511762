#include "outlinehelpers.h"

#include "base/clock.h"
#include "base/dayserial.h"
#include "base/vberror.h"
#include "model/drawingtimes.h"
#include "operationscope.h"
#include "db/database.h"
#include "db/nativestatement.h"
#include "db/recordset.h"
#include "db/tablecursor.h"
#include "document/interactionstate.h"
#include "document/plandocument.h"
#include "document/viewsettings.h"
#include "store/workrecords.h"
#include "wbscodes.h"

#include <QDate>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace varo {

namespace {

//! Adds \a work and its subtree to \a subtree, in outline order; raises 5 when a work's code is not under \a prefix.
void collectUnderPrefix(CTask &work, const QString &prefix, std::vector<CTask *> &subtree)
{
    if (!wbs::isWithin(work.WBS, prefix))
        throw VbError(VbError::InvalidArgument);
    subtree.push_back(&work);
    for (const CTaskPtr &child : *work.childTasks)
        collectUnderPrefix(*child, prefix, subtree);
}

void recode(CTask &work, const QString &oldPrefix, const QString &newPrefix, uint8_t levelMode)
{
    work.WBS = newPrefix + work.WBS.mid(oldPrefix.size());
    if (levelMode == 1)
        --work.BLevel;
    else if (levelMode == 2)
        ++work.BLevel;
}

void recode(PlanDocument &state, const std::vector<CTask *> &subtree, const QString &oldPrefix,
            const QString &newPrefix, uint8_t levelMode)
{
    for (CTask *work : subtree) {
        OperationScope::touchOutline(state, *work);
        recode(*work, oldPrefix, newPrefix, levelMode);
    }
}

//! True when no work's code leads another's: no work can then be in two of their subtrees.
bool apart(std::span<const Recoding> recodings)
{
    std::vector<QString> codes;
    codes.reserve(recodings.size());
    for (const Recoding &recoding : recodings) {
        if (!recoding.work)
            throw VbError(VbError::ObjectNotSet);
        codes.push_back(recoding.work->WBS.toCaseFolded());
    }
    std::sort(codes.begin(), codes.end());
    // In sorted order a code that leads others leads the one after it.
    return std::adjacent_find(codes.begin(), codes.end(),
                              [](const QString &a, const QString &b) { return b.startsWith(a); })
           == codes.end();
}

// The works of subtrees apart take their codes together: every subtree is
// gathered and checked before any code changes. The old prefixes are
// copies, as the works' own codes change.
void recodeSubtrees(PlanDocument &state, std::span<const Recoding> recodings, std::vector<CTask *> &recoded)
{
    std::vector<const Recoding *> changing;
    for (const Recoding &recoding : recodings) {
        if (recoding.work->WBS.compare(recoding.newCode, Qt::CaseInsensitive) != 0)
            changing.push_back(&recoding);
    }
    std::vector<QString> oldPrefixes;
    std::vector<std::vector<CTask *>> subtrees(changing.size());
    for (size_t i = 0; i < changing.size(); ++i) {
        oldPrefixes.push_back(changing[i]->work->WBS);
        collectUnderPrefix(*changing[i]->work, oldPrefixes[i], subtrees[i]);
    }
    for (size_t i = 0; i < changing.size(); ++i) {
        recode(state, subtrees[i], oldPrefixes[i], changing[i]->newCode, 0);
        recoded.insert(recoded.end(), subtrees[i].begin(), subtrees[i].end());
    }
}

//! The works of \a summary's child rows in code order; raises 5 when a row's work is not in the plan.
std::vector<CTaskPtr> childrenByRows(PlanDocument &state, const CTask &summary)
{
    std::vector<CTaskPtr> children;
    const QString prefix = summary.WBS + u'.';
    Recordset rows = state.liveDatabase().openRecordset(
        QStringLiteral("SELECT ID FROM 工作表 WHERE substr(WBS, 1, ?) = ? AND length(WBS) = ? ORDER BY WBS"),
        {prefix.size(), prefix, prefix.size() + 3});
    while (rows.next()) {
        const CTaskPtr child = state.Tasks->Item(rows.value(0).toString());
        if (!child)
            throw VbError(VbError::InvalidArgument);
        children.push_back(child);
    }
    return children;
}

void showInRow(PlanDocument &state, CTask &work, int32_t row)
{
    OperationScope::touch(state, work);
    work.drawNum = row;
    work.HdtRow = row == 0 ? -1 : row;
    work.HDTGridRow = row;
}

//! Whether \a work's children are shown: the grid marks it open by its first child.
bool shownOpen(const CTask &work)
{
    const CTaskPtr first = work.childTasks && work.childTasks->Count() > 0 ? work.childTasks->Item(1) : nullptr;
    return first && first->drawNum != 0;
}

//! Hides \a children and the shown subtrees of the open ones among them.
void collapse(PlanDocument &state, const std::vector<CTaskPtr> &children, NativeStatement &drawNums)
{
    for (const CTaskPtr &child : children) {
        if (shownOpen(*child))
            collapse(state, childrenByRows(state, *child), drawNums);
        showInRow(state, *child, 0);
        drawNums.exec(std::array {SqlValue(0), SqlValue(child->Id)});
    }
}

//! \a work's progress from its children's; false, changing nothing, when they have no duration.
bool rollUpProgress(PlanDocument &state, CTask &work)
{
    double days = 0;
    double doneDays = 0;
    for (const CTaskPtr &child : *work.childTasks) {
        days += double(child->PlanTime);
        doneDays += double(child->PlanTime) * double(child->percent1);
    }
    if (days == 0)
        return false;
    OperationScope::touch(state, work);
    work.percent1 = float(std::nearbyint(doneDays / days * 100) / 100);
    work.waitTime1 = state.Project->drawingTimesOf(work).waitTime1;
    return true;
}

//! Dates a rolled-up work's actual start and finish by its progress, when they are not set.
void dateProgress(const PlanDocument &state, CTask &work)
{
    if (work.percent1 > 0 && work.factS == 0)
        work.factS = state.Project->StartDate + double(work.planS);
    if (work.percent1 == 100 && work.factE == 0)
        work.factE = Clock::current().todaySerial();
}

//! Rolls up the summaries of \a work's subtree and then \a work, each once.
void rollUpSubtree(PlanDocument &state, CTask &work)
{
    for (const CTaskPtr &child : *work.childTasks) {
        if (child->childTasks->Count() > 0)
            rollUpSubtree(state, *child);
    }
    if (rollUpProgress(state, work))
        dateProgress(state, work);
}

} // namespace

void RollUpPercent(PlanDocument &state, const CTaskPtr &work)
{
    if (!work || !rollUpProgress(state, *work))
        return;
    RollUpPercent(state, work->Parent());
    dateProgress(state, *work);
}

void RollUpAllPercents(PlanDocument &state)
{
    for (const CTaskPtr &work : *state.Tasks) {
        if (!work->Parent() && work->childTasks->Count() > 0)
            rollUpSubtree(state, *work);
    }
    // Told now, the summaries' marks wait for no later edit, nor make a window closed unchanged refresh.
    state.reportChanges();
}

void RecodeWbsSubtree(PlanDocument &state, InteractionState &interaction, const CTaskPtr &work, const QString &oldCode,
                      const QString &newCode, uint8_t levelMode, bool toTable)
{
    // Copies: callers pass the work's own code, which the recoding changes.
    const QString oldPrefix = oldCode;
    const QString newPrefix = newCode;
    if (!work)
        throw VbError(VbError::ObjectNotSet);
    std::vector<CTask *> subtree;
    collectUnderPrefix(*work, oldPrefix, subtree);
    if (!toTable) {
        recode(state, subtree, oldPrefix, newPrefix, levelMode);
        for (const CTask *recoded : subtree)
            state.changes().mark(recoded->Id);
        return;
    }
    OperationScope scope(state, interaction);
    recode(state, subtree, oldPrefix, newPrefix, levelMode);
    // The rows are written together: one by one, each would cost far more.
    UpdateTaskCodes(state.worksCursor(), subtree);
    scope.commit();
}

void RecodeSubtrees(PlanDocument &state, std::span<const Recoding> recodings, std::vector<CTask *> &recoded)
{
    if (!apart(recodings)) {
        // One after another, each as its code stands after the ones before.
        for (const Recoding &recoding : recodings)
            recodeSubtrees(state, {&recoding, 1}, recoded);
        return;
    }
    recodeSubtrees(state, recodings, recoded);
}

void ExpandCollapseSummaryRow(PlanDocument &state, const CTaskPtr &summary, uint8_t mode, int32_t row)
{
    if (!summary)
        throw VbError(VbError::ObjectNotSet);
    const std::vector<CTaskPtr> children = childrenByRows(state, *summary);
    Database &db = state.liveDatabase();
    Savepoint writes(db);
    NativeStatement drawNums(db, QStringLiteral("UPDATE 工作表 SET DrawNum = ? WHERE ID = ?"));
    if (mode == 2) {
        collapse(state, children, drawNums);
    } else {
        for (const CTaskPtr &child : children) {
            showInRow(state, *child, row);
            drawNums.exec(std::array {SqlValue(row), SqlValue(child->Id)});
            ++row;
        }
    }
    writes.commit();
    // The grid takes the shown outline up from the report, rows and markers together.
    state.changes().markStructure();
}

void ToggleSummaryRow(PlanDocument &document, ViewSettings &settings, const CTaskPtr &summary, uint8_t mode,
                      int32_t row)
{
    const PlanDocument::ReportHold hold(document);
    ExpandCollapseSummaryRow(document, summary, mode, row);
    settings.bnAutoDwlt = true;
}

} // namespace varo
