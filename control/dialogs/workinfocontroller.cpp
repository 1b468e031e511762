/*
 * Tries a work's new duration and, if it does not fit, restores the fields and recalculates before
 * anything is reported.
 */
#include "dialogs/workinfocontroller.h"

#include "document/plandocument.h"

namespace varo {

bool WorkInfoController::durationFits(const CTaskPtr &work, const std::function<void()> &restore)
{
    const PlanDocument::ReportHold hold(m_document);
    if (m_document.CalcFitsParentWindow(work))
        return true;
    restore();
    m_document.CalcNetworkTimes(false);
    return false;
}

} // namespace varo
