#include "msproject/mspdireader.h"

#include "base/dayserial.h"
#include "base/vberror.h"
#include "msproject/mspditext.h"
#include "msproject/mspproject.h"
#include "msproject/msprecurrence.h"
#include "msproject/mspworktime.h"
#include "xml/xmlelementstream.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QTime>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace varo {

namespace {

constexpr double kMinutesPerDay = 24 * 60;
// The working times of a working day that names none, as Microsoft Project's standard calendar has them.
constexpr std::array<std::pair<double, double>, 2> kStandardTimes {{{8.0 / 24, 12.0 / 24}, {13.0 / 24, 17.0 / 24}}};
// Days before and after the project's span over which repeating calendar exceptions are taken.
constexpr double kRepeatMargin = 31;
// The occurrences repeating exceptions may give a calendar: every day of the longest plan the import takes
// (200 years) a few times over, and some for each task, as much as a plan of the file's size holds.
constexpr double kRepeatsTaken = 1 << 18;
constexpr double kRepeatsPerTask = 16;
// The longest text kept, as long as the longest a plan keeps, and the UTF-8 that may hold it.
constexpr qsizetype kLongestText = 65535;
constexpr size_t kKeptBytes = 4 * (kLongestText + 1);
// The most works a warning names.
constexpr qsizetype kListedAtMost = 20;
// Base calendars deeper than this are taken for a loop.
constexpr int kBaseDepth = 32;

using WorkingTimes = MspWorkTime::WorkingTimes;

struct CalendarRead
{
    int32_t uid = -1;
    int32_t baseUid = -1;
    std::array<std::optional<bool>, 7> working;
    std::array<WorkingTimes, 7> times;
    //! The exceptions in file order, a run of days being a daily repeat.
    QList<MspRecurrence> exceptions;
};

struct DayRead
{
    int32_t type = -1;
    std::optional<double> from;
    std::optional<double> to;
    //! The repeat, its days to be set from the time period.
    MspRecurrence recurrence;
    WorkingTimes times;
    double timeFrom = 0;
    double timeTo = 0;
};

struct LinkRead
{
    int32_t predecessorUid = -1;
    int32_t type = MspLink::FS;
    double linkLag = 0;
    int32_t lagFormat = MspLink::Days;
};

struct TaskRead
{
    int32_t uid = -1;
    int32_t id = 0;
    QString name;
    QString wbs;
    int32_t level = 1;
    double start = 0;
    double finish = 0;
    bool finishStated = false;
    std::optional<double> duration;
    int32_t durationFormat = MspLink::Days;
    int32_t constraintType = 0;
    std::optional<double> constraintDate;
    std::optional<double> deadline;
    bool milestone = false;
    int32_t priority = 500;
    int32_t percent = 0;
    std::optional<double> actualStart;
    bool isNull = false;
    int32_t calendarUid = -1;
    QList<LinkRead> links;
};

//! \a format without its estimate mark: Microsoft Project numbers an estimated unit 32 above the unit.
int32_t plainFormat(int32_t format)
{
    return format >= 35 && format <= 52 ? format - 32 : format;
}

bool isElapsed(int32_t format)
{
    switch (plainFormat(format)) {
    case MspLink::ElapsedMinutes:
    case MspLink::ElapsedHours:
    case MspLink::ElapsedDays:
    case MspLink::ElapsedWeeks:
    case MspLink::ElapsedMonths:
    case MspLink::ElapsedPercent:
        return true;
    default:
        return false;
    }
}

/*!
 * Minutes of work time for a duration of \a minutes shown in \a format:
 * an elapsed duration runs round the clock, so its calendar days count as
 * working days of the project's length.
 */
double workMinutes(double minutes, int32_t format, const MspProject &project)
{
    return isElapsed(format) ? minutes / kMinutesPerDay * project.MinutesPerDay : minutes;
}

/*!
 * The last day a task \a read that states no finish may reach by its
 * duration from its start, in a week of \a workingWeekdays working days:
 * its working days spread over the week, and half as long again for the
 * days the calendar takes out of it.
 */
double reachOf(const TaskRead &read, int workingWeekdays, const MspProject &project)
{
    if (!read.duration || project.MinutesPerDay <= 0)
        return read.start;
    const double workDays = workMinutes(*read.duration, read.durationFormat, project) / project.MinutesPerDay;
    return std::floor(read.start) + std::ceil(workDays * 7 / std::max(1, workingWeekdays) * 1.5) + 1;
}

//! The days of a calendar, with the working times of each weekday, through its base calendars.
class ResolvedCalendar
{
public:
    ResolvedCalendar(const QHash<int32_t, CalendarRead> &calendars, int32_t uid)
    {
        std::vector<const CalendarRead *> chain;
        for (auto it = calendars.constFind(uid); it != calendars.cend() && int(chain.size()) < kBaseDepth;
             it = calendars.constFind(it->baseUid))
            chain.push_back(&*it);
        // Microsoft Project's standard week: Monday to Friday.
        for (int day = 0; day < 7; ++day)
            m_working[size_t(day)] = day != 0 && day != 6;
        for (auto c = chain.rbegin(); c != chain.rend(); ++c) {
            for (size_t day = 0; day < 7; ++day) {
                if ((*c)->working[day]) {
                    m_working[day] = *(*c)->working[day];
                    m_times[day] = (*c)->times[day];
                }
            }
            m_exceptions.append((*c)->exceptions);
        }
        for (WorkingTimes &times : m_times)
            if (times.isEmpty())
                times = WorkingTimes(kStandardTimes.begin(), kStandardTimes.end());
    }

