#pragma once

#include "memoryworkstore.h"
#include "planstate.h"
#include "qstringprinter.h"
#include "schedule/schedulecalc.h"
#include "schedule/workchecks.h"
#include "scriptedprompt.h"

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <memory>

namespace varo {

/*!
 * A small plan in memory for the schedule tests: works added by id under
 * their parents (as the plan loader links them), relations written on both
 * sides, a project starting on Monday 8 January 2024, a calendar without
 * rest days unless a test sets one, a store in memory with every work marked
 * for it, and a scripted prompt.
 */
class SchedulePlan
{
public:
    SchedulePlan();

    //! A work \a id of \a planTime working days under \a parentId (0: top level).
    CTask &work(int32_t id, float planTime, int32_t parentId = 0);
    //! A relation from \a from to \a to, written into both lists.
    void link(int32_t from, int32_t to, QString type = QStringLiteral("FS"), float lag = 0);
    CTask &at(int32_t id) const;
    void restOn(std::initializer_list<int16_t> flags);

    ScheduleModel model() const { return {tasks, project, calendar, store, scratch, changes}; }
    ScheduleCalc calc() const { return ScheduleCalc(model()); }
    WorkChecks checks() const { return WorkChecks(model()); }
    PlanState state() const { return PlanState::of(*tasks, *project); }

    CTasksPtr tasks = std::make_shared<CTasks>();
    CProjectPtr project = std::make_shared<CProject>();
    CCalendarPtr calendar = std::make_shared<CCalendar>();
    std::shared_ptr<MemoryWorkStore> store = std::make_shared<MemoryWorkStore>();
    std::shared_ptr<CalcScratch> scratch = std::make_shared<CalcScratch>();
    //! Every work marked, as after a read: the first save writes them all.
    std::shared_ptr<WorkChanges> changes = [] {
        auto all = std::make_shared<WorkChanges>();
        all->markAll();
        return all;
    }();
    ScriptedPrompt prompt;
};

} // namespace varo
