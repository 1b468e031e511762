#pragma once

#include "schedule/schedulemodel.h"
#include "varo_chart_export.h"

#include <cstdint>

namespace varo {

/*!
 * Checks the editors make for one work around a trial calculation: where a
 * dragged bar may start at the earliest, and whether the children of the
 * fixed window above an edited work still fit into it. Neither changes the
 * plan; errors of the model reach the caller.
 */
class VARO_CHART_EXPORT WorkChecks
{
public:
    explicit WorkChecks(ScheduleModel model);

    /*!
     * Calendar days from StartDate to the earliest start the work's own
     * predecessors allow (relations inherited from summaries do not count),
     * pointing at the next working day; 0 without predecessors. Each
     * candidate is rounded to whole working days; raises overflow (6) beyond
     * 16 bits.
     */
    int16_t CalcEarliestStartFromPreds(const CTaskPtr &work) const;

    /*!
     * True when the children of the nearest fixed window above \a work end
     * within its last day and need no more working days than it has, or
     * when there is no such window; False after a message otherwise.
     */
    bool CheckChildrenInParentWindow(const CTaskPtr &work) const;

private:
    ScheduleModel m_model;
};

} // namespace varo
