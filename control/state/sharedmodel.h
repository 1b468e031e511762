#pragma once

#include "varo_chart_export.h"

#include "device/printset.h"
#include "model/ccalendar.h"
#include "model/cfworks.h"
#include "model/cnodes.h"
#include "model/cproject.h"
#include "model/ctasks.h"

#include <memory>

namespace varo {

class ControlState;
class W_R_InI_File;

/*!
 * The plan objects every control of the process shares: project, calendar,
 * work list, INI-file object, page model with its four view models, the
 * network's nodes and dummy works, the relation editor's list and the
 * displayed-works list. The first control creates them (acquire), later
 * ones get the same objects, and they go with the last control's
 * reference, so no control's teardown releases what another still uses.
 */
class VARO_CHART_EXPORT SharedModel
{
public:
    ~SharedModel();
    SharedModel(const SharedModel &) = delete;
    SharedModel &operator=(const SharedModel &) = delete;

    //! The process's model: the one that exists, else a new one.
    static std::shared_ptr<SharedModel> acquire();
    //! Whether any control holds the model now.
    static bool exists();

    //! Points \a state's plan objects at the shared ones.
    void attach(ControlState &state) const;

    const CProjectPtr Project;
    const CCalendarPtr Calendar;
    const CTasksPtr Tasks;
    const std::shared_ptr<W_R_InI_File> IniFile;
    const PrintSetPtr printSet;
    const std::shared_ptr<CNodes> dNodes;
    const std::shared_ptr<CFworks> dFws;
    //! Read by the relation editor in one of its modes.
    const CTasksPtr RelationTasks;
    //! The works the task grid shows, in row order: what the bar chart draws.
    const CTasksPtr ShownTasks;

private:
    SharedModel();
};

} // namespace varo
