/*
 * Writes a project element by element through an XmlTextWriter: the options first, then the
 * declaration of the Text1 field, the calendar and the tasks. A link is held by the task it leads
 * from, while the document lists it under the task it leads to, so the links are turned round once
 * before the tasks are written. Numbers, dates and durations are formatted into two buffers of the
 * writer object and handed on as views, so a view has to be used before the next text goes into
 * the same buffer. The project is only read.
 */
#include "msproject/mspdiwriter.h"

#include "msproject/mspditext.h"
#include "msproject/mspproject.h"
#include "xml/xmloutput.h"
#include "xml/xmltextwriter.h"

#include <charconv>
#include <cstdio>
#include <cmath>
#include <vector>

namespace varo {

namespace {

// The names the document uses, made once with the writer and shared by all its elements, so that a
// long task list builds none of them again. Each member is spelled as its text is.
struct Tags
{
    const XmlTag xml {QStringLiteral("xml")};
    const XmlTag Project {QStringLiteral("Project")};
    const XmlTag xmlns {QStringLiteral("xmlns")};
    const XmlTag SaveVersion {QStringLiteral("SaveVersion")};
    const XmlTag Name {QStringLiteral("Name")};
    const XmlTag Title {QStringLiteral("Title")};
    const XmlTag ScheduleFromStart {QStringLiteral("ScheduleFromStart")};
    const XmlTag StartDate {QStringLiteral("StartDate")};
    const XmlTag FinishDate {QStringLiteral("FinishDate")};
    const XmlTag CalendarUID {QStringLiteral("CalendarUID")};
    const XmlTag MinutesPerDay {QStringLiteral("MinutesPerDay")};
    const XmlTag MinutesPerWeek {QStringLiteral("MinutesPerWeek")};
    const XmlTag DaysPerMonth {QStringLiteral("DaysPerMonth")};
    const XmlTag DefaultTaskType {QStringLiteral("DefaultTaskType")};
    const XmlTag DurationFormat {QStringLiteral("DurationFormat")};
    const XmlTag WorkFormat {QStringLiteral("WorkFormat")};
    const XmlTag NewTasksEffortDriven {QStringLiteral("NewTasksEffortDriven")};
    const XmlTag ExtendedAttributes {QStringLiteral("ExtendedAttributes")};
    const XmlTag ExtendedAttribute {QStringLiteral("ExtendedAttribute")};
    const XmlTag FieldID {QStringLiteral("FieldID")};
    const XmlTag FieldName {QStringLiteral("FieldName")};
    const XmlTag Value {QStringLiteral("Value")};
    const XmlTag Calendars {QStringLiteral("Calendars")};
    const XmlTag Calendar {QStringLiteral("Calendar")};
    const XmlTag UID {QStringLiteral("UID")};
    const XmlTag IsBaseCalendar {QStringLiteral("IsBaseCalendar")};
    const XmlTag WeekDays {QStringLiteral("WeekDays")};
    const XmlTag WeekDay {QStringLiteral("WeekDay")};
    const XmlTag DayType {QStringLiteral("DayType")};
    const XmlTag DayWorking {QStringLiteral("DayWorking")};
    const XmlTag TimePeriod {QStringLiteral("TimePeriod")};
    const XmlTag FromDate {QStringLiteral("FromDate")};
    const XmlTag ToDate {QStringLiteral("ToDate")};
    const XmlTag WorkingTimes {QStringLiteral("WorkingTimes")};
    const XmlTag WorkingTime {QStringLiteral("WorkingTime")};
    const XmlTag FromTime {QStringLiteral("FromTime")};
    const XmlTag ToTime {QStringLiteral("ToTime")};
    const XmlTag Tasks {QStringLiteral("Tasks")};
    const XmlTag Task {QStringLiteral("Task")};
    const XmlTag ID {QStringLiteral("ID")};
    const XmlTag Type {QStringLiteral("Type")};
    const XmlTag WBS {QStringLiteral("WBS")};
    const XmlTag OutlineNumber {QStringLiteral("OutlineNumber")};
    const XmlTag OutlineLevel {QStringLiteral("OutlineLevel")};
    const XmlTag Priority {QStringLiteral("Priority")};
    const XmlTag Start {QStringLiteral("Start")};
    const XmlTag Finish {QStringLiteral("Finish")};
    const XmlTag Duration {QStringLiteral("Duration")};
    const XmlTag Milestone {QStringLiteral("Milestone")};
    const XmlTag Summary {QStringLiteral("Summary")};
    const XmlTag PercentComplete {QStringLiteral("PercentComplete")};
    const XmlTag ActualStart {QStringLiteral("ActualStart")};
    const XmlTag ConstraintType {QStringLiteral("ConstraintType")};
    const XmlTag ConstraintDate {QStringLiteral("ConstraintDate")};
    const XmlTag Deadline {QStringLiteral("Deadline")};
    const XmlTag PredecessorLink {QStringLiteral("PredecessorLink")};
    const XmlTag PredecessorUID {QStringLiteral("PredecessorUID")};
    const XmlTag CrossProject {QStringLiteral("CrossProject")};
    const XmlTag LinkLag {QStringLiteral("LinkLag")};
    const XmlTag LagFormat {QStringLiteral("LagFormat")};
};

// The calendar the project and its tasks use, and the task field that carries Text1.
constexpr int64_t calendarUid = 1;
// Written in the project's declaration of the field and again beside each task's value. The number
// is what ties the two together, so both places take it from here.
constexpr std::string_view text1FieldId = "188743731";

//! A predecessor of a task: the row of the task it follows and the link as that task holds it.
struct Predecessor
{
    // Counted from 0, while MspTasks::Item() counts from 1, so a lookup adds 1.
    int32_t row;
    // Points into the successors of the task at that row. It holds as long as the project's tasks
    // are left alone, which the const project sees to while writing.
    const MspLink *link;
};

// Writes one document. It keeps references to the output and the project, so both must outlive it,
// and its text buffers are reused throughout.
class MspdiWriter
{
public:
    MspdiWriter(XmlTextWriter &out, const MspProject &project) : m_out(out), m_project(project) {}

