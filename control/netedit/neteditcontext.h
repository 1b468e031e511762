#pragma once

#include "varo_chart_export.h"

#include "model/ctasks.h"
#include "netedit/dlgadd.h"
#include "netedit/networknotes.h"

#include <memory>

namespace varo {

class CDWLT;
class NetCanvas;
class PlanDocument;
struct ViewSettings;

/*!
 * The seam of the work dialog the network opens on a double-clicked work:
 * it shows \a work, made the control's current work, modally. The base
 * shows nothing; the window installs the dialog, tests a scripted one.
 */
class VARO_CHART_EXPORT WorkInfoDialog
{
public:
    virtual ~WorkInfoDialog();
    virtual void Show(const CTaskPtr &work);
};

/*!
 * What the network editing works on: the control's plan and store, the
 * network's view model, the window's canvas and the dialogs it opens.
 * The window owns it for as long as it shows the network.
 */
struct VARO_CHART_EXPORT NetEditContext
{
    NetEditContext(PlanDocument &state, ViewSettings &settings, NetCanvas &canvas);

    PlanDocument &state;
    ViewSettings &settings;
    CDWLT &view;
    NetCanvas &canvas;
    std::shared_ptr<DlgAdd> dlgAdd = std::make_shared<DlgAdd>();
    std::shared_ptr<WorkInfoDialog> workInfo = std::make_shared<WorkInfoDialog>();
    std::shared_ptr<TextNoteDialog> textDialog = std::make_shared<TextNoteDialog>();
    //! The works the task grid shows, in row order: the rows an undo snapshot records.
    CTasksPtr displayed = std::make_shared<CTasks>();

    /*!
     * After an edit of the plan's times: the calculation with saving, the
     * nodes placed again and their streams rebuilt. The calculation's
     * result is its own message's business; the layout follows the works
     * either way.
     */
    void recalculate();
    //! The node streams from the plan's works and the network's dummy works.
    void rebuildNodeStreams();
};

} // namespace varo
