#pragma once

#include "memorygrid.h"

#include "axistesting.h"
#include "a4pagemodel.h"
#include "device/printset.h"
#include "hdtdraw/hdttable.h"
#include "model/ccalendar.h"
#include "model/cproject.h"
#include "model/ctasks.h"
#include "pagedraw/chartsettings.h"
#include "pagedraw/drawpage.h"
#include "pagedraw/pagepass.h"
#include "pagedraw/pageplan.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace varo {

/*!
 * A three-row bar chart on A4 portrait at 15 twips per pixel: margins and
 * title band 1.5 cm (57 pixels at scale 1), a 1 cm ruler band (38 pixels),
 * 20-pixel rows, 20 pixels a day from D0, a printed table of two columns
 * (100 and 50 pixels). Work 1 is critical (red) on days 0-5, work 2
 * non-critical (blue) on days 5-10, work 3 critical on days 10-20. The
 * preview runs at scale 1.
 */
class PageDrawFixture : public ::testing::Test, protected A4PageModel
{
protected:
    static constexpr uint32_t Red = 0x0000FF;
    static constexpr uint32_t Blue = 0xFF0000;

    static double d0() { return axistesting::serial(2024, 1, 1); }

    PageDrawFixture()
    {
        for (TimeScaledView *view : {static_cast<TimeScaledView *>(hdt.get()), static_cast<TimeScaledView *>(dwlt.get()),
                                     static_cast<TimeScaledView *>(zyt.get())}) {
            view->RulerSet->Ruler(0)->setStartDate(d0());
            view->RulerSet->Ruler(0)->setUnitX(20);
            view->RulerSet->Ruler(0)->setScales(u"天"_qs);
            view->RulerSet->Ruler(0)->setInterval(1);
            view->RulerSet->MainRuler()->setScales(u"月"_qs);
            view->RulerSet->MainRuler()->setInterval(1);
            view->RowHeight = 300;
        }
        hdt->TimeRulerHeight = 1;
        dwlt->TimeRulerHeight = 1;
        zyt->TimeRulerHeight = 1;
        hdt->TStyle = 5;
        hdt->setHdtBarHeightCM(float(180.0 / 567));
        hdt->setHdtComBarHCM(float(180.0 / 567));
        hdt->mTasks = works;
        hdt->mCalendar = calendar;
        dwlt->mTasks = works;
        set.Flag = 横道图;
        set.bShowTimeScale = true;
        set.WGJC = int32_t(Red);
        set.WYBC = int32_t(Blue);
        FontType font;
        font.FontName = u"DejaVu Sans"_qs;
        font.FontSize = 8;
        set.setWorkFont(font);
        set.setTimeFont(font);
        project.StartDate = d0();
        project.pjtime = 20;
        project.restTime = 20;
        add(1, 0, 5, 0);
        add(2, 5, 10, 3);
        add(3, 10, 20, 0);
        hdt->Rows = 3;
        grid.cols = 3;
        grid.widths = {{0, 200}, {1, 1500}, {2, 750}};
        grid.cells[{0, 1}] = u"名称"_qs;
        grid.cells[{0, 2}] = u"工期"_qs;
        StoreGridColumns(*hdt, grid);
        pass.mHdt = hdt;
        pass.mDwlt = dwlt;
    }

    CTask &add(int32_t id, float start, float finish, float totalFloat)
    {
        auto task = std::make_shared<CTask>();
        task->Id = id;
        task->Name = u"Work %1"_qs.arg(id);
        task->drwPS = task->drwES = start;
        task->drwPF = task->drwEF = finish;
        task->PlanTime = finish - start;
        task->FT = totalFloat;
        task->HdtRow = id;
        task->HDTGridRow = id;
        works->Add(task);
        shown.Add(task);
        return *task;
    }

    PagePlan plan() { return PagePlan{project, *calendar, *works, shown}; }
    ChartSettings charts() const { return ChartSettings{&grid}; }
    //! Page (pass.PageCol, pass.PageRow) whole on \a target, as the preview composes it.
    void drawPage(PageTarget &target) { DrawPage(set, plan(), charts(), remarks, pass, target); }

    CTasksPtr works = std::make_shared<CTasks>();
    CTasks shown;
    std::shared_ptr<CCalendar> calendar = std::make_shared<CCalendar>();
    CProject project;
    MemoryGrid grid;
    QStringList remarks = QStringList(23, QString());
    PagePass pass;
};

} // namespace varo
