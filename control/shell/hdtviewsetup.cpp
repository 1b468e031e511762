#include "shell/hdtviewsetup.h"

#include "base/screenmetrics.h"
#include "base/vbnumbers.h"
#include "device/printset.h"
#include "document/plandocument.h"
#include "document/viewsettings.h"
#include "views/cdwlt.h"
#include "views/chdt.h"
#include "views/czyt.h"

namespace varo {

void SetUpHdtView(const PlanDocument &plan, ViewSettings &settings, bool dayWidthRemembered)
{
    PrintSet &print = *settings.printSet;
    CHDT &view = *print.mHDT;
    const CProject &project = *plan.Project;
    print.Flag = 横道图;
    if (!dayWidthRemembered)
        print.setUnitX(20);
    view.setStartDate(project.StartDate);
    print.mDWLT->setStartDate(project.StartDate);
    // The views' origins: the first shown day lies the lead days before the start.
    const double firstDay = project.StartDate - settings.DaysBeforeStart;
    view.SetLeftDay(firstDay);
    const auto twipsPerPixelY = int32_t(vb::Round(ScreenMetrics::current().twipsPerPixelY()));
    view.OffsetY = -int32_t(vb::Round(view.TimeRulerHeight * 567 / twipsPerPixelY));
    print.mDWLT->SetLeftDay(firstDay);
    print.mDWLT->OffsetY = 0;
    print.mZYT->SetLeftDay(firstDay);
    view.mTasks = plan.Tasks;
    print.mDWLT->mTasks = plan.Tasks;
    view.mCalendar = plan.Calendar;
    print.Device = 窗体;
    print.Pad = int32_t(vb::Round(project.StartDate));
    print.PsDate = project.StartDate;
    print.PeD = int32_t(vb::Round(project.restTime));
    ResetHdtSelection(settings);
}

void ResetHdtSelection(ViewSettings &settings)
{
    CHDT &view = *settings.printSet->mHDT;
    view.SeleTXTS = std::make_shared<CTxtS>();
    view.SelePICS = std::make_shared<CPics>();
    view.WorkOper = 工作状态(1);
    view.NowWork = 操作类型(1);
}

} // namespace varo
