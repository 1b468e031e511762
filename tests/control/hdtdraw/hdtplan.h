#pragma once

#include "memorygrid.h"

#include "axistesting.h"
#include "pinnedclock.h"
#include "device/drawobject.h"
#include "device/moxmeta.h"
#include "device/printset.h"
#include "model/cproject.h"
#include "hdtdraw/hdtscene.h"

#include <QImage>
#include <gtest/gtest.h>

namespace varo {

/*!
 * A small bar chart: 20 pixels a day from D0, rows 30 pixels high, bars 12
 * (non-critical 8) pixels high, critical works red, others blue.
 *
 *   row 1  work 1  critical, complete, days 0-5
 *   row 2  work 2  non-critical, half done, days 5-10, free float 2, after 1
 *   row 3  work 3  milestone at day 10, after 2
 *   row 4  work 4  summary, days 0-12
 *   row 5  work 5  fixed window, days 12-16, after 1 start-start
 *   row 6  work 6  critical, days 16-20, after 5 finish-finish and 3 start-finish
 *   row 7  work 7  not started, no predecessors, days 2-4
 *
 * Today is 2024-01-10 while a test runs.
 */
class HdtPlan : public ::testing::Test
{
protected:
    static constexpr uint32_t Red = 0x0000FF;
    static constexpr uint32_t Blue = 0xFF0000;
    static constexpr uint32_t Green = 0x00FF00;
    static constexpr uint32_t Done = 0x808080;

    static double d0() { return axistesting::serial(2024, 1, 1); }

    HdtPlan()
    {
        m_keptClock = Clock::install(&m_clock);
        view->RulerSet->Ruler(0)->setStartDate(d0());
        view->RulerSet->Ruler(0)->setUnitX(20);
        view->RulerSet->Ruler(0)->setScales(u"天"_qs);
        view->RulerSet->Ruler(0)->setInterval(1);
        view->RulerSet->MainRuler()->setScales(u"月"_qs);
        view->RulerSet->MainRuler()->setInterval(1);
        view->RowHeight = 450;
        view->setHdtBarHeightCM(float(180.0 / 567));
        view->setHdtComBarHCM(float(120.0 / 567));
        view->TStyle = 5;
        view->HdFree = u"LOG,NAM,"_qs;
        view->mTasks = works;
        view->mCalendar = std::make_shared<CCalendar>();
        ps.mHDT = view;
        ps.WGJC = int32_t(Red);
        ps.WYBC = int32_t(Blue);
        ps.WfreeC = int32_t(Green);
        ps.WdoneC = int32_t(Done);
        FontType font;
        font.FontName = u"DejaVu Sans"_qs;
        font.FontSize = 8;
        ps.setWorkFont(font);
        ps.setTimeFont(font);
        project.StartDate = d0();
        project.restTime = 20;
        add(1, 0, 5, 0).percent1 = 100;
        add(2, 5, 10, 2, u"1;"_qs);
        work(2).percent1 = 50;
        work(2).drwCF = 7.5;
        work(2).drwFF = 2;
        work(2).drwEF = 10;
        add(3, 10, 10, 0, u"2;"_qs).kind = 里程碑;
        add(4, 0, 12, 0).kind = 摘要工作;
        add(5, 12, 16, 1, u"1SS2;"_qs).kind = 工作计划;
        add(6, 16, 20, 0, u"5FF0;3SF1;"_qs);
        add(7, 2, 4, 3);
        work(1).join1 = u"2;5;"_qs;
        work(2).join1 = u"3;"_qs;
        work(3).join1 = u"6;"_qs;
        work(5).join1 = u"6;"_qs;
    }

    ~HdtPlan() override { Clock::install(m_keptClock); }

    CTask &add(int32_t id, float start, float finish, float totalFloat, const QString &join = QString())
    {
        auto task = std::make_shared<CTask>();
        task->Id = id;
        task->Name = u"Work %1"_qs.arg(id);
        task->drwPS = start;
        task->drwPF = finish;
        task->drwES = start;
        task->drwEF = finish;
        task->PlanTime = finish - start;
        task->FT = totalFloat;
        task->join = join;
        task->HdtRow = id;
        task->HDTGridRow = id;
        works->Add(task);
        shown.Add(task);
        return *task;
    }

    CTask &work(int32_t id) const { return *works->Item(QString::number(id)); }

    HdtScene scene() { return HdtScene{ps, project, shown, &grid}; }

    //! The chart drawn on a white picture of \a w x \a h pixels.
    QImage drawImage(int w = 640, int h = 240);

    CHDTPtr view = std::make_shared<CHDT>();
    CTasksPtr works = std::make_shared<CTasks>();
    CTasks shown;
    PrintSet ps;
    CProject project;
    MemoryGrid grid;

private:
    const PinnedClock m_clock{QDate(2024, 1, 10)};
    const Clock *m_keptClock = nullptr;
};

} // namespace varo
