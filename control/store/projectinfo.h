#pragma once

#include "varo_chart_export.h"

#include <QStringList>

namespace varo {

class CProject;
class Database;
class Recordset;

/*!
 * The project record in "工程信息表": one list of its columns serves the
 * writer and the reader, so every member a save writes is read back.
 */

//! Writes \a project into the one row of "工程信息表" of \a db, adding the row when there is none.
VARO_CHART_EXPORT void SaveProjectInfo(const CProject &project, Database &db);
/*!
 * Takes every member SaveProjectInfo writes from the current row of \a row
 * into \a project, the start date with its time of day. A column the row
 * lacks, or a Null, gives its member a new project's value (the empty text,
 * 0 or False), so nothing of the plan read before stays; the cost rates are
 * made when the project has none.
 */
VARO_CHART_EXPORT void ReadProjectInfo(CProject &project, const Recordset &row);
//! The columns SaveProjectInfo writes and ReadProjectInfo reads.
VARO_CHART_EXPORT const QStringList &ProjectInfoColumnNames();

} // namespace varo
