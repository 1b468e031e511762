#pragma once

#include "varo_chart_export.h"

#include <cstdint>
#include <vector>

namespace varo {

class Database;

/*!
 * The ids of the works the WBS tree gives columns, in WBS order, from the
 * works table of \a db: works of a flow code below 20 whose WBS code does not
 * start with "cut" (in any case), the marks of works cut out of the outline.
 */
VARO_CHART_EXPORT std::vector<int32_t> WbsTreeWorkIds(Database &db);

} // namespace varo
