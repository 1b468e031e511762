#pragma once

#include "varo_chart_export.h"

#include "db/tabledef.h"

#include <QString>
#include <vector>

namespace varo {

class Database;

/*!
 * The tables of a plan, as data: the 25 tables of a plan file in their
 * order, with columns, column rules and indexes. The working database holds
 * the same tables, so that everything written into it (works, nodes, dummy
 * works, notes) has its columns there too.
 */
namespace PlanSchema {

VARO_CHART_EXPORT const std::vector<TableDef> &tables();
VARO_CHART_EXPORT const TableDef &table(const QString &name);
//! Creates every table in order, with the 14 rows of the weekly rest pattern, in one transaction.
VARO_CHART_EXPORT void createTables(Database &db);

} // namespace PlanSchema

//! Creates an empty plan file at \a path (which must not exist) and closes it; errors go to the caller.
VARO_CHART_EXPORT void CreateProjectDatabase(const QString &path);

} // namespace varo