    // Each section method closes the elements it opens, so the one endElement() at the end closes
    // Project. A section added here has to keep that balance.
    void write()
    {
        m_out.processingInstruction(t.xml, u"version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"");
        m_out.startElement(t.Project);
        m_out.attribute(t.xmlns, u"http://schemas.microsoft.com/project");
        writeOptions();
        writeExtendedAttributes();
        writeCalendar();
        writeTasks();
        m_out.endElement();
    }

private:
    // The view points into m_number and holds until the next integer(), decimal() or timeOfDay(),
    // so no two of them may feed the same call. The longest int64_t takes 20 characters with its
    // sign, so the 32 of the buffer suffice and the error code is not looked at.
    std::string_view integer(int64_t value)
    {
        const auto end = std::to_chars(m_number.data(), m_number.data() + m_number.size(), value).ptr;
        return {m_number.data(), size_t(end - m_number.data())};
    }

    std::string_view decimal(double value)
    {
        const auto end = std::to_chars(m_number.data(), m_number.data() + m_number.size(), value).ptr;
        return {m_number.data(), size_t(end - m_number.data())};
    }

    // The view points into m_text, which duration texts use as well. A serial that is no date
    // raises from here and ends the writing.
    std::string_view date(double serial) { return mspdiDateText(serial, m_text); }
    static std::string_view flag(bool value) { return value ? "1" : "0"; }

    double projectFinish() const
    {
        // Starting from the later of the two dates gives a project without tasks and without a
        // stated finish its start as the finish, not serial 0. With a start of 100, no stated
        // finish and tasks ending at 105 and 103, the result is 105.
        double finish = std::max(m_project.ProjectFinish, m_project.ProjectStart);
        for (const MspTask &task : m_project.Tasks())
            finish = std::max(finish, task.Finish);
        return finish;
    }

    // The project's one name serves as both Name and Title. What the project has no option for,
    // such as scheduling from the start, goes out as a constant.
    void writeOptions()
    {
        m_out.asciiElement(t.SaveVersion, "12");
        m_out.textElement(t.Name, m_project.name);
        m_out.textElement(t.Title, m_project.name);
        m_out.asciiElement(t.ScheduleFromStart, "1");
        m_out.asciiElement(t.StartDate, date(m_project.ProjectStart));
        m_out.asciiElement(t.FinishDate, date(projectFinish()));
        m_out.asciiElement(t.CalendarUID, integer(calendarUid));
        m_out.asciiElement(t.MinutesPerDay, integer(m_project.MinutesPerDay));
        m_out.asciiElement(t.MinutesPerWeek, integer(m_project.MinutesPerWeek));
        m_out.asciiElement(t.DaysPerMonth, integer(m_project.DaysPerMonth));
        m_out.asciiElement(t.DefaultTaskType, integer(m_project.DefaultTaskType));
        // Goes out unchanged because MspLink::Format already uses the file's codes. The work unit
        // below is numbered differently and needs workFormat().
        m_out.asciiElement(t.DurationFormat, integer(m_project.DefaultDurationUnits()));
        m_out.asciiElement(t.WorkFormat, integer(workFormat(m_project.DefaultWorkUnits)));
        m_out.asciiElement(t.NewTasksEffortDriven, flag(m_project.DefaultEffortDriven));
    }

    //! The file's work unit (1 minutes to 5 months) of a duration unit.
    static int64_t workFormat(int32_t durationUnits)
    {
        // Halving folds a unit and its elapsed twin together: hours 5 and elapsed hours 6 both
        // give 2, days 7 gives 3, months 11 and 12 give 5. The clamp keeps other codes in range;
        // percent, 19, would give 9 and becomes 5.
        return std::clamp<int64_t>((durationUnits - 1) / 2, 1, 5);
    }

    // Declares Text1 for the whole project, whether or not a task has a value for it. Tasks then
    // refer to the field by its id alone.
    void writeExtendedAttributes()
    {
        m_out.startElement(t.ExtendedAttributes);
        m_out.startElement(t.ExtendedAttribute);
        m_out.asciiElement(t.FieldID, text1FieldId);
        m_out.asciiElement(t.FieldName, "Text1");
        m_out.endElement();
        m_out.endElement();
    }

    void writeCalendar()
    {
        const MspCalendar &calendar = m_project.Calendar();
        m_out.startElement(t.Calendars);
        m_out.startElement(t.Calendar);
        m_out.asciiElement(t.UID, integer(calendarUid));
        m_out.asciiElement(t.Name, "Standard");
        m_out.asciiElement(t.IsBaseCalendar, "1");
        m_out.startElement(t.WeekDays);
        // Weekdays count from 1 here, in DayType and in writeWorking(), which takes 1 off again to
        // index the week's times.
        for (int day = 1; day <= MspCalendar::WeekDaysCount; ++day) {
            m_out.startElement(t.WeekDay);
            m_out.asciiElement(t.DayType, integer(day));
            writeWorking(calendar.weekDayWorking(day), day);
            m_out.endElement();
        }
        // The exceptions go into the same WeekDays list, after the weekdays. DayType 0 together
        // with a TimePeriod sets them apart from the days of the weekly pattern.
        for (const MspException &run : calendar.exceptions()) {
            m_out.startElement(t.WeekDay);
            m_out.asciiElement(t.DayType, "0");
            m_out.startElement(t.TimePeriod);
            m_out.asciiElement(t.FromDate, date(run.first));
            // Both days of a run are included, so it ends one minute before the midnight that
            // closes the last day. A run of the single day 2026-03-02 ends at 23:59 that day,
            // where last + 1 would already name 2026-03-03.
            m_out.asciiElement(t.ToDate, date(run.last + 1 - 1.0 / (24 * 60)));
            m_out.endElement();
            // A run has no times of its own: a working one takes those of its first day's weekday
            // for its whole length. One from Friday to Saturday gets Friday's times on both days.
            writeWorking(run.working, MspCalendar::weekDayOf(run.first));
            m_out.endElement();
        }
        m_out.endElement();
        m_out.endElement();
        m_out.endElement();
    }

    //! The working flag of a day, and the working times of a working one: those of weekday \a weekDay.
    void writeWorking(bool working, int weekDay)
    {
        m_out.asciiElement(t.DayWorking, flag(working));
        if (!working)
            return;
        // Reached for working days only; a day off has its flag and no WorkingTimes element.
        m_out.startElement(t.WorkingTimes);
        for (const auto &[from, to] : m_project.Calendar().weekTimes()[size_t(weekDay - 1)]) {
            m_out.startElement(t.WorkingTime);
            m_out.asciiElement(t.FromTime, timeOfDay(from));
            m_out.asciiElement(t.ToTime, timeOfDay(to));
            m_out.endElement();
        }
        m_out.endElement();
    }

    //! A time of day given as a fraction of the day, "08:00:00"; the end of the day as midnight.
    std::string_view timeOfDay(double fraction)
    {
        // Rounding comes first because most times are not exact fractions: 8 hours is 1/3 of a day
        // and must give 28800 seconds, not 28799. The remainder then turns the end of the day,
        // 86400, into 0, written "00:00:00".
        const auto seconds = int64_t(std::llround(fraction * 86400)) % 86400;
        std::snprintf(m_number.data(), m_number.size(), "%02d:%02d:%02d", int(seconds / 3600), int(seconds / 60 % 60),
                      int(seconds % 60));
        return {m_number.data(), 8};
    }

    //! Every task's predecessors, in the order of the tasks that lead to it.
    std::vector<std::vector<Predecessor>> predecessors() const
    {
        const MspTasks &tasks = m_project.Tasks();
        // One list for each row, empty where nothing leads to the task, so that writeTasks() can
        // index it by row without a check.
        std::vector<std::vector<Predecessor>> into(size_t(tasks.Count()));
        int32_t row = 0;
        for (const MspTask &task : tasks) {
            for (const MspLink &link : task.successors) {
                // Links name their successor by ID, which has to be resolved to a row. If the task
                // at row 0 leads to a task at row 2, the list of row 2 gains an entry with row 0.
                if (const MspTask *successor = tasks.byId(link.id))
                    into[size_t(successor->row())].push_back({row, &link});
            }
            // Counts tasks without successors too, to stay in step with the numbering of Item().
            ++row;
        }
        return into;
    }

    void writeTasks()
    {
        const MspTasks &tasks = m_project.Tasks();
        // Turned round once for all tasks; looking for the predecessors of each task separately
        // would go through the whole list every time.
        const auto leading = predecessors();
        m_out.startElement(t.Tasks);
        std::vector<int64_t> outline;
        for (int32_t row = 0; row < tasks.Count(); ++row) {
            const MspTask &task = tasks.Item(row + 1);
            const MspTask *next = row + 1 < tasks.Count() ? &tasks.Item(row + 2) : nullptr;
            // The outline holds one counter for each level. Going back up drops the deeper
            // counters, so they start again at 1 later: levels 1, 2, 2, 1, 2 give 1, 1.1, 1.2, 2,
            // 2.1. A level below 1 is taken as 1, since back() needs at least one counter.
            outline.resize(size_t(std::max(task.OutlineLevel(), 1)), 0);
            ++outline.back();
            // A task is a summary when the one right after it lies deeper, so the last task never
            // is.
            writeTask(task, outline, next && next->OutlineLevel() > task.OutlineLevel(), leading[size_t(row)]);
        }
        m_out.endElement();
    }

    std::string outlineNumber(const std::vector<int64_t> &outline)
    {
        std::string text;
        for (const int64_t part : outline) {
            if (!text.empty())
                text += '.';
            // Appending copies the digits at once, which frees the number buffer for the next
            // part.
            text += integer(part);
        }
        return text;
    }

    // Optional values that are not set leave their element out altogether. The row's predecessors
    // come ready from writeTasks(), as the task itself knows only its successors.
    void writeTask(const MspTask &task, const std::vector<int64_t> &outline, bool summary,
                   const std::vector<Predecessor> &leading)
    {
        m_out.startElement(t.Task);
        m_out.asciiElement(t.UID, integer(task.UID()));
        m_out.asciiElement(t.ID, integer(task.ID()));
        m_out.textElement(t.Name, task.Name());
        m_out.asciiElement(t.Type, integer(task.Type));
        if (!task.WBS.isEmpty())
            m_out.textElement(t.WBS, task.WBS);
        m_out.asciiElement(t.OutlineNumber, outlineNumber(outline));
        m_out.asciiElement(t.OutlineLevel, integer(task.OutlineLevel()));
        m_out.asciiElement(t.Priority, integer(task.Priority));
        m_out.asciiElement(t.Start, date(task.Start));
        m_out.asciiElement(t.Finish, date(task.Finish));
        m_out.asciiElement(t.Duration, mspdiDurationText(task.Duration, m_text));
        // The unit the duration is shown in, the project's for every task. The length itself is
        // the text above and does not depend on it.
        m_out.asciiElement(t.DurationFormat, integer(m_project.DefaultDurationUnits()));
        m_out.asciiElement(t.Milestone, flag(task.Milestone));
        m_out.asciiElement(t.Summary, flag(summary));
        m_out.asciiElement(t.PercentComplete, integer(task.PercentComplete));
        if (task.ActualStart)
            m_out.asciiElement(t.ActualStart, date(*task.ActualStart));
        m_out.asciiElement(t.ConstraintType, integer(task.ConstraintType));
        if (task.ConstraintDate)
            m_out.asciiElement(t.ConstraintDate, date(*task.ConstraintDate));
        if (task.Deadline)
            m_out.asciiElement(t.Deadline, date(*task.Deadline));
        for (const Predecessor &predecessor : leading)
            writeLink(predecessor);
        if (!task.Text1.isEmpty()) {
            m_out.startElement(t.ExtendedAttribute);
            m_out.asciiElement(t.FieldID, text1FieldId);
            m_out.textElement(t.Value, task.Text1);
            m_out.endElement();
        }
        m_out.endElement();
    }

    void writeLink(const Predecessor &predecessor)
    {
        const MspLink &link = *predecessor.link;
        m_out.startElement(t.PredecessorLink);
        // The model's links go by task ID but the file's by UID, hence the way through the row to
        // the task it stands for.
        m_out.asciiElement(t.PredecessorUID, integer(m_project.Tasks().Item(predecessor.row + 1).UID()));
        // Needs no mapping, since MspLink::Type has the file's numbering.
        m_out.asciiElement(t.Type, integer(link.type));
        m_out.asciiElement(t.CrossProject, "0");
        m_out.asciiElement(t.LinkLag, decimal(std::round(link.linkLag(m_project))));
        m_out.asciiElement(t.LagFormat, integer(link.lagFormat));
        m_out.endElement();
    }

    const Tags t;
    XmlTextWriter &m_out;
    const MspProject &m_project;
    // Shared by integer(), decimal() and timeOfDay(); each call overwrites the text of the one
    // before.
    std::array<char, 32> m_number {};
    MspdiTextBuffer m_text {};
};

} // namespace

void writeMspdi(XmlTextWriter &out, const MspProject &project)
{
    MspdiWriter(out, project).write();
}

void writeMspdiFile(const QString &path, const MspProject &project)
{
    // The lambda holds the project by reference and is meant to run within this call. What
    // writeMspdi() raises, such as a date out of range, comes out through writeXmlFile().
    writeXmlFile(path, [&](XmlTextWriter &out) { writeMspdi(out, project); });
}

} // namespace varo
