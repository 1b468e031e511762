#include "msproject/mspdireader.h"

#include "base/dayserial.h"
#include "base/vberror.h"
#include "msproject/mspproject.h"
#include "xml/xmlelementstream.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace varo {

namespace {

constexpr double kMinutesPerDay = 24 * 60;
// The working times of a working day that names none, as Microsoft Project's standard calendar has them.
constexpr std::array<std::pair<double, double>, 2> kStandardTimes {{{8.0 / 24, 12.0 / 24}, {13.0 / 24, 17.0 / 24}}};
// Base calendars deeper than this are taken for a loop.
constexpr int kBaseDepth = 32;
// A task spanning more than this many days has its work time refused rather than counted day by day.
constexpr double kLongestSpan = 366.0 * 200;

using WorkingTimes = QList<std::pair<double, double>>;

struct CalendarRead
{
    int32_t uid = -1;
    int32_t baseUid = -1;
    std::array<std::optional<bool>, 7> working;
    std::array<WorkingTimes, 7> times;
    QList<MspException> exceptions;
};

struct DayRead
{
    int32_t type = -1;
    bool working = false;
    std::optional<double> from;
    std::optional<double> to;
    int32_t recurrence = 1;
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
    std::optional<double> duration;
    int32_t durationFormat = MspLink::Days;
    int32_t constraintType = 0;
    std::optional<double> constraintDate;
    bool milestone = false;
    int32_t priority = 500;
    int32_t percent = 0;
    std::optional<double> actualStart;
    bool isNull = false;
    QList<LinkRead> links;
};

//! \a format without its estimate mark: Microsoft Project numbers an estimated unit 32 above the unit.
int32_t plainFormat(int32_t format)
{
    return format >= 35 && format <= 52 ? format - 32 : format;
}

//! The unit a lag in \a format is kept in: days for a format that is none.
int32_t lagFormat(int32_t format)
{
    return MspLink::isFormat(plainFormat(format)) ? plainFormat(format) : int32_t(MspLink::Days);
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

//! A link's lag of \a linkLag tenths of a minute (a percentage for the percent formats) in the unit of \a format.
double lagInFormat(double linkLag, int32_t format, const MspProject &project)
{
    const double minutes = linkLag / 10;
    switch (plainFormat(format)) {
    case MspLink::Minutes:
    case MspLink::ElapsedMinutes:
        return minutes;
    case MspLink::Hours:
    case MspLink::ElapsedHours:
        return minutes / 60;
    case MspLink::ElapsedDays:
        return minutes / kMinutesPerDay;
    case MspLink::Weeks:
        return minutes / project.MinutesPerWeek;
    case MspLink::ElapsedWeeks:
        return minutes / (kMinutesPerDay * 7);
    case MspLink::Months:
        return minutes / (double(project.MinutesPerDay) * project.DaysPerMonth);
    case MspLink::ElapsedMonths:
        return minutes / (kMinutesPerDay * 30);
    case MspLink::Percent:
    case MspLink::ElapsedPercent:
        return linkLag;
    default:
        return minutes / project.MinutesPerDay;
    }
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
    }

    void fill(MspCalendar &calendar) const
    {
        for (int day = 1; day <= 7; ++day)
            calendar.setWeekDayWorking(day, m_working[size_t(day - 1)]);
        for (const MspException &run : m_exceptions)
            calendar.setPeriodWorking(run.first, run.last, run.working);
    }

    //! Minutes of work time from \a start to \a finish in \a calendar, the calendar filled from this one.
    double workMinutes(const MspCalendar &calendar, double start, double finish) const
    {
        if (!(finish > start))
            return 0;
        if (finish - start > kLongestSpan)
            throw VbError(VbError::InvalidArgument);
        double minutes = 0;
        for (double day = std::floor(start); day < finish; ++day) {
            if (!calendar.dayWorking(day))
                continue;
            const WorkingTimes &times = m_times[size_t(weekDayIndex(day))];
            const WorkingTimes standard(kStandardTimes.begin(), kStandardTimes.end());
            for (const auto &[from, to] : times.isEmpty() ? standard : times) {
                const double overlap = std::min(finish, day + to) - std::max(start, day + from);
                if (overlap > 0)
                    minutes += overlap * kMinutesPerDay;
            }
        }
        return std::round(minutes);
    }

private:
    static int weekDayIndex(double day)
    {
        // Day serial 1 (31 December 1899) was a Sunday.
        return int(std::fmod(std::fmod(day - 1, 7) + 7, 7));
    }

    std::array<bool, 7> m_working {};
    std::array<WorkingTimes, 7> m_times;
    QList<MspException> m_exceptions;
};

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
        refuse(QStringLiteral("“%1”的值“%2”无法识别。").arg(leaf(), m_text.left(40)));
    }

    QStringView leaf() const { return QStringView(m_path).mid(m_starts.back() + 1); }
    QStringView parent() const { return QStringView(m_path).left(m_starts.back()); }

    int32_t integer() const;
    double number() const;
    bool flag() const;
    double date() const;
    double duration() const;
    double timeOfDay() const;

    void started();
    void ended();
    void projectField(QStringView name, MspProject &project);
    void calendarField(QStringView name);
    void dayField(QStringView name);
    void taskField(QStringView name);
    void linkField(QStringView name);
    void endDay();
    void endException();
    void build(MspProject &project);

    XmlElementStream &m_in;
    QString m_path;
    std::vector<qsizetype> m_starts;
    QString m_text;
    QString m_title;
    QString m_name;
    int32_t m_calendarUid = -1;
    std::optional<double> m_start;
    std::optional<double> m_finish;
    QHash<int32_t, CalendarRead> m_calendars;
    CalendarRead m_calendar;
    DayRead m_day;
    std::vector<TaskRead> m_tasks;
    TaskRead m_task;
    LinkRead m_link;
    MspProject *m_project = nullptr;
};

