#include "interchange/projectexport.h"

#include "interchange/projectexportview.h"
#include "interchange/projecttaskfields.h"
#include "msproject/mspdiwriter.h"

#include "base/dayserial.h"
#include "base/prompt.h"
#include "base/vberror.h"
#include "base/vbnumbers.h"
#include "model/ccalendar.h"
#include "model/cproject.h"
#include "model/counteddays.h"
#include "model/ctasks.h"
#include "model/milestoneday.h"
#include "model/relationentry.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <optional>

namespace varo {

namespace {

const QString lineBreak = QStringLiteral("\r\n");
// What the project's name says of where it was made.
const QString kMark = QStringLiteral("----VARO系统");
// The days before the project start whose rest days the calendar takes too.
constexpr int daysBefore = 200;
// The most entries a message lists; the rest are summed up.
constexpr qsizetype listedAtMost = 20;

//! \a serial, once it is known to name a date; raises overflow (6) otherwise.
double checkedDate(double serial)
{
    vb::serialToDate(serial);
    return serial;
}

//! The priority the project gives a work of \a power (1 the highest): levels 8 to 2 on the file's scale of 0 to 1000.
int32_t priorityOf(int16_t power)
{
    return power >= 1 && power <= 7 ? (9 - power) * 100 : 0;
}

std::optional<MspLink::Type> linkTypeOf(RelationEntry::Type type)
{
    switch (type) {
    case RelationEntry::FinishStart: return MspLink::FS;
    case RelationEntry::StartStart: return MspLink::SS;
    case RelationEntry::FinishFinish: return MspLink::FF;
    case RelationEntry::StartFinish: return MspLink::SF;
    case RelationEntry::Unknown: break;
    }
    return std::nullopt;
}

QString describe(const std::exception &error)
{
    if (const auto *vbError = dynamic_cast<const VbError *>(&error))
        return vbError->description();
    return QString::fromLocal8Bit(error.what());
}

QString workText(const CTask &work)
{
    return QStringLiteral("工作[-") + work.Name + QStringLiteral("-]");
}

//! \a lines one a line, at most listedAtMost of them.
QString listed(const QStringList &lines)
{
    QString text = lines.mid(0, listedAtMost).join(lineBreak);
    if (lines.size() > listedAtMost)
        text += lineBreak + QStringLiteral("……（共%1项）").arg(lines.size());
    return text;
}

//! Every work below \a work, depth first.
template<typename Visit>
void forEachBelow(const CTask &work, Visit visit)
{
    if (!work.childTasks)
        return;
    for (const CTaskPtr &child : *work.childTasks) {
        visit(*child);
        forEachBelow(*child, visit);
    }
}

/*!
 * What a week and a month of work come to in \a msp, from the weekdays its
 * calendar works: Microsoft Project's standard for a week of five (and for
 * one of none), else that many days a week and 52 weeks in 12 months.
 */
void setWeekAndMonth(MspProject &msp)
{
    const MspCalendar &calendar = msp.Calendar();
    int days = 0;
    for (int day = 1; day <= MspCalendar::WeekDaysCount; ++day)
        days += calendar.weekDayWorking(day) ? 1 : 0;
    if (days == 0 || days == 5)
        return;
    msp.MinutesPerWeek = days * msp.MinutesPerDay;
    msp.DaysPerMonth = int32_t(std::lround(days * 52.0 / 12));
}

} // namespace

ProjectExport::ProjectExport(const CProject &project, const CCalendar &calendar, const CTasks &tasks,
                             ProjectExportView &view)
    : m_project(project), m_calendar(calendar), m_tasks(tasks), m_view(view)
{
}

QString ProjectExport::targetPath(const QString &Text1)
{
    const QString path = Text1 + QStringLiteral(".xml");
    return path.endsWith(QStringLiteral(".xml.xml")) ? Text1 : path;
}

ProjectExport::Outcome ProjectExport::run(const QString &Text1)
{
    if (!build())
        return Outcome::Stopped;
    const Outcome outcome = save(Text1);
    if (outcome == Outcome::Done || outcome == Outcome::Incomplete) {
        m_view.showSaved(outcome == Outcome::Done);
        reportLeftOut();
    }
    return outcome;
}

bool ProjectExport::build()
{
    m_msp = std::make_unique<MspProject>();
    m_works.clear();
    m_notDrawn.clear();
    m_leftOut.clear();
    m_sameStartAndFinish.clear();
    m_masterPlanCount = 0;
    m_view.showTaskPhase(QString(), false);
    m_view.showProjectPhase(QStringLiteral("正在生成工程基本信息...") + lineBreak, true);
    m_view.showProgress(0, 0);
    setProjectOptions();
    if (!exportCalendar() || !exportWorks() || !exportSuccessors() || !renameTasks())
        return false;
    m_msp->DefaultEffortDriven = true;
    return true;
}

void ProjectExport::setProjectOptions()
{
    MspProject &msp = *m_msp;
    msp.ProjectStart = m_project.StartDate;
    msp.DefaultEffortDriven = false;
    msp.WeekLabelDisplay = 1;
    msp.setDefaultDurationUnits(MspLink::Days);
    msp.DefaultWorkUnits = MspLink::Days;
    msp.DefaultTaskType = 2;
    // A plan read from such a file carries the mark already: it is not marked again.
    msp.name = m_project.Name.endsWith(kMark) ? m_project.Name : m_project.Name + kMark;
}

/*!
 * A weekday rests in the project where it rests in both weeks of the
 * plan's pattern; the days on which the plan's calendar differs from that,
 * its rest days among them, go out as runs of days out of the pattern.
 */
bool ProjectExport::exportCalendar()
{
    MspCalendar &calendar = m_msp->Calendar();
    for (int day = 1; day <= MspCalendar::WeekDaysCount; ++day)
        calendar.setWeekDayWorking(day, !(m_calendar.GetWeeklyRest(int16_t(day - 1))
                                          && m_calendar.GetWeeklyRest(int16_t(day + 6))));
    setWeekAndMonth(*m_msp);
    int32_t scanned = 0;
    try {
        scanned = vb::CLng(double(m_project.restTime) + daysBefore);
    } catch (const VbError &error) {
        m_leftOut.append(QStringLiteral("工作日历：") + error.description());
        return true;
    }
    const int maximum = scanned + daysBefore + 1;
    m_view.showProgress(0, maximum);
    const double start = m_project.StartDate;
    // The scan keeps to the days the calendar counts: a plan at either end of them has no days beyond.
    const auto before = int32_t(std::min<double>(daysBefore, std::floor(start) - double(CountedDays::first)));
    scanned = int32_t(std::min<double>(scanned, double(CountedDays::last) + 1 - std::floor(start)));
    // The run being collected: its first day's offset and whether it rests.
    std::optional<std::pair<int32_t, bool>> run;
    for (int32_t i = -before; i < scanned; ++i) {
        if (m_view.ExitTranslate())
            return false;
        const std::optional<bool> differs = differsFromWeek(start + i);
        if (run && differs != run->second) {
            writeRun(start + run->first, start + i - 1, run->second);
            run.reset();
        }
        if (differs && !run)
            run = std::pair {i, *differs};
        if (i > 0)
            m_view.showProgress(i, maximum);
    }
    if (run)
        writeRun(start + run->first, start + scanned - 1, run->second);
    // Rest days and worked days set beyond the scan go too, so that none is lost.
    for (const double day : m_calendar.RestDays()) {
        const double d = std::floor(day);
        if (d >= start - before && d < start + scanned)
            continue;
        try {
            if (const std::optional<bool> differs = differsFromWeek(d))
                writeRun(d, d, *differs);
        } catch (const VbError &error) {
            m_leftOut.append(QStringLiteral("工作日历：") + error.description());
        }
    }
    m_view.showProgress(maximum, maximum);
    return true;
}

//! Whether the plan rests on \a day (true) or works (false) where the project's week says otherwise; none where they agree.
std::optional<bool> ProjectExport::differsFromWeek(double day) const
{
    const bool rest = m_calendar.IsRest(day);
    if (rest == m_msp->Calendar().weekDayWorking(MspCalendar::weekDayOf(day)))
        return rest;
    return std::nullopt;
}

void ProjectExport::writeRun(double first, double last, bool rest)
{
    try {
        m_msp->Calendar().setPeriodWorking(checkedDate(first), checkedDate(last), !rest);
    } catch (const VbError &error) {
        m_leftOut.append(QStringLiteral("工作日历：") + error.description());
    }
}

bool ProjectExport::exportWorks()
{
    m_progress = 0;
    m_progressMaximum = int(m_tasks.Count() * 1.1 + 1);
    m_view.showProgress(0, m_progressMaximum);
    m_view.showProjectPhase(QStringLiteral("工程基本信息生成完毕！"), false);
    m_view.showTaskPhase(QStringLiteral("正在生成工作基本信息...") + lineBreak, true);
    m_works.reserve(size_t(m_tasks.Count()));
    for (const CTaskPtr &work : m_tasks) {
        if (m_view.ExitTranslate())
            return false;
        if (work->BLevel == 1)
            ExportTaskToProject(work, m_msp->Tasks());
    }
    return true;
}

void ProjectExport::step(const QString &caption)
{
    m_view.showProgress(++m_progress, m_progressMaximum);
    m_view.showTaskPhase(caption, true);
}

void ProjectExport::ExportTaskToProject(const CTaskPtr &work, MspTasks &tasks)
{
    if (work->Flow == 99) {
        m_notDrawn.insert(work->Id);
        forEachBelow(*work, [&](const CTask &below) { m_notDrawn.insert(below.Id); });
        return;
    }
    step(QStringLiteral("正在生成工作信息") + lineBreak + QStringLiteral("生成工作[-") + work->Name
         + QStringLiteral("-]信息") + lineBreak);
    double start = 0;
    double finish = 0;
    std::optional<double> constraintDate;
    std::optional<double> actualStart;
    int32_t percentComplete = 0;
    try {
        std::tie(start, finish) = taskDates(*work);
        // A start constraint holds from the day's first working hour (or its share of the day's work), a finish
        // constraint to its last.
        if (work->forceType == 1 || work->forceType == 2) {
            const double day = checkedDate(work->forceTime);
            constraintDate = m_msp->Calendar().momentAt(day, work->forceType == 1 ? ProjectTaskFields::startShare(day) : 1);
        }
        // The progress goes too, so that a plan read back keeps it: a work's actual start is the zero date until it has one.
        if (work->factS != 0)
            actualStart = checkedDate(work->factS);
        percentComplete = vb::CLng(double(work->percent1));
    } catch (const VbError &error) {
        // Its subworks could not be placed under it in the outline: they are left out with it.
        m_leftOut.append(workText(*work) + QStringLiteral("：") + error.description());
        return;
    }
    MspTask &task = tasks.Add(QString::number(work->Id));
    m_works.push_back(work);
    task.Start = start;
    task.Finish = finish;
    if (work->PlanTime != 0) {
        if (work->drwPS == work->drwPF)
            m_sameStartAndFinish.append(workText(*work));
        task.Duration = double(work->PlanTime) * 480;
    } else {
        task.ConstraintType = 0;
        task.Duration = 0;
        task.Milestone = true;
    }
    if (constraintDate) {
        task.ConstraintType = work->forceType == 1 ? 4 : 7;
        task.ConstraintDate = constraintDate;
    }
    task.PercentComplete = percentComplete;
    task.ActualStart = actualStart;
    task.Text1 = QString::number(work->Id);
    outlineTo(task, work->BLevel);
    task.Type = 1;
    task.Priority = priorityOf(work->power);
    if (work->childNum > 0 && work->childTasks) {
        for (const CTaskPtr &child : *work->childTasks)
            ExportTaskToProject(child, tasks);
    }
    if (work->kind == 工作计划) {
        if (work->childNum > 0)
            ++m_masterPlanCount;
        // The window's end goes as the deadline, so that a file read back keeps the window and its float.
        task.ConstraintType = 4;
        task.ConstraintDate = start;
        task.Deadline = finish;
    }
}

/*!
 * The start and finish of \a work's task: the plan dates of the work as
 * the plan shows them, a start at the first working hour of its day and a
 * finish at the end of the last (a part of a day as that share of the
 * day's working time); a milestone at the end of the working day it
 * follows, or at the first working hour of its day (MilestoneEndsDay: the
 * plan's first, or its start constraint's). Raises overflow (6) for a date
 * outside the dates.
 */
std::pair<double, double> ProjectExport::taskDates(const CTask &work) const
{
    const MspCalendar &calendar = m_msp->Calendar();
    double first = 0;
    double last = 0;
    work.getStartEnd(PlanDate, m_project.StartDate, first, last);
    checkedDate(first);
    checkedDate(last);
    if (work.PlanTime == 0) {
        const bool endsDay = MilestoneEndsDay(work, PlanDate, m_project.StartDate + double(work.drwPS));
        const double moment = calendar.momentAt(first, endsDay ? 1 : 0);
        return {moment, moment};
    }
    const auto share = [](double date, double whole) {
        const double fraction = date - std::floor(date);
        return fraction == 0 ? whole : fraction;
    };
    return {calendar.momentAt(first, share(first, 0)), calendar.momentAt(last, share(last, 1))};
}

void ProjectExport::outlineTo(MspTask &task, int32_t level)
{
    // A level the project cannot reach (more than one below the task above) ends the steps where it stands.
    for (int32_t before = 0; task.OutlineLevel() < level && task.OutlineLevel() != before;) {
        before = task.OutlineLevel();
        task.OutlineIndent();
    }
    for (int32_t before = 0; task.OutlineLevel() > level && task.OutlineLevel() != before;) {
        before = task.OutlineLevel();
        task.OutlineOutdent();
    }
}

bool ProjectExport::exportSuccessors()
{
    m_view.showTaskPhase(QStringLiteral("正在生成搭接关系...") + lineBreak, true);
    for (MspTask &task : m_msp->Tasks()) {
        if (m_view.ExitTranslate())
            return false;
        exportSuccessorsOf(task, *m_works[size_t(task.row())]);
    }
    return true;
}

void ProjectExport::exportSuccessorsOf(MspTask &task, const CTask &work)
{
    const MspTasks &tasks = m_msp->Tasks();
    QList<MspLink> links;
    const QStringList entries = work.join1.split(u';');
    for (qsizetype i = 0; i + 1 < entries.size(); ++i) {
        const QString &entry = entries[i];
        if (entry.trimmed().isEmpty())
            continue;
        try {
            const RelationEntry relation = RelationEntry::parse(entry);
            const auto type = linkTypeOf(relation.type);
            const auto id = RelationEntry::workId(relation.id);
            if (id && m_notDrawn.contains(*id))
                continue;
            const MspTask *successor = tasks.Item(RelationEntry::idText(relation.id));
            if (!type || !successor) {
                m_leftOut.append(workText(work) + QStringLiteral("的搭接关系“") + entry + QStringLiteral("”"));
                continue;
            }
            links.append({successor->ID(), *type, double(relation.lag), MspLink::Days});
        } catch (const VbError &error) {
            m_leftOut.append(workText(work) + QStringLiteral("的搭接关系“") + entry + QStringLiteral("”：")
                             + error.description());
        }
    }
    task.successors = std::move(links);
}

bool ProjectExport::renameTasks()
{
    m_view.showProgress(m_progressMaximum, m_progressMaximum);
    m_view.showTaskPhase(QStringLiteral("工作信息生成完毕！") + lineBreak, true);
    for (MspTask &task : m_msp->Tasks()) {
        if (m_view.ExitTranslate())
            return false;
        task.setName(m_works[size_t(task.row())]->Name);
    }
    return true;
}

ProjectExport::Outcome ProjectExport::save(const QString &Text1)
{
    const QString path = targetPath(Text1);
    if (QFileInfo::exists(path)) {
        const QString question = QStringLiteral("文件") + path + QStringLiteral("已存在") + lineBreak
                                 + QStringLiteral("       是否覆盖?");
        if (Prompt::current().ask(question, Prompt::NoIcon, Prompt::YesNo, QString(), Prompt::SecondButton)
            != Prompt::AnswerYes)
            return Outcome::Declined;
    }
    try {
        writeMspdiFile(path, *m_msp);
    } catch (const std::exception &error) {
        Prompt::current().message(describe(error), Prompt::Critical);
        return Outcome::Failed;
    }
    return m_leftOut.isEmpty() ? Outcome::Done : Outcome::Incomplete;
}

void ProjectExport::reportLeftOut()
{
    Prompt &prompt = Prompt::current();
    if (!m_sameStartAndFinish.isEmpty())
        prompt.message(QStringLiteral("error") + lineBreak + listed(m_sameStartAndFinish));
    if (!m_leftOut.isEmpty())
        prompt.message(QStringLiteral("以下内容未能转换，生成的Project文件不完整：") + lineBreak + listed(m_leftOut),
                       Prompt::Warning);
    if (m_masterPlanCount >= 1)
        prompt.message(QStringLiteral("由于Project不支持总控计划类型的工作，转化时当做一般工作或摘要工作（有子工作时）处理，工期可能有变化，请注意！"),
                       Prompt::Warning);
}

} // namespace varo
