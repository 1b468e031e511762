// The bar chart written out as a placeable metafile.
#include "shell/usercontrol1.h"

#include "pagedraw/metafileexport.h"
#include "pagedraw/pagesources.h"
#include "shell/taskgridwidget.h"
#include "state/controlstate.h"

namespace varo {

bool UserControl1::SaveMetaFile_hdt(const QString &Mfilename)
{
    ControlState &state = *m_state;
    // The metafile page has no title block.
    const QStringList noRemarks;
    const PageSources sources{*state.printSet,        *state.Project,         *state.Calendar,
                              *state.Tasks,           *shownTasks(),          m_grid,
                              noRemarks,              int16_t(state.DaysBeforeStart),
                              state.TimeRuler_Vert != 0, state.dwltLineWidth, state.DwltNodeSize};
    return SaveHdtMetafile(sources, *state.printSet->mHDT, Mfilename);
}

} // namespace varo