int32_t MspdiReader::integer() const
{
    bool ok = false;
    const int32_t value = QStringView(m_text).trimmed().toInt(&ok);
    if (!ok)
        refuseValue();
    return value;
}

double MspdiReader::number() const
{
    bool ok = false;
    const double value = QLocale::c().toDouble(QStringView(m_text).trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        refuseValue();
    return value;
}

bool MspdiReader::flag() const
{
    const QStringView text = QStringView(m_text).trimmed();
    if (text == u"1" || text == u"true")
        return true;
    if (text == u"0" || text == u"false")
        return false;
    refuseValue();
}

double MspdiReader::date() const
{
    const QDateTime value = QDateTime::fromString(m_text.trimmed(), Qt::ISODateWithMs);
    if (!value.isValid() || value.date().year() < 100 || value.date().year() > 9999)
        refuseValue();
    return vb::toSerial(QDateTime(value.date(), value.time()));
}

double MspdiReader::duration() const
{
    static const QRegularExpression iso(QStringLiteral(
        "^(-?)P(?:(\\d+(?:\\.\\d+)?)D)?(?:T(?:(\\d+(?:\\.\\d+)?)H)?(?:(\\d+(?:\\.\\d+)?)M)?(?:(\\d+(?:\\.\\d+)?)S)?)?$"));
    const QRegularExpressionMatch match = iso.match(m_text.trimmed());
    if (!match.hasMatch())
        refuseValue();
    const auto part = [&match](int n) { return match.capturedView(n).isEmpty() ? 0.0 : QLocale::c().toDouble(match.capturedView(n)); };
    const double minutes = part(2) * kMinutesPerDay + part(3) * 60 + part(4) + part(5) / 60;
    return match.capturedView(1).isEmpty() ? minutes : -minutes;
}

double MspdiReader::timeOfDay() const
{
    const QTime value = QTime::fromString(m_text.trimmed(), Qt::ISODate);
    if (!value.isValid())
        refuseValue();
    const double day = value.msecsSinceStartOfDay() / 86'400'000.0;
    // Midnight as a finish is the end of the day.
    return leaf() == u"ToTime" && day == 0 ? 1.0 : day;
}

void MspdiReader::started()
{
    m_text.clear();
    if (m_starts.size() == 1 && leaf() != u"Project")
        refuse(QStringLiteral("这不是Project的XML文件。"));
    const QStringView at = QStringView(m_path).mid(8);
    if (at == u"/Calendars/Calendar")
        m_calendar = {};
    else if (at == u"/Calendars/Calendar/WeekDays/WeekDay" || at == u"/Calendars/Calendar/Exceptions/Exception")
        m_day = {};
    else if (at == u"/Tasks/Task")
        m_task = {};
    else if (at == u"/Tasks/Task/PredecessorLink")
        m_link = {};
}

void MspdiReader::ended()
{
    const QStringView at = QStringView(m_path).mid(8);
    const QStringView name = leaf();
    const QStringView above = parent().mid(8);
    if (at == u"/Calendars/Calendar") {
        m_calendars.insert(m_calendar.uid, m_calendar);
    } else if (at == u"/Calendars/Calendar/WeekDays/WeekDay") {
        endDay();
    } else if (at == u"/Calendars/Calendar/Exceptions/Exception") {
        endException();
    } else if (at == u"/Tasks/Task") {
        if (!m_task.isNull && m_task.uid != 0)
            m_tasks.push_back(std::move(m_task));
    } else if (at == u"/Tasks/Task/PredecessorLink") {
        m_task.links.append(m_link);
    } else if (above.isEmpty()) {
        projectField(name, *m_project);
    } else if (above == u"/Calendars/Calendar") {
        calendarField(name);
    } else if (above.startsWith(u"/Calendars/Calendar/WeekDays/WeekDay")
               || above.startsWith(u"/Calendars/Calendar/Exceptions/Exception")) {
        dayField(name);
    } else if (above == u"/Tasks/Task") {
        taskField(name);
    } else if (above == u"/Tasks/Task/PredecessorLink") {
        linkField(name);
    }
}

void MspdiReader::projectField(QStringView name, MspProject &project)
{
    if (name == u"Name")
        m_name = m_text.trimmed();
    else if (name == u"Title")
        m_title = m_text.trimmed();
    else if (name == u"StartDate")
        m_start = date();
    else if (name == u"FinishDate")
        m_finish = date();
    else if (name == u"CalendarUID")
        m_calendarUid = integer();
    else if (name == u"MinutesPerDay")
        project.MinutesPerDay = int32_t(std::lround(number()));
    else if (name == u"MinutesPerWeek")
        project.MinutesPerWeek = int32_t(std::lround(number()));
    else if (name == u"DaysPerMonth")
        project.DaysPerMonth = int32_t(std::lround(number()));
}

void MspdiReader::calendarField(QStringView name)
{
    if (name == u"UID")
        m_calendar.uid = integer();
    else if (name == u"BaseCalendarUID")
        m_calendar.baseUid = integer();
}

void MspdiReader::dayField(QStringView name)
{
    if (name == u"DayType")
        m_day.type = integer();
    else if (name == u"DayWorking")
        m_day.working = flag();
    else if (name == u"FromDate")
        m_day.from = date();
    else if (name == u"ToDate")
        m_day.to = date();
    else if (name == u"Type")
        m_day.recurrence = integer();
    else if (name == u"FromTime")
        m_day.timeFrom = timeOfDay();
    else if (name == u"ToTime")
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
    m_calendar.working[size_t(m_day.type - 1)] = m_day.working;
    m_calendar.times[size_t(m_day.type - 1)] = m_day.times;
}

void MspdiReader::endException()
{
    // Type 1 repeats daily: every day of the run. Weekly, monthly and yearly repeats are not taken.
    if (m_day.recurrence != 1)
        refuse(QStringLiteral("日历中重复的例外日期无法读入。"));
    if (!m_day.from || !m_day.to)
        refuse(QStringLiteral("日历的例外日期没有起止日期。"));
    m_calendar.exceptions.append({std::floor(*m_day.from), std::floor(*m_day.to), m_day.working});
}

void MspdiReader::taskField(QStringView name)
{
    if (name == u"UID")
        m_task.uid = integer();
    else if (name == u"ID")
        m_task.id = integer();
    else if (name == u"Name")
        m_task.name = m_text;
    else if (name == u"WBS")
        m_task.wbs = m_text.trimmed();
    else if (name == u"OutlineLevel")
        m_task.level = integer();
    else if (name == u"Start")
        m_task.start = date();
    else if (name == u"Finish")
        m_task.finish = date();
    else if (name == u"Duration")
        m_task.duration = duration();
    else if (name == u"DurationFormat")
        m_task.durationFormat = integer();
    else if (name == u"ConstraintType")
        m_task.constraintType = integer();
    else if (name == u"ConstraintDate")
        m_task.constraintDate = date();
    else if (name == u"Milestone")
        m_task.milestone = flag();
    else if (name == u"Priority")
        m_task.priority = integer();
    else if (name == u"PercentComplete")
        m_task.percent = integer();
    else if (name == u"ActualStart")
        m_task.actualStart = date();
    else if (name == u"IsNull")
        m_task.isNull = flag();
}

void MspdiReader::linkField(QStringView name)
{
    if (name == u"PredecessorUID")
        m_link.predecessorUid = integer();
    else if (name == u"Type")
        m_link.type = integer();
    else if (name == u"LinkLag")
        m_link.linkLag = number();
    else if (name == u"LagFormat")
        m_link.lagFormat = integer();
}

void MspdiReader::read(MspProject &project)
{
    m_project = &project;
    for (;;) {
        switch (m_in.next()) {
        case XmlElementStream::StartElement:
            m_starts.push_back(m_path.size());
            m_path += u'/';
            m_path += m_in.baseName();
            started();
            break;
        case XmlElementStream::Text:
            m_text += m_in.text();
            break;
        case XmlElementStream::EndElement:
            ended();
            m_path.truncate(m_starts.back());
            m_starts.pop_back();
            m_text.clear();
            break;
        case XmlElementStream::End:
            build(project);
            return;
        case XmlElementStream::Failed:
            throw VbError(VbError::InvalidArgument, m_in.error().reason);
        }
    }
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
    const ResolvedCalendar calendar(m_calendars, m_calendarUid);
    calendar.fill(project.Calendar());
    int32_t shallowest = std::numeric_limits<int32_t>::max();
    for (const TaskRead &read : m_tasks)
        shallowest = std::min(shallowest, read.level);
    MspTasks &tasks = project.Tasks();
    for (const TaskRead &read : m_tasks) {
        MspTask &task = tasks.Add(read.name);
        task.setUid(read.uid);
        task.setId(read.id);
        task.setOutlineLevel(read.level - shallowest + 1);
        task.WBS = read.wbs;
        task.Start = read.start;
        task.Finish = read.finish;
        try {
            task.Duration = read.duration ? workMinutes(*read.duration, read.durationFormat, project)
                                          : calendar.workMinutes(project.Calendar(), read.start, read.finish);
        } catch (const VbError &) {
            refuse(QStringLiteral("工作“%1”的起止日期无法读入。").arg(read.name));
        }
        task.ConstraintType = read.constraintType;
        task.ConstraintDate = read.constraintDate;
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
            predecessor->successors.append(
                {read.id, MspLink::Type(link.type), lagInFormat(link.linkLag, link.lagFormat, project),
                 lagFormat(link.lagFormat)});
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
