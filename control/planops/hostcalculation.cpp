#include "planops/hostcalculation.h"

#include "document/plandocument.h"

namespace varo {

bool RecalculateAndSaveEveryWork(PlanDocument &document)
{
    // What a host set in the works through the model is marked nowhere.
    document.changes().markAll();
    return document.CalcKeyPath(true);
}

void UpdateDrawingTimes(PlanDocument &document)
{
    document.UpdateProjectEndDate();
}

} // namespace varo
