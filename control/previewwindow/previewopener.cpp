#include "previewwindow/previewopener.h"

#include "device/drawtargetscope.h"
#include "netdraw/dwltlayoutdue.h"
#include "previewwindow/frmpreview.h"
#include "state/controlstate.h"

namespace varo {

bool RunPreview(ControlState &state, DrawType kind, const PreviewChart &chart, CTasks &shown,
                const TaskGrid *grid, QWidget *owner)
{
    PrintSet &print = *state.printSet;
    DrawTargetScope::switchKind(print, kind);
    // The pages and the paper show the network the window would show now, laid out for its own time style;
    // never old nodes after a failed layout.
    if (chart.dwlt
        && !DwltLayoutReadyToDraw({*chart.dwlt, print, *state.Project, state.bnAutoDwlt, state.DwltFlowStyle}))
        return false;
    const PreviewSources sources{
        print,
        PagePlan{*state.Project, *state.Calendar, *state.Tasks, shown},
        ChartSettings{grid, int16_t(state.DaysBeforeStart), state.TimeRuler_Vert != 0, state.dwltLineWidth,
                      state.DwltNodeSize},
        PageSetupSources{print, state, *state.Project, *state.Calendar, state.colorChooser(), state.fontChooser()},
        state.RemarkTexts};
    FrmPreview window(sources, chart, owner);
    window.exec();
    return true;
}

} // namespace varo
