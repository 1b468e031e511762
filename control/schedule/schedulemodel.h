#pragma once

#include "model/ccalendar.h"
#include "model/cproject.h"
#include "model/ctasks.h"
#include "schedule/calcscratch.h"
#include "schedule/workchanges.h"
#include "schedule/workrecordsink.h"

#include <memory>

namespace varo {

/*!
 * The shared model the schedule routines work on: the plan's work list
 * (every work, flat), the project record, the calendar, the store the
 * calculation saves works into, the works whose rows the store must write
 * again, and the memory the calculation works in.
 * The control hands in its shared model; tests build one in memory. Copies
 * of a model share all of these, the scratch included, so each calculation
 * of the model reuses the memory of the one before.
 */
struct ScheduleModel
{
    CTasksPtr Tasks;
    CProjectPtr Project;
    CCalendarPtr Calendar;
    std::shared_ptr<WorkRecordSink> Store;
    std::shared_ptr<CalcScratch> Scratch = std::make_shared<CalcScratch>();
    std::shared_ptr<WorkChanges> Changes = std::make_shared<WorkChanges>();
};

} // namespace varo
