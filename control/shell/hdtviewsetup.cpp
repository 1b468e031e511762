/*
 * Resets the shared page model and the bar chart's view, so that the next drawing starts from the
 * plan's dates with nothing selected. The chart kind is switched before the day width and origins
 * are set, and the window device after them.
 */
#include "shell/hdtviewsetup.h"

#include "base/vbnumbers.h"
#include "device/drawtargetscope.h"
#include "device/printset.h"
#include "document/plandocument.h"
#include "document/viewsettings.h"
#include "pagedraw/printpages.h"
#include "views/cdwlt.h"
#include "views/chdt.h"

namespace varo {

void SetUpHdtView(const PlanDocument &plan, ViewSettings &settings, bool dayWidthRemembered)
{
    PrintSet &print = *settings.printSet;
    CHDT &view = *print.mHDT;
    const CProject &project = *plan.Project;
    DrawTargetScope::switchKind(print, 横道图);
    if (!dayWidthRemembered)
        print.setUnitX(20);
    view.setStartDate(project.StartDate);
    print.mDWLT->setStartDate(project.StartDate);
    ResetViewOrigins(print, project, plan.Tasks, plan.Calendar, int16_t(settings.DaysBeforeStart));
    DrawTargetScope::switchDevice(print, 窗体);
    // Pad and PeD take whole numbers: a start of 45000.25 gives a Pad of 45000, while PsDate is
    // assigned the unrounded start.
    print.Pad = int32_t(vb::Round(project.StartDate));
    print.PsDate = project.StartDate;
    print.PeD = int32_t(vb::Round(project.restTime));
    ResetHdtSelection(settings);
}

void ResetHdtSelection(ViewSettings &settings)
{
    CHDT &view = *settings.printSet->mHDT;
    // New lists replace the old ones, so whoever still shares an earlier list keeps its contents.
    view.SeleTXTS = std::make_shared<CTxtS>();
    view.SelePICS = std::make_shared<CPics>();
    view.WorkOper = 工作状态(1);
    view.NowWork = 操作类型(1);
}

} // namespace varo
