#pragma once

#include "varo_chart_export.h"

#include "store/projectinfo.h"

#include <QString>

namespace varo {

class ControlState;

/*!
 * Writes the whole plan into a plan file chosen in the save dialog: the
 * project record, the settings, the calendar, the bar chart's ruler set and
 * the works, in this order. The new file is written beside the target under
 * a temporary name, checked, and only then renamed over the target, so a
 * save that fails anywhere leaves an existing file as it was and shows why
 * instead of "保存完毕！". A cancelled dialog, or No to the overwrite
 * question, changes nothing. The working database is live afterwards.
 * True when the plan was written.
 */
VARO_CHART_EXPORT bool SaveToNPL(ControlState &state);

/*!
 * Writes the whole plan into \a target as SaveToNPL does once the file is
 * chosen, without the dialog and the overwrite question: for a host saving
 * to the file it opened. True when written; false after the message, an
 * existing file left as it was.
 */
VARO_CHART_EXPORT bool SavePlanFile(ControlState &state, const QString &target);

/*!
 * Reads a plan file chosen in the open dialog in place of the current plan:
 * project name and start, dummy works, nodes, calendar, ruler set,
 * settings, printer page metrics and works, then writes the works into the
 * emptied works table of the working database through a calculation. True
 * when the plan was loaded, so the caller shows the bar chart. A cancelled
 * dialog gives false; so does a file that is no readable plan file, after a
 * message, the current plan kept whole; so does a works table that cannot
 * be written (a full disk). A plan the calculation cannot take
 * (times beyond a single, no working day) is read as stored, after a
 * message. The file is only read, and the working database is live afterwards.
 */
VARO_CHART_EXPORT bool ReadNPL(ControlState &state);

/*!
 * Opens the plan file \a mfile: loads it as ReadNPL does, then takes the
 * version, the code and the start and end days (time of day dropped) of its
 * project record and remembers the file in CProject::pathName. The working
 * database stays live, so later edits never write into the user's file;
 * saving is SaveToNPL. False, the current plan kept, for an empty name
 * (silently), a missing file, a file that cannot be opened (\a mfile is then
 * emptied) or no readable plan file, each after its message.
 */
VARO_CHART_EXPORT bool OpenFile(ControlState &state, QString &mfile);

} // namespace varo
