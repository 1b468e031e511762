#pragma once

#include "schedule/schedulemodel.h"
#include "varo_chart_export.h"

#include <QString>
#include <cstdint>

namespace varo {

/*!
 * The schedule calculation every edit of the plan ends with: the network
 * times of every work in working days from the project start (early and
 * late start and finish, free and total float), the project duration, the
 * checks of fixed windows and finish constraints, the save of the works
 * whose records changed (the model's Changes, which a save then clears),
 * and the drawing times with the project end date.
 *
 * A calculation that fails saves nothing and leaves keyChange as it was.
 * A fixed window its children overrun leaves the works with the values of
 * the passes, so that an editor's trial calculation shows the overrun to
 * CheckChildrenInParentWindow; anything else that fails (an empty plan, a
 * cycle, an error raised) leaves the works, the project and the store as
 * they were before the calculation.
 */
class VARO_CHART_EXPORT ScheduleCalc
{
public:
    explicit ScheduleCalc(ScheduleModel model);

    //! CalcNetworkTimes(\a save) and, when it succeeds, UpdateProjectEndDate.
    bool CalcKeyPath(bool save);

    /*!
     * The network times of the whole plan; with \a save the works marked in
     * the model's Changes, with those the calculation changed, are then
     * written to the store and the marks cleared. With \a startId above 0 the forward pass starts
     * from that work's leaves only. False for an empty plan, a cycle of
     * relations or a fixed window its children overrun, each but the first
     * after its message; a finish constraint that is not met is reported
     * and leaves the result True. After an overrun the works hold the
     * values of the passes (relation entries naming no work removed), the
     * last pass (auxiliary works stretched over their free float) done for
     * the works before the window in the list only; pjtime and restTime
     * hold the project duration, and CalcKeyPath draws nothing and leaves
     * the end date.
     */
    bool CalcNetworkTimes(bool save, int32_t startId = 0);

    /*!
     * Whether the relations of the model's works form a cycle, shown as the
     * calculation shows it ("网络有回路！" with the works of the cycle);
     * nothing is computed or written.
     */
    bool FindCycle();

    //! The drawing times of every work (CProject::CalDrwTime) and the project end date.
    void UpdateProjectEndDate();

    //! The work's own predecessor list followed by those of the summaries above it, nearest first.
    static QString GetAllPredecessors(const CTaskPtr &work);
    //! The same with the successor lists.
    static QString GetAllSuccessors(const CTaskPtr &work);

private:
    bool calculate(bool save, int32_t startId, bool withEndDate);
    void requireModel(bool save) const;
    //! Gives every work the count of its children, marking in \a changes those whose count changed.
    void markChildCounts(WorkChanges &changes) const;

    ScheduleModel m_model;
};

} // namespace varo
