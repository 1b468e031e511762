#include "interchange/projectimport.h"

#include "base/dayserial.h"
#include "base/vberror.h"
#include "base/vbnumbers.h"
#include "document/plandocument.h"
#include "interchange/planreplacement.h"
#include "interchange/projectimportprogress.h"
#include "interchange/projectlagunits.h"
#include "interchange/projectsuccessorentry.h"
#include "interchange/projecttaskfields.h"
#include "interchange/xmlfieldrange.h"
#include "model/counteddays.h"
#include "msproject/mspdireader.h"
#include "msproject/mspproject.h"
#include "msproject/mspworktime.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace varo {

namespace {

// Tasks deeper than this are not imported, nor are the children of a task at it.
constexpr int32_t kDeepestLevel = 99;
// Days before the earliest start from which the calendar's exceptions are read.
constexpr double kDaysBefore = 3;
// A calendar read over more days than this is refused rather than scanned.
constexpr double kLongestCalendar = 366.0 * 200;

std::atomic<bool> g_bnReadProject {false};

[[noreturn]] void refuse(const QString &reason)
{
    throw VbError(VbError::InvalidArgument, reason);
}

//! Where a task goes in the plan's outline, found before any work is made.
struct OutlinePlace
{
    //! The row of the task the work goes under, or one of the marks below.
    int32_t parent = 0;
    //! The works that go under this one.
    int32_t children = 0;
};

// The parent marks of a work at the top level and of a task that is not imported.
constexpr int32_t kTopLevel = -1;
constexpr int32_t kNotImported = -2;

/*!
 * The place of each task of \a tasks, by row: a task at level 1 goes to the
 * top level, one below it under the task above it one level up, if that was
 * imported; a task deeper than kDeepestLevel or with no such task above it
 * is not imported, nor is anything under it.
 */
std::vector<OutlinePlace> outlinePlaces(const MspTasks &tasks)
{
    std::vector<OutlinePlace> places(size_t(tasks.Count()));
    // The rows of the tasks above the current one, each at a shallower level than the next.
    std::vector<std::pair<int32_t, int32_t>> above;
    for (const MspTask &task : tasks) {
        const int32_t level = task.OutlineLevel();
        while (!above.empty() && above.back().second >= level)
            above.pop_back();
        OutlinePlace &place = places[size_t(task.row())];
        if (level == 1) {
            place.parent = kTopLevel;
        } else if (level <= kDeepestLevel && !above.empty() && above.back().second == level - 1
                   && places[size_t(above.back().first)].parent != kNotImported) {
            place.parent = above.back().first;
            ++places[size_t(place.parent)].children;
        } else {
            place.parent = kNotImported;
        }
        above.emplace_back(task.row(), level);
    }
    return places;
}

//! Makes the plan's works, calendar and project from a project read, aside from the plan.
class ProjectPlanBuilder
{
public:
    ProjectPlanBuilder(const MspProject &source, bool ShowXH, ProjectImportProgress &progress)
        : m_source(source), m_units(source), m_workTime(source.Calendar(), source.Calendar().weekTimes()),
          m_showXH(ShowXH), m_progress(progress)
    {
    }

    PlanReadAside build();

private:
    double startDay(double moment) const;
    double finishDay(double moment) const;
    double constraintDay(const MspTask &task, double moment, bool milestone) const;
    std::optional<std::pair<double, double>> window(const MspTask &task) const;
    double earliestStart() const;
    CCalendarPtr calendar(double from) const;
    void ImportProjectTask(const MspTask &task, CTasks &list);
    void relations(CTasks &list) const;

