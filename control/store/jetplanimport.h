#pragma once

#include "varo_chart_export.h"

#include <QString>

namespace varo {

class JetSource;

//! Whether \a path holds a plan file of the old engine (a Jet 3 or Jet 4 database).
VARO_CHART_EXPORT bool IsJetPlanFile(const QString &path);

/*!
 * Writes the plan of the old Jet plan file \a jetPath into a new SQLite plan
 * file at \a sqlitePath (which must not exist): the full schema, then every
 * plan table the old file has, its columns matched by name without regard
 * to case and its values converted to our column's type. Tables and columns
 * of ours that the old file lacks stay as the schema creates them; the old
 * file's other tables and columns are ignored. On any failure the new file
 * is removed and a DbError raised.
 */
VARO_CHART_EXPORT void ConvertJetPlan(const QString &jetPath, const QString &sqlitePath);
//! The conversion from any reader of an old file.
VARO_CHART_EXPORT void ConvertJetPlan(JetSource &source, const QString &sqlitePath);

/*!
 * The SQLite plan file to read for \a path: \a path itself, or for an old
 * Jet plan file its conversion written at \a copy (a file there is
 * replaced) by a process of its own (ConvertJetPlanApart).
 * Raises for a path that names anything but a regular file (a folder, a
 * FIFO, a device), or whose journal or write-ahead log is such a thing,
 * before opening it.
 */
VARO_CHART_EXPORT QString ReadablePlanFile(const QString &path, const QString &copy);

} // namespace varo
