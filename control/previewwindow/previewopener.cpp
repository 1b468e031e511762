#include "previewwindow/previewopener.h"

#include "device/drawtargetscope.h"
#include "previewwindow/frmpreview.h"
#include "state/controlstate.h"

namespace varo {

void RunPreview(ControlState &state, DrawType kind, const PreviewChart &chart, CTasks &shown,
                const TaskGrid *grid, QWidget *owner)
{
    PrintSet &print = *state.printSet;
    DrawTargetScope::switchKind(print, kind);
    const PreviewSources sources{
        print,
        PagePlan{*state.Project, *state.Calendar, *state.Tasks, shown},
        ChartSettings{grid, int16_t(state.DaysBeforeStart), state.TimeRuler_Vert != 0, state.dwltLineWidth,
                      state.DwltNodeSize},
        PageSetupSources{print, state, *state.Project, *state.Calendar, state.colorChooser(), state.fontChooser()},
        state.RemarkTexts};
    FrmPreview window(sources, chart, owner);
    window.exec();
}

} // namespace varo
