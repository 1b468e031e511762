/*
 * Tests one work against the times a calculation left in the plan. One check turns the work's own
 * predecessor entries into a calendar-day offset from the project start; the other climbs to the
 * nearest fixed window and measures the span of its children. Both read TES and TEF as they stand,
 * so a calculation must have filled them first.
 */
#include "schedule/workchecks.h"

#include "base/prompt.h"
#include "base/vberror.h"
#include "base/vbnumbers.h"
#include "model/fixedwindow.h"
#include "model/relationentry.h"
#include "model/relationlist.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace varo {

namespace {

CTaskPtr windowAbove(const CTask &work)
{
    for (CTaskPtr ancestor = work.Parent(); ancestor; ancestor = ancestor->Parent()) {
        if (isFixedWindow(*ancestor))
            return ancestor;
    }
    return nullptr;
}

} // namespace

WorkChecks::WorkChecks(ScheduleModel model) : m_model(std::move(model)) {}

int16_t WorkChecks::CalcEarliestStartFromPreds(const CTaskPtr &work) const
{
    if (!work || !m_model.Tasks || !m_model.Project || !m_model.Calendar)
        throw VbError(VbError::ObjectNotSet);
    if (work->join.isEmpty())
        return 0;
    // Starting from 0 keeps negative candidates, such as those from a negative lag, from moving
    // the start before the project.
    int16_t latest = 0;
    relationlist::forEachEntry(work->join, [&](QStringView entry) {
        const RelationEntry relation = RelationEntry::parse(entry);
        const std::optional<int32_t> id = RelationEntry::workId(relation.id);
        const CTaskPtr predecessor = id ? m_model.Tasks->Item(QString::number(*id)) : nullptr;
        if (predecessor) {
            // With a predecessor finishing at 5, lag 2 and a PlanTime of 3, finish-start gives 7
            // and finish-finish 4, so 7 stays.
            if (const std::optional<float> candidate = relation.earlyStart(predecessor->TES, predecessor->TEF, work->PlanTime))
                latest = std::max(latest, vb::CInt(*candidate));
        }
        return true;
    });
    return vb::CInt(m_model.Calendar->GetDays(m_model.Project->StartDate, latest, true));
}

bool WorkChecks::CheckChildrenInParentWindow(const CTaskPtr &work) const
{
    if (!work || !m_model.Project || !m_model.Calendar)
        throw VbError(VbError::ObjectNotSet);
    const CTaskPtr window = windowAbove(*work);
    if (!window)
        return true;
    bool first = true;
    float earliest = 0;
    float latest = 0;
    for (const CTaskPtr &child : *window->childTasks) {
        // The first child seeds both bounds whatever its Flow; later ones count only with Flow
        // below 10.
        if (first || child->Flow < 10) {
            earliest = first ? child->TES : std::min(earliest, child->TES);
            latest = first ? child->TEF : std::max(latest, child->TEF);
            first = false;
        }
    }
    QString fault;
    // A finish of 5 means five days worked, the last at offset 4.
    if (m_model.Calendar->GetWorkDate(m_model.Project->StartDate, latest - 1) > window->forceTime)
        fault = QStringLiteral("子工作的时间安排超出父工作计划工期，请重新检查！");
    else if (latest - earliest > window->PlanTime)
        fault = QStringLiteral("子工作的时间安排超出父工作的计划工期，请重新检查！");
    if (fault.isEmpty())
        return true;
    Prompt::current().message(fault, Prompt::Critical);
    return false;
}

} // namespace varo
