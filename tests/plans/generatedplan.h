#pragma once

#include "model/ctasks.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace varo {

//! The blocks of a generated plan: a top-level summary over \a groups summaries of \a leaves works each.
struct PlanShape
{
    int groups = 9;
    int leaves = 10;
};

/*!
 * Adds a work of \a id named after it, with the code \a wbs and the level
 * the code gives, to \a plan: under \a parent (which counts it in childNum)
 * and behind \a previous in its sibling chain.
 */
CTaskPtr addGeneratedWork(CTasks &plan, int32_t id, const QString &wbs, const CTaskPtr &parent,
                          const CTaskPtr &previous);

//! Times from the work's id, a finish-to-start relation from its previous sibling (on both sides), and a remark.
void fillScheduled(CTask &work);

/*!
 * A plan of \a works works with the ids 10, 20, ... in blocks of \a shape,
 * each work given its other members by \a fill.
 */
CTasksPtr generatedPlan(int works, PlanShape shape = {}, const std::function<void(CTask &)> &fill = fillScheduled);

/*!
 * A plan of \a works works that calculates: durations of one to seven days,
 * and the works of each summary in a chain of finish-to-start relations.
 */
CTasksPtr chainedPlan(int works);

/*!
 * Work \a i of the flat bar-chart plans the drawing benchmarks share: named
 * after its id, drawn from day i / \a perDay for 3 to 10 days, every third
 * critical, on chart row i, after work i - 1 (finish-to-start).
 */
CTaskPtr flatBarWork(int32_t i, int perDay);

} // namespace varo
