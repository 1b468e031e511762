// The bar chart written out as a placeable metafile.
#include "shell/usercontrol1.h"

#include "pagedraw/chartsettings.h"
#include "pagedraw/metafileexport.h"
#include "pagedraw/pageplan.h"
#include "shell/taskgridwidget.h"
#include "state/controlstate.h"

namespace varo {

// Neither recalculates nor refills the grid first, so the export works from the plan and grid as
// they stand, even with a queued refresh still pending.
bool UserControl1::SaveMetaFile_hdt(const QString &Mfilename)
{
    return member(
        [this, &Mfilename] {
            ControlState &state = *m_state;
            const PagePlan plan{*state.Project, *state.Calendar, *state.Tasks, *shownTasks()};
            // The day count must fit 16 bits, at most 32767; any non-zero TimeRuler_Vert, 1 or -1
            // alike, becomes true.
            const ChartSettings charts{m_grid, int16_t(state.DaysBeforeStart), state.TimeRuler_Vert != 0,
                                       state.dwltLineWidth, state.DwltNodeSize};
            return SaveHdtMetafile(*state.printSet, plan, charts, *state.printSet->mHDT, Mfilename);
        },
        false);
}

} // namespace varo
