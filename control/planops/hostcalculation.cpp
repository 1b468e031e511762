#include "planops/hostcalculation.h"

#include "document/plandocument.h"
#include "model/worktimefields.h"
#include "schedule/schedulecalc.h"

#include <utility>
#include <vector>

namespace varo {

namespace {

using DrawnTimes = decltype(worktimefields::valuesOf(std::declval<const CTask &>(), worktimefields::drawing));

DrawnTimes drawnTimes(const CTask &work)
{
    return worktimefields::valuesOf(work, worktimefields::drawing);
}

} // namespace

bool RecalculateAndSaveEveryWork(PlanDocument &document)
{
    // What a host set in the works through the model is marked nowhere.
    document.changes().markAll();
    return document.CalcKeyPath(true);
}

void UpdateDrawingTimes(PlanDocument &document)
{
    std::vector<DrawnTimes> before;
    before.reserve(size_t(document.Tasks->Count()));
    for (const CTaskPtr &work : *document.Tasks)
        before.push_back(drawnTimes(*work));
    ScheduleCalc(document.scheduleModel()).UpdateProjectEndDate();
    auto was = before.cbegin();
    for (const CTaskPtr &work : *document.Tasks) {
        if (drawnTimes(*work) != *was++)
            document.changes().markTimes(work->Id);
    }
    document.reportChanges();
}

} // namespace varo