    int workingWeekdays() const { return int(std::count(m_working.begin(), m_working.end(), true)); }

    /*!
     * Fills \a calendar, the repeating exceptions taken from \a first to
     * \a last (day serials) within the days a plan counts; false when they
     * give more than \a most occurrences.
     */
    bool fill(MspCalendar &calendar, double first, double last, double most) const
    {
        static const double firstCounted = vb::toSerial(QDate(1900, 1, 7));
        static const double lastCounted = vb::toSerial(QDate(9999, 12, 31));
        for (int day = 1; day <= 7; ++day)
            calendar.setWeekDayWorking(day, m_working[size_t(day - 1)]);
        calendar.setWeekTimes(m_times);
        for (const MspRecurrence &exception : m_exceptions) {
            const std::optional<QList<MspException>> runs =
                exception.expand(std::max(first, firstCounted), std::min(last, lastCounted), most);
            if (!runs)
                return false;
            for (const MspException &run : *runs)
                calendar.setPeriodWorking(run.first, run.last, run.working);
        }
        return true;
    }

private:
    std::array<bool, 7> m_working {};
    //! The working times of each weekday, the standard ones where no calendar names any.
    std::array<WorkingTimes, 7> m_times;
    QList<MspRecurrence> m_exceptions;
};

//! The outline numbers of tasks in task order: "1", "1.1", "1.2", "2".
class OutlineNumbers
{
public:
    //! Counts the next task, at \a level (1 or more).
    void next(int32_t level)
    {
        m_counts.resize(size_t(std::min(level, kDeepest)), 0);
        ++m_counts.back();
    }

