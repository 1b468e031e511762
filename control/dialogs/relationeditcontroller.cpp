/*
 * Recalculates the plan after a relation edit and brings the successor's direct summary up to
 * date, with one report at the end.
 */
#include "dialogs/relationeditcontroller.h"

#include "base/vbnumbers.h"
#include "document/plandocument.h"
#include "planops/outlinehelpers.h"

namespace varo {

void RelationEditController::recalculate(const CTaskPtr &successor)
{
    const PlanDocument::ReportHold hold(m_state);
    m_state.Project->keyChange = true;
    m_relayoutNetwork = true;
    m_state.CalcNetworkTimes(true);
    // A successor without a summary skips this step. At 100 percent, waitTime1 equals the whole
    // PlanTime.
    if (const CTaskPtr parent = successor->Parent()) {
        RollUpPercent(m_state, parent);
        parent->waitTime1 = parent->PlanTime - float(vb::Round((1 - parent->percent1 / 100) * parent->PlanTime));
    }
    m_state.UpdateProjectEndDate();
}

} // namespace varo
