#include "dialogopeners.h"

#include "controlglobals.h"
#include "f2_3.h"
#include "frmdata.h"
#include "frmworkinfo.h"
#include "state/controlstate.h"
#include "views/chdt.h"


namespace varo {

namespace {

void calculateAndSave(ControlState &state)
{
    state.Project->keyChange = true;
    state.CalcKeyPath(true);
}

} // namespace

bool ShowWorkInfoDialog(ControlState &state, ControlGlobals &globals, QWidget *owner)
{
    if (!state.CurrentTask || state.CurrentTask->readOnly || globals.WorkInfoOpen)
        return false;
    frmWorkInfo dialog(state, globals, owner);
    dialog.exec();
    if (dialog.qOK)
        calculateAndSave(state);
    return dialog.qOK;
}

void EditDrawnRelation(ControlState &state, ControlGlobals &globals, QWidget *owner, const CTaskPtr &predecessor)
{
    globals.RelationEditorMode = QStringLiteral("F2_1");
    F2_3 dialog(state, globals, owner);
    dialog.JsTask = predecessor;
    dialog.exec();
}

void EditPickedRelations(ControlState &state, ControlGlobals &globals, QWidget *owner, int pairs)
{
    CHDT &hdt = *state.printSet->mHDT;
    const CTasks &shown = *globals.DisplayedTasks;
    state.CurrentTask = shown.Item(QString::number(hdt.mDJXRectCol.DJXRelationArraySTask(1)));
    globals.RelationEditorMode = QStringLiteral("F2_1");
    state.printSet->bDJXFocus = true;
    F2_3 dialog(state, globals, owner);
    dialog.JsTask = shown.Item(QString::number(hdt.mDJXRectCol.DJXRelationArrayETask(1)));
    dialog.mHdt = &hdt;
    dialog.nDJXGridRows = int16_t(pairs + 1);
    dialog.exec();
}

void EditNetworkRelation(ControlState &state, ControlGlobals &globals, const CTaskPtr &endTask)
{
    globals.RelationEditorMode = QStringLiteral("GYSE");
    F2_3 dialog(state, globals);
    dialog.SwltTask = endTask;
    dialog.exec();
}

void EditCalendarAndRecalc(ControlState &state)
{
    {
        frmData dialog(state);
        dialog.exec();
    }
    calculateAndSave(state);
}

} // namespace varo
