#pragma once

#include "varo_chart_export.h"

#include <QString>

namespace varo {

class MspProject;
class XmlElementStream;

/*!
 * Reads a Microsoft Project XML interchange document (MSPDI, root
 * "Project") into \a project, which must be new: its name (the title, else
 * the name), start and finish (else the span of its tasks), working-time options, the project calendar
 * (its weekdays and days taken out, through its base calendars) and every
 * task but the project's summary (UID 0) and empty rows, with its links as
 * successors of their predecessors. Outline levels are counted from the
 * file's shallowest task, which becomes level 1; a task without a WBS code
 * takes its outline number ("1.2.10"). A task without a duration
 * gets the work time between its start and finish in the project calendar.
 *
 * Repeating calendar exceptions are taken over the project's span, within
 * the days a plan counts (7 January 1900 to 31 December 9999).
 *
 * Raises invalid argument (5), its description the reason and the line,
 * for a document that does not read, another root, a value that is no
 * number or date where one belongs, a text longer than a plan keeps
 * (65,535 characters), a link to no task, a calendar exception other than
 * a run of days, or repeating exceptions that give more occurrences than a
 * plan of the file's size holds.
 */
VARO_CHART_EXPORT void ReadMspdi(XmlElementStream &in, MspProject &project);

//! ReadMspdi on the local file at \a path.
VARO_CHART_EXPORT void ReadMspdiFile(const QString &path, MspProject &project);

} // namespace varo
