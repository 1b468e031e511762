#pragma once

#include "varo_chart_export.h"

#include "model/ctask.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace varo {

class Database;
class PlanDocument;

/*!
 * The ids of the works the grid shows, in WBS order, from the works table
 * of \a db: the top-level works and the children of expanded summaries (a
 * collapsed summary keeps its children at drawNum 0).
 */
VARO_CHART_EXPORT std::vector<QString> ShownWorkIds(Database &db);

//! The works of ShownWorkIds of the live database of \a document, in that order; an id the plan lacks is left out.
VARO_CHART_EXPORT std::vector<CTaskPtr> ShownWorks(const PlanDocument &document);

//! The largest work id in the works table of \a db; 0 for an empty table.
VARO_CHART_EXPORT int32_t HighestWorkId(Database &db);

} // namespace varo
