#pragma once

#include "varo_chart_export.h"

namespace varo {

class CNodes;
class Database;

//! Replaces the rows of "节点表" in \a ldb by the nodes of \a nodes, in one transaction; errors go to the caller.
VARO_CHART_EXPORT void SaveWnode(const CNodes &nodes, Database &ldb);
//! Replaces \a nodes by the rows of "节点表" of \a ldb; a repeated number keeps its first row. A database
//! without the table leaves the set empty.
VARO_CHART_EXPORT void GetWnode(CNodes &nodes, Database &ldb);

} // namespace varo