    //! The number of the task counted last.
    QString number() const
    {
        QString number;
        for (const int32_t count : m_counts)
            number += (number.isEmpty() ? QString() : QStringLiteral(".")) + QString::number(count);
        return number;
    }

private:
    // Deeper levels than any plan takes are numbered at this one.
    static constexpr int32_t kDeepest = 128;
    std::vector<int32_t> m_counts;
};

/*!
 * A whole number in the form files write, "-12": taken from the UTF-8 text
 * as it stands, without a QString; none for any other text.
 */
std::optional<int32_t> plainInteger(std::string_view text)
{
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

//! A decimal in the form files write, "-12.5", as plainInteger takes a whole number.
std::optional<double> plainDecimal(std::string_view text)
{
    size_t at = text.starts_with('-') ? 1 : 0;
    const auto digits = [&text, &at] {
        const size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        return at > start;
    };
    if (!digits())
        return std::nullopt;
    if (at < text.size() && text[at] == '.' && (++at, !digits()))
        return std::nullopt;
    if (at != text.size())
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

//! What an element of the document is, as far as the reader takes it.
enum class Scope { Other, Project, Calendars, Calendar, Days, Day, Tasks, Task, Link };

class MspdiReader
{
public:
    explicit MspdiReader(XmlElementStream &in) : m_in(in) {}

    void read(MspProject &project);

private:
    [[noreturn]] void refuse(const QString &reason) const
    {
        throw VbError(VbError::InvalidArgument,
                      QStringLiteral("Project文件第%1行：%2").arg(m_in.line()).arg(reason));
    }
    [[noreturn]] void refuseValue() const
    {
        const std::string_view name = leaf();
        refuse(QStringLiteral("“%1”的值“%2”无法识别。")
                   .arg(QString::fromUtf8(name.data(), qsizetype(name.size())), textString().left(40)));
    }

    //! The element started or ended.
    std::string_view leaf() const { return m_in.baseNameUtf8(); }
    Scope scopeOf(std::string_view name) const;

    //! The element's text as UTF-8; refuses one longer than a plan keeps.
    std::string_view value() const
    {
        if (m_text.size() > kKeptBytes)
            refuseLong();
        return m_text;
    }
    //! The element's text, for what keeps it as text and for values in forms the plain readings do not take.
    QString textString() const
    {
        const std::string_view text = value();
        QString string = QString::fromUtf8(text.data(), qsizetype(text.size()));
        if (string.size() > kLongestText)
            refuseLong();
        return string;
    }
    [[noreturn]] void refuseLong() const
    {
        const std::string_view name = leaf();
        refuse(QStringLiteral("“%1”的值长于%2个字。")
                   .arg(QString::fromUtf8(name.data(), qsizetype(name.size())))
                   .arg(kLongestText));
    }
    //! Adds \a text to the element's text, kept only as far as one too long is still known to be.
    void keepText(std::string_view text)
    {
        m_text += text.substr(0, kKeptBytes + 1 - std::min(m_text.size(), kKeptBytes + 1));
    }

    int32_t integer() const;
    //! A per cent done: refuses one outside 0 to 100.
    int32_t percent() const;
    double number() const;
    bool flag() const;
    double date() const;
    double duration() const;
    double timeOfDay() const;

    void started();
    void ended();
    void projectField(std::string_view name, MspProject &project);
    void calendarField(std::string_view name);
    void dayField(std::string_view name);
    void taskField(std::string_view name);
    void linkField(std::string_view name);
    void endDay();
    void endException();
    int32_t projectCalendar(MspProject &project) const;
    void build(MspProject &project);

    XmlElementStream &m_in;
    //! What each element open at this point of the document is.
    std::vector<Scope> m_open;
    //! The text of the element, as UTF-8.
    std::string m_text;
    QString m_title;
    QString m_name;
    int32_t m_calendarUid = -1;
    std::optional<double> m_start;
    std::optional<double> m_finish;
    QHash<int32_t, CalendarRead> m_calendars;
    //! The calendars' UIDs in file order.
    std::vector<int32_t> m_calendarOrder;
    CalendarRead m_calendar;
    DayRead m_day;
    std::vector<TaskRead> m_tasks;
    TaskRead m_task;
    LinkRead m_link;
    MspProject *m_project = nullptr;
};

int32_t MspdiReader::integer() const
{
    if (const std::optional<int32_t> plain = plainInteger(trimmedAscii(value())))
        return *plain;
    bool ok = false;
    const int32_t value = textString().trimmed().toInt(&ok);
    if (!ok)
        refuseValue();
    return value;
}

int32_t MspdiReader::percent() const
{
    // A task is done from nothing to the whole of it, as Microsoft Project keeps it.
    const int32_t read = integer();
    if (read < 0 || read > 100)
        refuseValue();
    return read;
}

double MspdiReader::number() const
{
    std::optional<double> read = plainDecimal(trimmedAscii(value()));
    if (!read) {
        bool ok = false;
        read = QLocale::c().toDouble(textString().trimmed(), &ok);
        if (!ok)
            read.reset();
    }
    if (!read || !std::isfinite(*read))
        refuseValue();
    return *read;
}

bool MspdiReader::flag() const
{
    const std::string_view plain = trimmedAscii(value());
    if (plain == "1" || plain == "true")
        return true;
    if (plain == "0" || plain == "false")
        return false;
    const QString text = textString().trimmed();
    if (text == u"1" || text == u"true")
        return true;
    if (text == u"0" || text == u"false")
        return false;
    refuseValue();
}

double MspdiReader::date() const
{
    const std::optional<double> day = mspdiDate(value());
    if (!day)
        refuseValue();
    return *day;
}

double MspdiReader::duration() const
{
    const std::optional<double> minutes = mspdiDurationMinutes(value());
    if (!minutes)
        refuseValue();
    return *minutes;
}

double MspdiReader::timeOfDay() const
{
    const QTime value = QTime::fromString(textString().trimmed(), Qt::ISODate);
    if (!value.isValid())
        refuseValue();
    const double day = value.msecsSinceStartOfDay() / 86'400'000.0;
    // Midnight as a finish is the end of the day.
    return leaf() == "ToTime" && day == 0 ? 1.0 : day;
}

Scope MspdiReader::scopeOf(std::string_view name) const
{
    if (m_open.empty()) {
        if (name != "Project")
            refuse(QStringLiteral("这不是Project的XML文件。"));
        return Scope::Project;
    }
    switch (m_open.back()) {
    case Scope::Project:
        return name == "Calendars" ? Scope::Calendars : name == "Tasks" ? Scope::Tasks : Scope::Other;
    case Scope::Calendars:
        return name == "Calendar" ? Scope::Calendar : Scope::Other;
    case Scope::Calendar:
        return name == "WeekDays" || name == "Exceptions" ? Scope::Days : Scope::Other;
    case Scope::Days:
        return name == "WeekDay" || name == "Exception" ? Scope::Day : Scope::Other;
    case Scope::Day:
        // Time periods and working times belong to their day.
        return Scope::Day;
    case Scope::Tasks:
        return name == "Task" ? Scope::Task : Scope::Other;
    case Scope::Task:
        return name == "PredecessorLink" ? Scope::Link : Scope::Other;
    case Scope::Link:
    case Scope::Other:
        break;
    }
    return Scope::Other;
}

void MspdiReader::started()
{
    m_text.resize(0);
    const Scope scope = scopeOf(leaf());
    m_open.push_back(scope);
    if (scope == Scope::Calendar)
        m_calendar = {};
    else if (scope == Scope::Day && m_open[m_open.size() - 2] == Scope::Days)
        m_day = {};
    else if (scope == Scope::Task)
        m_task = {};
    else if (scope == Scope::Link)
        m_link = {};
}

void MspdiReader::ended()
{
    const Scope self = m_open.back();
    const Scope above = m_open.size() > 1 ? m_open[m_open.size() - 2] : Scope::Other;
    const std::string_view name = leaf();
    if (self == Scope::Calendar) {
        if (!m_calendars.contains(m_calendar.uid))
            m_calendarOrder.push_back(m_calendar.uid);
        m_calendars.insert(m_calendar.uid, m_calendar);
    } else if (self == Scope::Day && above == Scope::Days) {
        if (name == "WeekDay")
            endDay();
        else
            endException();
    } else if (self == Scope::Task) {
        if (!m_task.isNull && m_task.uid != 0)
            m_tasks.push_back(std::move(m_task));
    } else if (self == Scope::Link) {
        m_task.links.append(m_link);
    } else if (above == Scope::Project) {
        projectField(name, *m_project);
    } else if (above == Scope::Calendar) {
        calendarField(name);
    } else if (above == Scope::Day) {
        dayField(name);
    } else if (above == Scope::Task) {
        taskField(name);
    } else if (above == Scope::Link) {
        linkField(name);
    }
}

void MspdiReader::projectField(std::string_view name, MspProject &project)
{
    if (name == "Name")
        m_name = textString().trimmed();
    else if (name == "Title")
        m_title = textString().trimmed();
    else if (name == "StartDate")
        m_start = date();
    else if (name == "FinishDate")
        m_finish = date();
    else if (name == "CalendarUID")
        m_calendarUid = integer();
    else if (name == "MinutesPerDay")
        project.MinutesPerDay = int32_t(std::lround(number()));
    else if (name == "MinutesPerWeek")
        project.MinutesPerWeek = int32_t(std::lround(number()));
    else if (name == "DaysPerMonth")
        project.DaysPerMonth = int32_t(std::lround(number()));
}

void MspdiReader::calendarField(std::string_view name)
{
    if (name == "UID")
        m_calendar.uid = integer();
    else if (name == "BaseCalendarUID")
        m_calendar.baseUid = integer();
}

void MspdiReader::dayField(std::string_view name)
{
    MspRecurrence &repeat = m_day.recurrence;
    if (name == "DayType")
        m_day.type = integer();
    else if (name == "DayWorking")
        repeat.working = flag();
    else if (name == "FromDate")
        m_day.from = date();
    else if (name == "ToDate")
        m_day.to = date();
    else if (name == "Type")
        repeat.type = integer();
    else if (name == "Occurrences")
        repeat.occurrences = integer();
    else if (name == "Period")
        repeat.period = integer();
    else if (name == "DaysOfWeek")
        repeat.daysOfWeek = integer();
    else if (name == "MonthItem")
        repeat.monthItem = integer();
    else if (name == "MonthPosition")
        repeat.monthPosition = integer();
    else if (name == "Month")
        repeat.month = integer();
    else if (name == "MonthDay")
        repeat.monthDay = integer();
    else if (name == "FromTime")
        m_day.timeFrom = timeOfDay();
    else if (name == "ToTime")
        m_day.times.append({m_day.timeFrom, timeOfDay()});
}

void MspdiReader::endDay()
{
    if (m_day.type == 0) {
        endException();
        return;
    }
    if (m_day.type < 1 || m_day.type > 7)
        refuse(QStringLiteral("日历的星期“%1”无法识别。").arg(m_day.type));
    m_calendar.working[size_t(m_day.type - 1)] = m_day.recurrence.working;
    m_calendar.times[size_t(m_day.type - 1)] = m_day.times;
}

void MspdiReader::endException()
{
    // A repeat is kept as it stands and taken over the project's span once the span is known.
    MspRecurrence &repeat = m_day.recurrence;
    if (!MspRecurrence::isType(repeat.type))
        refuse(QStringLiteral("日历例外日期的重复方式%1无法识别。").arg(repeat.type));
    if (!m_day.from || (!m_day.to && repeat.occurrences <= 0))
        refuse(QStringLiteral("日历的例外日期没有起止日期。"));
    repeat.from = std::floor(*m_day.from);
    if (m_day.to)
        repeat.to = std::floor(*m_day.to);
    // Microsoft Project writes an exception of several days that does not repeat as one daily occurrence over them.
    if (repeat.type == MspRecurrence::Daily && repeat.occurrences == 1 && repeat.to && *repeat.to > repeat.from) {
        repeat.occurrences = 0;
        repeat.period = 1;
    }
    m_calendar.exceptions.append(repeat);
}

void MspdiReader::taskField(std::string_view name)
{
    if (name == "UID")
        m_task.uid = integer();
    else if (name == "ID")
        m_task.id = integer();
    else if (name == "Name")
        m_task.name = textString();
    else if (name == "WBS")
        m_task.wbs = textString().trimmed();
    else if (name == "OutlineLevel")
        m_task.level = integer();
    else if (name == "Start")
        m_task.start = date();
    else if (name == "Finish") {
        m_task.finish = date();
        m_task.finishStated = true;
    }
    else if (name == "Duration")
        m_task.duration = duration();
    else if (name == "DurationFormat")
        m_task.durationFormat = integer();
    else if (name == "ConstraintType")
        m_task.constraintType = integer();
    else if (name == "ConstraintDate")
        m_task.constraintDate = date();
    else if (name == "Deadline")
        m_task.deadline = date();
    else if (name == "Milestone")
        m_task.milestone = flag();
    else if (name == "Priority")
        m_task.priority = integer();
    else if (name == "PercentComplete")
        m_task.percent = percent();
    else if (name == "ActualStart")
        m_task.actualStart = date();
    else if (name == "IsNull")
        m_task.isNull = flag();
    else if (name == "CalendarUID")
        m_task.calendarUid = integer();
}

void MspdiReader::linkField(std::string_view name)
{
    if (name == "PredecessorUID")
        m_link.predecessorUid = integer();
    else if (name == "Type")
        m_link.type = integer();
    else if (name == "LinkLag")
        m_link.linkLag = number();
    else if (name == "LagFormat")
        m_link.lagFormat = integer();
}

void MspdiReader::read(MspProject &project)
{
    m_project = &project;
    for (;;) {
        switch (m_in.next()) {
        case XmlElementStream::StartElement:
            started();
            break;
        case XmlElementStream::Text:
            keepText(m_in.textUtf8());
            break;
        case XmlElementStream::EndElement:
            ended();
            m_open.pop_back();
            m_text.resize(0);
            break;
        case XmlElementStream::End:
            build(project);
            return;
        case XmlElementStream::Failed:
            throw VbError(VbError::InvalidArgument, m_in.error().reason);
        }
    }
}

/*!
 * The calendar the project uses: the one it names, else the file's first
 * base calendar (its standard one), else the first. A project or task that
 * names a calendar the file lacks is told of in the project's warnings.
 */
int32_t MspdiReader::projectCalendar(MspProject &project) const
{
    int32_t uid = m_calendarUid;
    if (!m_calendars.contains(uid)) {
        const auto base = std::find_if(m_calendarOrder.begin(), m_calendarOrder.end(),
                                       [this](int32_t c) { return m_calendars[c].baseUid == -1; });
        const int32_t fallback = base != m_calendarOrder.end() ? *base
                                 : m_calendarOrder.empty()     ? -1
                                                               : m_calendarOrder.front();
        if (uid != -1)
            project.warnings.append(QStringLiteral("项目的日历%1在文件中没有，按文件的标准日历读入。").arg(uid));
        uid = fallback;
    }
    QStringList lacking;
    for (const TaskRead &read : m_tasks)
        if (read.calendarUid != -1 && !m_calendars.contains(read.calendarUid))
            lacking << QStringLiteral("“%1”（日历%2）").arg(read.name).arg(read.calendarUid);
    if (!lacking.isEmpty()) {
        QString listed = lacking.mid(0, kListedAtMost).join(u'、');
        if (lacking.size() > kListedAtMost)
            listed += QStringLiteral("等%1项").arg(lacking.size());
        project.warnings.append(QStringLiteral("以下工作的日历在文件中没有，按项目日历计算：") + listed);
    }
    return uid;
}

void MspdiReader::build(MspProject &project)
{
    project.name = m_title.isEmpty() ? m_name : m_title;
    // A file that states no start or finish spans its tasks.
    project.ProjectStart = m_start.value_or(m_tasks.empty() ? 0 : std::numeric_limits<double>::max());
    project.ProjectFinish = m_finish.value_or(0);
    for (const TaskRead &read : m_tasks) {
        if (!m_start)
            project.ProjectStart = std::min(project.ProjectStart, read.start);
        if (!m_finish)
            project.ProjectFinish = std::max(project.ProjectFinish, read.finish);
    }
    const ResolvedCalendar calendar(m_calendars, projectCalendar(project));
    double first = project.ProjectStart;
    double last = project.ProjectFinish;
    for (const TaskRead &read : m_tasks) {
        first = std::min(first, read.start);
        last = std::max(last, read.finishStated ? read.finish : reachOf(read, calendar.workingWeekdays(), project));
    }
    project.CalendarEnd = std::floor(last);
    const double repeats = kRepeatsTaken + kRepeatsPerTask * double(m_tasks.size());
    if (!calendar.fill(project.Calendar(), std::floor(first) - kRepeatMargin, std::floor(last) + kRepeatMargin,
                       repeats))
        refuse(QStringLiteral("日历的例外日期重复得太多（多于%1次），无法读入。").arg(repeats));
    const MspWorkTime workTime(project.Calendar(), project.Calendar().weekTimes());
    int32_t shallowest = std::numeric_limits<int32_t>::max();
    for (const TaskRead &read : m_tasks)
        shallowest = std::min(shallowest, read.level);
    MspTasks &tasks = project.Tasks();
    OutlineNumbers outline;
    for (const TaskRead &read : m_tasks) {
        MspTask &task = tasks.Add(read.name);
        task.setUid(read.uid);
        task.setId(read.id);
        task.setOutlineLevel(read.level - shallowest + 1);
        outline.next(task.OutlineLevel());
        // As in Microsoft Project, a task's WBS code is its outline number unless the file gives one.
        task.WBS = read.wbs.isEmpty() ? outline.number() : read.wbs;
        task.Start = read.start;
        task.Finish = read.finish;
        try {
            task.Duration = read.duration ? workMinutes(*read.duration, read.durationFormat, project)
                                          : workTime.minutes(read.start, read.finish);
        } catch (const VbError &) {
            refuse(QStringLiteral("工作“%1”的起止日期无法读入。").arg(read.name));
        }
        task.ConstraintType = read.constraintType;
        task.ConstraintDate = read.constraintDate;
        task.Deadline = read.deadline;
        task.Milestone = read.milestone;
        task.Priority = read.priority;
        task.PercentComplete = read.percent;
        task.ActualStart = read.actualStart;
    }
    for (const TaskRead &read : m_tasks) {
        for (const LinkRead &link : read.links) {
            MspTask *predecessor = tasks.byUid(link.predecessorUid);
            if (!predecessor)
                refuse(QStringLiteral("工作“%1”的紧前工作%2不存在。").arg(read.name).arg(link.predecessorUid));
            if (link.type < MspLink::FF || link.type > MspLink::SS)
                refuse(QStringLiteral("工作“%1”的搭接类型%2无法识别。").arg(read.name).arg(link.type));
            MspLink successor {read.id, MspLink::Type(link.type)};
            if (!successor.setLinkLag(link.linkLag, plainFormat(link.lagFormat), project))
                refuse(QStringLiteral("工作“%1”的搭接时距单位%2无法识别。").arg(read.name).arg(link.lagFormat));
            predecessor->successors.append(successor);
        }
    }
}

} // namespace

void ReadMspdi(XmlElementStream &in, MspProject &project)
{
    MspdiReader(in).read(project);
}

void ReadMspdiFile(const QString &path, MspProject &project)
{
    ReadMspdi(*XmlElementStream::ofFile(path), project);
}

} // namespace varo
