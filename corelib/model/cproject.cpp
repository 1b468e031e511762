#include "model/cproject.h"

#include "base/vberror.h"
#include "model/fixedwindow.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

struct DrawingTimes
{
    float drwES = 0;
    float drwEF = 0;
    float drwLS = 0;
    float drwLF = 0;
    float drwFF = 0;
    float waitTime1 = 0;
    float drwCF = -1;
};

// A fixed window without relations is drawn over its window: from
// forceTime1 to the end of the day forceTime, counted from StartDate itself.
DrawingTimes windowTimes(const CTask &task, double startDate)
{
    DrawingTimes times;
    times.drwES = float(task.forceTime1 - startDate);
    times.drwEF = float(task.forceTime - startDate + 1);
    times.drwLS = times.drwES;
    times.drwLF = times.drwEF;
    return times;
}

// \a firstDay is the whole day of StartDate. A work with a duration whose
// start falls on a day boundary begins after the rest days that follow it.
DrawingTimes networkTimes(const CTask &task, const CCalendar &calendar, double firstDay, float &span)
{
    const bool bnS = task.PlanTime > 0;
    DrawingTimes times;
    times.drwES = calendar.GetDays(firstDay, task.TES, bnS);
    times.drwLS = task.TLS == task.TES ? times.drwES : calendar.GetDays(firstDay, task.TLS, bnS);
    if (task.PlanTime == 0) {
        times.drwEF = times.drwES;
        times.drwLF = times.drwLS;
    } else {
        span = calendar.GetDays(firstDay + double(times.drwES), task.PlanTime, false);
        times.drwEF = times.drwES + span;
        times.drwLF = task.TEF == task.TLF
                          ? times.drwEF
                          : times.drwLS + calendar.GetDays(firstDay + double(times.drwLS), task.PlanTime, false);
    }
    if (task.FF > 0)
        times.drwFF = calendar.GetDays(firstDay + double(times.drwEF), task.FF, false);
    return times;
}

DrawingTimes drawingTimesOf(const CTask &task, const CCalendar &calendar, double startDate, double firstDay)
{
    const bool window = isFixedWindow(task) && task.join.isEmpty() && task.join1.isEmpty();
    float span = 0;
    DrawingTimes times = window ? windowTimes(task, startDate) : networkTimes(task, calendar, firstDay, span);
    // The calendar length of the plan duration from the plan start, which
    // networkTimes has already asked for a work with a duration.
    if (window || task.PlanTime == 0)
        span = calendar.GetDays(firstDay + double(times.drwES), task.PlanTime, false);
    const float doneDays = task.percent1 * span / 100.0f;
    times.waitTime1 = float(std::floor(double(doneDays) + 0.1));
    times.drwCF = times.waitTime1 != 0 ? times.drwES + times.waitTime1 : -1.0f;
    return times;
}

void setDrawingTimes(CTask &task, const DrawingTimes &times)
{
    task.drwES = times.drwES;
    task.drwEF = times.drwEF;
    task.drwLS = times.drwLS;
    task.drwLF = times.drwLF;
    task.drwFF = times.drwFF;
    task.drwPS = times.drwES;
    task.drwPF = times.drwEF;
    task.waitTime1 = times.waitTime1;
    task.drwCF = times.drwCF;
}

} // namespace

CProject::CProject()
    : FareRate(std::make_shared<rate>()),
      PlanCheck(std::make_shared<CCheckPlan>()),
      DoCheck(std::make_shared<CCheckPlan>())
{
}

CProject::~CProject() = default;

int32_t CProject::newMaxID()
{
    const auto next = (int64_t(std::floor(taskMaxID / 10.0)) + 1) * 10;
    if (next > std::numeric_limits<int32_t>::max())
        throw VbError(VbError::Overflow);
    m_oldMaxID = taskMaxID;
    taskMaxID = int32_t(next);
    return taskMaxID;
}

void CProject::CalDrwTime()
{
    if (!Tasks || !Calendar)
        throw VbError(VbError::ObjectNotSet);
    const double firstDay = std::floor(StartDate);
    std::vector<DrawingTimes> computed;
    computed.reserve(size_t(Tasks->Count()));
    float latestFinish = 0;
    for (const CTaskPtr &task : *Tasks) {
        computed.push_back(drawingTimesOf(*task, *Calendar, StartDate, firstDay));
        if (computed.back().drwEF > latestFinish)
            latestFinish = computed.back().drwEF;
    }
    auto times = computed.begin();
    for (const CTaskPtr &task : *Tasks)
        setDrawingTimes(*task, *times++);
    restTime = latestFinish;
}
