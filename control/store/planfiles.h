#pragma once

#include "varo_chart_export.h"

#include "base/filechooser.h"
#include "store/planwithview.h"
#include "store/projectinfo.h"

#include <QString>
#include <concepts>

namespace varo {

class PrintSet;

//! A control's state that is its document and view settings and gives the dialog plan files are chosen in.
template<class State>
concept PlanWithFileDialog = PlanWithView<State> && requires(const State &state) {
    { state.fileChooser() } -> std::same_as<FileChooser &>;
};

/*!
 * Writes the whole plan (\a state with \a view) into a plan file chosen in
 * the save dialog \a chooser: the project record, the settings, the
 * calendar, the bar chart's ruler set and the works, in this order. The new file is written beside the target under
 * a temporary name, checked, and only then renamed over the target, so a
 * save that fails anywhere leaves an existing file as it was and shows why
 * instead of "保存完毕！". A cancelled dialog, or No to the overwrite
 * question, changes nothing. The working database is live afterwards.
 * True when the plan was written.
 */
VARO_CHART_EXPORT bool SaveToNPL(PlanDocument &state, ViewSettings &view, FileChooser &chooser);
template<PlanWithFileDialog State>
bool SaveToNPL(State &state)
{
    return SaveToNPL(state, state, state.fileChooser());
}

/*!
 * Writes the whole plan into \a target as SaveToNPL does once the file is
 * chosen, without the dialog and the overwrite question: for a host saving
 * to the file it opened. True when written; false after the message, an
 * existing file left as it was.
 */
VARO_CHART_EXPORT bool SavePlanFile(PlanDocument &state, ViewSettings &view, const QString &target);
template<PlanWithView State>
bool SavePlanFile(State &state, const QString &target)
{
    return SavePlanFile(state, state, target);
}

/*!
 * Reads a plan file chosen in the open dialog \a chooser in place of the
 * current plan (\a state with \a view): project name and start, dummy
 * works, nodes, calendar, ruler set, settings, printer page metrics and
 * works, then writes the works into the
 * emptied works table of the working database through a calculation. True
 * when the plan was loaded, so the caller shows the bar chart. A cancelled
 * dialog gives false; so does a file that is no readable plan file, after a
 * message, the current plan kept whole; so does a works table that cannot
 * be written (a full disk), or a plan the calculation cannot take
 * (times beyond the last date, no working day). The file is only read, and the working database is live afterwards.
 */
VARO_CHART_EXPORT bool ReadNPL(PlanDocument &state, ViewSettings &view, FileChooser &chooser);
template<PlanWithFileDialog State>
bool ReadNPL(State &state)
{
    return ReadNPL(state, state, state.fileChooser());
}

/*!
 * Opens the plan file \a mfile: loads it as ReadNPL does, then takes the
 * version, the code and the start and end days (time of day dropped) of its
 * project record and remembers the file in CProject::pathName. The working
 * database stays live, so later edits never write into the user's file;
 * saving is SaveToNPL. False, the current plan kept, for an empty name
 * (silently), a missing file, a file that cannot be opened (\a mfile is then
 * emptied) or no readable plan file, each after its message.
 */
VARO_CHART_EXPORT bool OpenFile(PlanDocument &state, ViewSettings &view, QString &mfile);
template<PlanWithView State>
bool OpenFile(State &state, QString &mfile)
{
    return OpenFile(state, state, mfile);
}

} // namespace varo
