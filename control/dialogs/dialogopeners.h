#pragma once

#include "model/ctask.h"
#include "varo_chart_export.h"

#include <QString>

class QWidget;

namespace varo {

class FileChooser;
class PlanDocument;
struct ControlGlobals;
struct ControlServices;
struct InteractionState;
struct ViewSettings;

/*!
 * How the control opens each plan dialog and takes its result: each runs
 * one modal dialog with exec() and deletes it. Edits of the plan end with
 * the calculation with saving. The editing commands reach the same dialogs
 * through PlanDialogs (the note text dialog only that way).
 */

/*!
 * The work dialog on the current work; false without a current work, for a
 * read-only one or while a work dialog is open. After OK the plan is
 * calculated and saved. Returns the dialog's qOK.
 */
VARO_CHART_EXPORT bool ShowWorkInfoDialog(PlanDocument &state, InteractionState &interaction, ControlGlobals &globals,
                                          QWidget *owner);

//! The Microsoft Project export dialog on the plan of \a state, its file button served by \a chooser.
VARO_CHART_EXPORT void ShowSaveToProjectFile(const PlanDocument &state, FileChooser &chooser, QWidget *owner);
//! The relation dialog for a relation drawn on the bar chart from \a predecessor to the current work.
VARO_CHART_EXPORT void EditDrawnRelation(PlanDocument &state, InteractionState &interaction, ViewSettings &settings,
                                         ControlGlobals &globals, QWidget *owner, const CTaskPtr &predecessor);

/*!
 * The relation dialog over the pairs a double-click picked on the bar
 * chart's relation lines (the bar chart's pair arrays, \a pairs of them):
 * the first pair's successor becomes the current work.
 */
VARO_CHART_EXPORT void EditPickedRelations(PlanDocument &state, InteractionState &interaction, ViewSettings &settings,
                                           ControlGlobals &globals, QWidget *owner, int pairs);

/*!
 * The relation dialog for a relation drawn on the single-code network from
 * the current work to \a endTask, the box the drag ended on.
 */
VARO_CHART_EXPORT void EditNetworkRelation(PlanDocument &state, InteractionState &interaction, ViewSettings &settings,
                                           ControlGlobals &globals, const CTaskPtr &endTask);

//! The calendar dialog, then the calculation with saving whichever button closed it.
VARO_CHART_EXPORT void EditCalendarAndRecalc(PlanDocument &state, ViewSettings &settings,
                                             const ControlServices &services);

/*!
 * The P3 import dialog on \a folder, with the control's file dialog
 * \a folders for choosing another; each import it runs is calculated and
 * saved by the import itself. True when one of them completed.
 */
VARO_CHART_EXPORT bool ShowOpenP3Dialog(PlanDocument &state, InteractionState &interaction, FileChooser &folders,
                                        bool ShowXH, const QString &folder, QWidget *owner);

} // namespace varo
