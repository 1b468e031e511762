#pragma once

#include "model/ctask.h"
#include "views/ctxt.h"
#include "varo_chart_export.h"

class QWidget;

namespace varo {

class ControlState;
struct ControlGlobals;

/*!
 * How the control opens each plan dialog and takes its result: each runs
 * one modal dialog with exec() and deletes it. Edits of the plan end with
 * the calculation with saving.
 */

/*!
 * The work dialog on the current work; false without a current work, for a
 * read-only one or while a work dialog is open. After OK the plan is
 * calculated and saved. Returns the dialog's qOK.
 */
VARO_CHART_EXPORT bool ShowWorkInfoDialog(ControlState &state, ControlGlobals &globals, QWidget *owner);

//! The relation dialog for a relation drawn on the bar chart from \a predecessor to the current work.
VARO_CHART_EXPORT void EditDrawnRelation(ControlState &state, ControlGlobals &globals, QWidget *owner,
                                         const CTaskPtr &predecessor);

/*!
 * The relation dialog over the pairs a double-click picked on the bar
 * chart's relation lines (the bar chart's pair arrays, \a pairs of them):
 * the first pair's successor becomes the current work.
 */
VARO_CHART_EXPORT void EditPickedRelations(ControlState &state, ControlGlobals &globals, QWidget *owner, int pairs);

/*!
 * The relation dialog for a relation drawn on the single-code network from
 * the current work to \a endTask, the box the drag ended on.
 */
VARO_CHART_EXPORT void EditNetworkRelation(ControlState &state, ControlGlobals &globals, const CTaskPtr &endTask);

//! The calendar dialog, then the calculation with saving whichever button closed it.
VARO_CHART_EXPORT void EditCalendarAndRecalc(ControlState &state);

/*!
 * The note text dialog for a new bar-chart note at (\a left, \a top); the
 * note added, or null after Cancel.
 */
VARO_CHART_EXPORT CTxtPtr AddHdtNote(ControlState &state, QWidget *owner, float left, float top);

/*!
 * The note text dialog on \a note: an emptied text removes the note from
 * the bar chart, another one is written into it with its font and flags
 * (colour black); Cancel leaves it as it was.
 */
VARO_CHART_EXPORT void ChangeHdtNote(ControlState &state, const CTxtPtr &note);

} // namespace varo
