/*
 * Opens the plan dialogs, handing each the plan and view state it works on and taking its result
 * after exec returns. The relation openers share one dialog and differ in the mode and the works
 * they set, which must be in place before exec because the dialog reads them there. The work and
 * calendar dialogs are followed by a calculation here; the relation dialog runs its own while it
 * is open.
 */
#include "dialogopeners.h"

#include "controlglobals.h"
#include "document/interactionstate.h"
#include "document/plandocument.h"
#include "document/viewsettings.h"
#include "f2_3.h"
#include "frmdata.h"
#include "frmopenp3.h"
#include "frmsavetoprojectfile.h"
#include "frmworkinfo.h"
#include "views/chdt.h"

namespace varo {

namespace {

void calculateAndSave(PlanDocument &state)
{
    state.Project->keyChange = true;
    state.CalcKeyPath(true);
}

} // namespace

bool ShowWorkInfoDialog(PlanDocument &state, InteractionState &interaction, ControlGlobals &globals, QWidget *owner)
{
    // The null test comes first because the next one dereferences the current work.
    if (!interaction.CurrentTask || interaction.CurrentTask->readOnly || globals.WorkInfoOpen)
        return false;
    frmWorkInfo dialog(state, interaction, globals, owner);
    dialog.exec();
    // Any way of closing that leaves qOK false skips the calculation.
    if (dialog.qOK)
        calculateAndSave(state);
    return dialog.qOK;
}

void ShowSaveToProjectFile(const PlanDocument &state, FileChooser &chooser, QWidget *owner)
{
    frmSaveToProjectFile dialog(*state.Project, *state.Calendar, *state.Tasks, chooser, owner);
    dialog.exec();
}

void EditDrawnRelation(PlanDocument &state, InteractionState &interaction, ViewSettings &settings,
                       ControlGlobals &globals, QWidget *owner, const CTaskPtr &predecessor)
{
    globals.RelationEditorMode = QStringLiteral("F2_1");
    F2_3 dialog(state, interaction.CurrentTask, settings.printSet, settings.bnAutoDwlt, globals, owner);
    // In this mode the dialog takes the current work as successor, so the predecessor is all that
    // has to be supplied.
    dialog.JsTask = predecessor;
    dialog.exec();
}

void EditPickedRelations(PlanDocument &state, InteractionState &interaction, ViewSettings &settings,
                         ControlGlobals &globals, QWidget *owner, int pairs)
{
    CHDT &hdt = *settings.printSet->mHDT;
    const CTasks &shown = *globals.DisplayedTasks;
    // The pair arrays count from 1. STask holds the successor's id and ETask the predecessor's.
    interaction.CurrentTask = shown.Item(QString::number(hdt.mDJXRectCol.DJXRelationArraySTask(1)));
    globals.RelationEditorMode = QStringLiteral("F2_1");
    // Together with the mode this makes exec show the pair grid; closing the dialog clears it
    // again.
    settings.printSet->bDJXFocus = true;
    F2_3 dialog(state, interaction.CurrentTask, settings.printSet, settings.bnAutoDwlt, globals, owner);
    dialog.JsTask = shown.Item(QString::number(hdt.mDJXRectCol.DJXRelationArrayETask(1)));
    dialog.mHdt = &hdt;
    // The count includes a heading row: three pairs give 4, and the dialog runs through rows 1 to
    // 3.
    dialog.nDJXGridRows = int16_t(pairs + 1);
    dialog.exec();
}

void EditNetworkRelation(PlanDocument &state, InteractionState &interaction, ViewSettings &settings,
                         ControlGlobals &globals, const CTaskPtr &endTask)
{
    // This mode turns the roles round: the current work is the predecessor and SwltTask the
    // successor.
    globals.RelationEditorMode = QStringLiteral("GYSE");
    F2_3 dialog(state, interaction.CurrentTask, settings.printSet, settings.bnAutoDwlt, globals);
    dialog.SwltTask = endTask;
    dialog.exec();
}

void EditCalendarAndRecalc(PlanDocument &state, ViewSettings &settings, const ControlServices &services)
{
    {
        // The inner block destroys the dialog before the calculation starts.
        frmData dialog(state, settings.printSet, services);
        dialog.exec();
    }
    calculateAndSave(state);
}

bool ShowOpenP3Dialog(PlanDocument &state, InteractionState &interaction, FileChooser &folders, bool ShowXH,
                      const QString &folder, QWidget *owner)
{
    frmOpenP3 dialog(state, interaction, folders, ShowXH, folder, owner);
    dialog.exec();
    return dialog.imported;
}

} // namespace varo