    const MspProject &m_source;
    const ProjectLagUnits m_units;
    const MspWorkTime m_workTime;
    const bool m_showXH;
    CCalendarPtr m_calendar;
    ProjectImportProgress &m_progress;
    double m_start = 0;
    int32_t m_largestId = 0;
    std::vector<OutlinePlace> m_places;
    //! The work made of each task, by row; none for a task not imported.
    std::vector<CTaskPtr> m_works;
    //! The last work added under each task, by row, and at the top level, for chaining siblings.
    std::vector<CTaskPtr> m_lastChild;
    CTaskPtr m_lastTop;
};

/*!
 * The plan's moment at which a work that starts at \a moment begins: its
 * day, with the share of the day's work time done before it as fraction.
 * A start after the day's last working hour begins the next day, as a
 * start written at the end of the working day before is meant. A date
 * without a time of day is that day.
 */
double ProjectPlanBuilder::startDay(double moment) const
{
    const double day = std::floor(moment);
    if (moment == day)
        return day;
    const double done = m_workTime.dayFraction(moment);
    return done >= 1 ? day + 1 : day + done;
}

/*!
 * The day on which a work that finishes at \a moment ends: a finish at or
 * before a working day's first working hour ends the day before. A date
 * without a time of day is that day.
 */
double ProjectPlanBuilder::finishDay(double moment) const
{
    const double day = std::floor(moment);
    if (moment == day || !m_source.Calendar().dayWorking(day))
        return day;
    return m_workTime.dayFraction(moment) > 0 ? day : day - 1;
}

/*!
 * The plan's constraint date of \a task's constraint at \a moment: a
 * finish by its day, a start as startDay gives it, but for a \a milestone,
 * which a constraint at the end of a day's work holds to that day: it
 * stands at the end of the day's work, and what follows it starts on the
 * next working day.
 */
double ProjectPlanBuilder::constraintDay(const MspTask &task, double moment, bool milestone) const
{
    if (task.ConstraintType == 7)
        return finishDay(moment);
    const double day = startDay(moment);
    return milestone && day > std::floor(moment) ? std::floor(moment) + ProjectTaskFields::endOfDayWork : day;
}

/*!
 * The fixed window a task stands for: a start constraint on its start with
 * a deadline on its finish, as the export writes a window. Its first and
 * last day.
 */
std::optional<std::pair<double, double>> ProjectPlanBuilder::window(const MspTask &task) const
{
    if ((task.ConstraintType != 2 && task.ConstraintType != 4) || !task.ConstraintDate || !task.Deadline)
        return std::nullopt;
    const double first = std::floor(startDay(task.Start));
    const double last = std::floor(finishDay(task.Finish));
    if (std::floor(startDay(*task.ConstraintDate)) != first || std::floor(finishDay(*task.Deadline)) != last
        || last < first)
        return std::nullopt;
    return std::pair {first, last};
}

double ProjectPlanBuilder::earliestStart() const
{
    double earliest = std::floor(startDay(m_source.ProjectStart));
    for (const MspTask &task : m_source.Tasks())
        earliest = std::min(earliest, std::floor(startDay(task.Start)));
    return earliest;
}

/*!
 * The plan calendar of the project calendar: its non-working weekdays rest
 * in both weeks of the pattern, and every day from \a from to the last the
 * project's tasks may reach (its finish, or as far as the reader took the
 * calendar) on which the two disagree becomes an exception.
 */
CCalendarPtr ProjectPlanBuilder::calendar(double from) const
{
    const MspCalendar &source = m_source.Calendar();
    auto made = std::make_shared<CCalendar>();
    for (int i = 1; i <= MspCalendar::WeekDaysCount; ++i) {
        if (!source.weekDayWorking(i)) {
            made->SetWeeklyRest(int16_t(i - 1), true);
            made->SetWeeklyRest(int16_t(i + 6), true);
        }
    }
    const double last = std::max(std::floor(m_source.ProjectFinish), m_source.CalendarEnd);
    if (last - from > kLongestCalendar)
        refuse(QStringLiteral("Project文件的工期超过%1天，无法读入。").arg(kLongestCalendar));
    // Only the days the plan's calendar counts can differ from its week.
    const double end = std::min(last, double(CountedDays::last));
    for (double d = std::max(from, double(CountedDays::first)); d <= end; ++d)
        if (source.dayWorking(d) == made->IsRest(d))
            made->AddRestDay(d);
    return made;
}

void ProjectPlanBuilder::ImportProjectTask(const MspTask &task, CTasks &list)
{
    const OutlinePlace &place = m_places[size_t(task.row())];
    if (place.parent == kNotImported)
        return;
    m_progress.workStarted(task.Name());
    if (task.ID() < 1)
        refuse(QStringLiteral("工作“%1”的编号%2无效。").arg(task.Name()).arg(task.ID()));
    if (list.findByNumber(task.ID()))
        refuse(QStringLiteral("工作编号%1重复。").arg(task.ID()));
    if (place.children > std::numeric_limits<int16_t>::max())
        refuse(QStringLiteral("工作“%1”的子工作太多。").arg(task.Name()));

    const CTaskPtr work = CTask::create();
    work->Id = task.ID();
    work->Name = task.Name();
    work->WBS = ProjectTaskFields::wbs(task.WBS);
    work->BLevel = int16_t(task.OutlineLevel());
    work->childNum = int16_t(place.children);
    work->PlanTime = m_units.workDays(task.Duration);
    work->kind = work->childNum > 0 ? 摘要工作 : 一般工作;
    if (work->PlanTime == 0)
        work->kind = 里程碑;
    const double start = startDay(task.Start);
    if (const auto span = window(task)) {
        work->kind = 工作计划;
        work->forceTime1 = span->first;
        work->forceTime = span->second;
    } else {
        const double date = task.ConstraintDate.value_or(task.Start);
        const auto constraint = ProjectTaskFields::constraint(
            task.ConstraintType, constraintDay(task, date, work->kind == 里程碑), start);
        work->forceType = constraint.forceType;
        if (constraint.forceTime)
            work->forceTime = *constraint.forceTime;
    }
    work->percent1 = float(task.PercentComplete);
    // A started work keeps its early start, in working days of the plan's calendar.
    const double startDate = std::floor(start);
    try {
        work->TES = float(double(m_calendar->GetWorkDays(m_start, startDate - 1)) + (start - startDate));
    } catch (const VbError &error) {
        refuse(QStringLiteral("工作“%1”的开始日期无法读入：").arg(task.Name()) + error.description());
    }
    if (task.ActualStart)
        work->factS = std::floor(startDay(*task.ActualStart));
    work->power = ProjectTaskFields::power(task.Priority);
    const CTaskPtr parent = place.parent == kTopLevel ? nullptr : m_works[size_t(place.parent)];
    work->setParent(parent);
    if (parent) {
        parent->childTasks->Add(work);
        work->drawNum = 1;
    }
    if (m_showXH)
        work->ContractID = QString::number(work->Id);
    list.Add(work);
    m_largestId = std::max(m_largestId, work->Id);
    CTaskPtr &previous = parent ? m_lastChild[size_t(place.parent)] : m_lastTop;
    if (previous) {
        previous->setNextTask(work);
        work->setPreviousTask(previous);
    }
    previous = work;
    m_works[size_t(task.row())] = work;
}

//! Each task's successors into the successor list of its work and the predecessor list of each successor's.
void ProjectPlanBuilder::relations(CTasks &list) const
{
    for (const MspTask &task : m_source.Tasks()) {
        const CTaskPtr &predecessor = m_works[size_t(task.row())];
        if (!predecessor)
            continue;
        for (const MspLink &link : task.successors) {
            const ProjectSuccessorEntry entry = ProjectSuccessorEntry::of(link, m_units, predecessor->PlanTime);
            // A successor too deep to be imported takes no relation.
            const CTaskPtr successor = list.Item(entry.id);
            if (!successor)
                continue;
            predecessor->join1 += entry.id + entry.relation + u';';
            successor->join += QString::number(predecessor->Id) + entry.relation + u';';
        }
    }
}

PlanReadAside ProjectPlanBuilder::build()
{
    PlanReadAside plan {std::make_shared<CProject>(), nullptr, std::make_shared<CTasks>(), std::make_shared<CNodes>(),
                        std::make_shared<CFworks>()};
    CProject &project = *plan.project;
    project.Name = m_source.name;
    const double earliest = earliestStart();
    if (!XmlFieldRange::dates().holds(earliest))
        refuse(QStringLiteral("Project文件的开始日期%1%2，无法读入。")
                   .arg(vb::serialToDate(earliest).toString(Qt::ISODate), XmlFieldRange::dates().refusal()));
    // Early starts count from the plan's start, the earliest of the project's and the tasks'.
    m_start = earliest;
    project.StartDate = std::floor(m_source.ProjectStart);
    project.endDate = std::floor(finishDay(m_source.ProjectFinish));
    project.keyChange = true;

    m_progress.calendarStarted(int32_t(std::clamp(project.endDate - project.StartDate + 1, 0.0, 1e9)));
    plan.calendar = calendar(earliest - kDaysBefore);
    m_calendar = plan.calendar;

    const MspTasks &tasks = m_source.Tasks();
    m_progress.worksStarted(int32_t(std::min(tasks.Count() * 1.1 + 1, 2e9)));
    m_places = outlinePlaces(tasks);
    m_works.resize(m_places.size());
    m_lastChild.resize(m_places.size());
    plan.works->reserve(tasks.Count());
    for (const MspTask &task : tasks)
        ImportProjectTask(task, *plan.works);

    m_progress.relationsStarted();
    relations(*plan.works);
    m_progress.finished();
    project.StartDate = earliest;
    project.taskMaxID = m_largestId;
    return plan;
}

} // namespace

QString ImportProjectFile(PlanDocument &state, const QString &path, bool ShowXH, ProjectImportProgress &progress)
{
    MspProject source;
    ReadMspdiFile(path, source);
    const PlanReadAside plan = ProjectPlanBuilder(source, ShowXH, progress).build();
    ReplacePlanWith(state, plan, [&state] {
        state.Project->PlanRemark = QStringLiteral("mpp");
    });
    g_bnReadProject = true;
    return source.warnings.join(QStringLiteral("\r\n"));
}

bool ProjectFileImported()
{
    return g_bnReadProject;
}

} // namespace varo
