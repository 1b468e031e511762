#pragma once

#include "varo_chart_export.h"

#include <QStringList>
#include <QVariantList>

namespace varo {

class CProject;
class Database;
class PlanDocument;
class Recordset;

/*!
 * The project record in "工程信息表": one list of its columns serves the
 * writer and the reader, so every member a save writes is read back.
 */

//! Writes \a project into the one row of "工程信息表" of \a db, adding the row when there is none.
VARO_CHART_EXPORT void SaveProjectInfo(const CProject &project, Database &db);
//! Writes the project of \a document into its live database.
VARO_CHART_EXPORT void SaveProjectInfo(const PlanDocument &document);
/*!
 * Takes every member SaveProjectInfo writes from the current row of \a row
 * into \a project, the start date with its time of day. A column the row
 * lacks, or a Null, gives its member a new project's value (the empty text,
 * 0 or False), so nothing of the plan read before stays; the cost rates are
 * made when the project has none.
 */
VARO_CHART_EXPORT void ReadProjectInfo(CProject &project, const Recordset &row);
/*!
 * Takes every member SaveProjectInfo writes from \a read, a project a
 * record was read into, into \a project, as ReadProjectInfo of that
 * record would.
 */
VARO_CHART_EXPORT void TakeProjectInfo(CProject &project, const CProject &read);
//! The columns SaveProjectInfo writes and ReadProjectInfo reads.
VARO_CHART_EXPORT const QStringList &ProjectInfoColumnNames();
/*!
 * Sets, in the first row of "工程信息表" of \a db, each of the columns
 * \a names to its value in \a values (as a plan file held them) where
 * ReadProjectInfo would read that value as what \a project holds: so a
 * save after a read keeps what the file held (a longer name, a real a
 * single cannot hold, Null) in place of writing it otherwise.
 */
VARO_CHART_EXPORT void KeepProjectInfoAsHeld(const CProject &project, Database &db, const QStringList &names,
                                             const QVariantList &values);

} // namespace varo
