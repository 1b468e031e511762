#pragma once

#include "varo_chart_export.h"

#include <QString>

namespace varo {

class MspProject;
class XmlTextWriter;

/*!
 * Writes \a project as a Microsoft Project XML interchange (MSPDI) document:
 * its options, its calendar (weekdays and the runs of days out of their
 * pattern) and its tasks with their outline, dates, constraints, priorities
 * and links. A successor naming no task of the project is left out.
 */
VARO_CHART_EXPORT void writeMspdi(XmlTextWriter &out, const MspProject &project);

/*!
 * Writes the document of writeMspdi() into the file at \a path as plan
 * files are saved: beside it first, renamed over the old file only once
 * complete. Raises, naming the path and the reason, when that fails; the
 * old file is then as it was.
 */
VARO_CHART_EXPORT void writeMspdiFile(const QString &path, const MspProject &project);

} // namespace varo
