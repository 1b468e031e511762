#pragma once

#include "model/ctasks.h"

#include <QString>

namespace varo {

/*!
 * Control-wide values the plan dialogs read and set besides the plan: the
 * control keeps one and hands it to each dialog it opens.
 */
struct ControlGlobals
{
    //! The control's AllowEdit: False locks the time fields of the work dialog.
    bool AllowEdit = true;
    //! The plan changed since it was last saved (UserControl1::bnChanged).
    bool bnChanged = false;
    //! A work dialog is open: the grid ignores clicks, no second one opens.
    bool WorkInfoOpen = false;
    //! Who opened the relation dialog: "F2_1" the bar chart, "GYSE" the single-code network.
    QString RelationEditorMode;
    //! The works the task grid shows; the relation dialog's pair list finds its works here.
    CTasksPtr DisplayedTasks = std::make_shared<CTasks>();
};

} // namespace varo
