/*
 * Works out when each work is drawn and how far the drawing reaches, and hands out new work
 * numbers. CalDrwTime needs Tasks and Calendar set; it computes the times of all works, then
 * writes them back and keeps the latest shown finish in restTime. drawingTimesOf runs the same
 * calculation for one work without storing anything.
 */
#include "model/cproject.h"

#include "base/prefetch.h"
#include "base/vberror.h"
#include "model/drawingtimes.h"
#include "model/fixedwindow.h"
#include "model/worktimefields.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace varo {

namespace {

// Works ahead of the one being drawn are asked for early: the walk over the
// list waits on memory more than on the calendar.
constexpr int prefetchDistance = 16;

// The drawing times read the lists' sizes and the calculation's group of a work.
void prefetchWork(const CTask *task)
{
    prefetch::through(task, &task->waitTime1);
}

DrawingTimes::Source sourceOf(const CTask &task)
{
    const bool overWindow = isFixedWindow(task) && task.join.isEmpty() && task.join1.isEmpty();
    return {task.PlanTime, task.TES, task.TEF, task.TLS, task.TLF, task.FF, task.percent1, overWindow,
            task.forceTime, task.forceTime1, DrawingTimes::startNoEarlier(task.forceType, task.forceTime)};
}

void setDrawingTimes(CTask &task, const DrawingTimes &times)
{
    worktimefields::assign(task, worktimefields::drawing, worktimefields::drawingValues(times));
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
    // Goes to the next multiple of ten above the current number: 17 gives 20, and 20 gives 30. The
    // 64-bit result lets overflow be caught before either member changes.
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
    // Results wait here until every work is computed, so an exception on the way leaves the works
    // and restTime as they were.
    std::vector<DrawingTimes> computed;
    computed.reserve(size_t(Tasks->Count()));
    // Starting from 0 keeps restTime from going negative and makes it 0 for an empty list.
    float latestFinish = 0;
    // begin() first: it packs the removed entries away, which moves end().
    auto ahead = Tasks->begin();
    const auto end = Tasks->end();
    for (int i = 0; i < prefetchDistance && ahead != end; ++i)
        ++ahead;
    for (const CTaskPtr &task : *Tasks) {
        // The leading iterator stops at the end, so the last works of the list trigger no further
        // prefetch.
        if (ahead != end)
            prefetchWork((ahead++)->get());
        const DrawingTimes::Source source = sourceOf(*task);
        computed.push_back(DrawingTimes::of(source, *Calendar, StartDate));
        latestFinish = std::max(latestFinish, computed.back().shownFinish(source, StartDate));
    }
    // Times are matched to works by place alone, so both passes must see the same list in the same
    // order.
    auto times = computed.begin();
    for (const CTaskPtr &task : *Tasks)
        setDrawingTimes(*task, *times++);
    restTime = latestFinish;
}

DrawingTimes CProject::drawingTimesOf(const CTask &task) const
{
    if (!Calendar)
        throw VbError(VbError::ObjectNotSet);
    return DrawingTimes::of(sourceOf(task), *Calendar, StartDate);
}

double CProject::endDateFor(float drawnLength) const
{
    // The start day counts as the first day: a length of 4.2 from serial 100.6 takes five days and
    // ends on 104. Lengths of 1 or less end on the start day.
    const double lastDay = std::ceil(double(drawnLength)) - 1;
    return std::floor(StartDate) + (lastDay > 0 ? lastDay : 0);
}

} // namespace varo
