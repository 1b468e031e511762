#pragma once

#include "varo_chart_export.h"

#include "model/ctasks.h"

#include <QString>

namespace varo {

class PlanDocument;

/*!
 * The code of a new top-level work: one past the highest top-level code of
 * \a plan, three digits ("001" for the first). Codes of works cut to the
 * clipboard ("cut…") are passed over, so no code is given twice.
 * \a previous receives the work that holds the highest code (null when none).
 */
VARO_CHART_EXPORT QString NewTopLevelCode(const CTasks &plan, CTaskPtr &previous);

/*!
 * Appends a new top-level work \a id named \a name of \a planTime working
 * days to the plan, coded and chained after the last top-level work, and
 * marks its row for the next save. Returns it.
 */
VARO_CHART_EXPORT CTaskPtr AppendTopLevelWork(PlanDocument &state, int32_t id, const QString &name, float planTime);

//! Writes the relation \a from → \a to of \a type and \a lag into both works and marks both rows.
VARO_CHART_EXPORT void LinkWorks(PlanDocument &state, const CTaskPtr &from, const CTaskPtr &to, const QString &type,
                                 float lag);

} // namespace varo
