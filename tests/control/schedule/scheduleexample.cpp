/*
 * Turns the lines of a text file into calls on a SchedulePlan and into gtest checks.
 * ExampleReader::run cuts each line into words and statement hands them to one handler per verb,
 * all sharing m_plan and m_calculated. The lookup tables map the names used in the file to CTask
 * members or kinds, so set and expectWork need no code per field. Handlers return false for a
 * statement they cannot carry out, which ends the reading, while a value that merely differs is
 * recorded and the reading goes on. Works must come before the links that name them, and
 * expectations after a calculation.
 */
#include "scheduleexample.h"

#include "base/dayserial.h"
#include "scheduleplan.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>

namespace varo {

namespace {

//! Set as stored; TES to TLF, drwES and drwEF are expected as the days they give (timeFields).
const std::map<QString, float CTask::*> &floatFields()
{
    // The six time fields are listed here as well because set() writes them as plain numbers
    // through this table. expectWork asks timeFields first, so for those six this table is not
    // used in comparisons.
    static const std::map<QString, float CTask::*> fields {
        {u"PlanTime"_qs, &CTask::PlanTime}, {u"TES"_qs, &CTask::TES},     {u"TEF"_qs, &CTask::TEF},
        {u"TLS"_qs, &CTask::TLS},           {u"TLF"_qs, &CTask::TLF},     {u"FF"_qs, &CTask::FF},
        {u"FT"_qs, &CTask::FT},             {u"percent1"_qs, &CTask::percent1}, {u"drwES"_qs, &CTask::drwES},
        {u"drwEF"_qs, &CTask::drwEF},       {u"drwFF"_qs, &CTask::drwFF},
    };
    return fields;
}

//! A start or finish of a work, in working days from the project start or in calendar days from its day.
struct TimeField
{
    float CTask::*member;
    // True sends the value through the calendar in shownDay; false takes it as calendar days
    // already.
    bool workingDays;
    // Picks which of the two days from getStartEnd is compared, and keeps finishes from being
    // moved past rest days.
    bool finish;
};

// A name listed here is expected as a date, so "TES=3" in an expect line is refused rather than
// compared as a number.
const std::map<QString, TimeField> &timeFields()
{
    static const std::map<QString, TimeField> fields {
        {u"TES"_qs, {&CTask::TES, true, false}},     {u"TEF"_qs, {&CTask::TEF, true, true}},
        {u"TLS"_qs, {&CTask::TLS, true, false}},     {u"TLF"_qs, {&CTask::TLF, true, true}},
        {u"drwES"_qs, {&CTask::drwES, false, false}}, {u"drwEF"_qs, {&CTask::drwEF, false, true}},
    };
    return fields;
}

// Used by set() alone: expectWork has no branch for these fields, so naming one in an expect line
// ends the reading with a failure.
const std::map<QString, int16_t CTask::*> &shortFields()
{
    static const std::map<QString, int16_t CTask::*> fields {{u"Flow"_qs, &CTask::Flow}, {u"forceType"_qs, &CTask::forceType}};
    return fields;
}

//! Dates in the file, day serials in the work.
const std::map<QString, double CTask::*> &dateFields()
{
    static const std::map<QString, double CTask::*> fields {{u"forceTime"_qs, &CTask::forceTime},
                                                            {u"forceTime1"_qs, &CTask::forceTime1}};
    return fields;
}

const std::map<QString, RelationText CTask::*> &textFields()
{
    static const std::map<QString, RelationText CTask::*> fields {{u"join"_qs, &CTask::join}, {u"join1"_qs, &CTask::join1}};
    return fields;
}

// Keys are the spellings the file uses after "kind="; any other spelling is refused.
const std::map<QString, 任务类型> &kinds()
{
    static const std::map<QString, 任务类型> names {{u"一般工作"_qs, 一般工作}, {u"里程碑"_qs, 里程碑}, {u"辅助工作"_qs, 辅助工作},
                                                 {u"工作计划"_qs, 工作计划}, {u"摘要工作"_qs, 摘要工作}};
    return names;
}

// Gives a copy of the entry, or nullopt for an unknown name. It uses find because the tables are
// const and a miss must not add an entry.
template<typename Value>
std::optional<Value> lookUp(const std::map<QString, Value> &table, const QString &name)
{
    const auto found = table.find(name);
    return found == table.end() ? std::nullopt : std::optional<Value>(found->second);
}

// The whole text has to be a number: "2.5" gives 2.5, while "2d" and an empty text give nullopt.
std::optional<float> number(const QString &text)
{
    bool ok = false;
    const float value = text.toFloat(&ok);
    return ok ? std::optional<float>(value) : std::nullopt;
}

//! A day ("2024-01-15") or a day and time ("2024-01-12T12:00") as a day serial.
std::optional<double> date(const QString &text)
{
    // The letter T alone decides which form is read, so a malformed text of either form ends as
    // nullopt instead of being tried as the other.
    if (text.contains(u'T')) {
        const QDateTime moment = QDateTime::fromString(text, Qt::ISODate);
        return moment.isValid() ? std::optional<double>(vb::toSerial(moment)) : std::nullopt;
    }
    const QDate day = QDate::fromString(text, Qt::ISODate);
    return day.isValid() ? std::optional<double>(vb::toSerial(day)) : std::nullopt;
}

std::string dateText(double serial)
{
    // A whole serial prints as a bare day; one with a fraction prints with its time down to
    // milliseconds, so a small deviation stays visible in the failure message.
    const QString text = serial == std::floor(serial) ? vb::serialToDate(serial).toString(Qt::ISODate)
                                                      : vb::serialToDateTime(serial).toString(Qt::ISODateWithMs);
    return text.toStdString();
}

//! One example file read statement by statement onto its plan.
class ExampleReader
{
public:
    explicit ExampleReader(const QString &path) : m_path(path) {}

    // Stops at the first statement that returns false, since later lines would work on a
    // half-built plan. A file read to its end without a calc statement fails too, so an example
    // cannot pass by checking nothing.
    void run()
    {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            ADD_FAILURE() << "cannot read " << m_path.toStdString();
            return;
        }
        QTextStream in(&file);
        for (int line = 1; !in.atEnd(); ++line) {
            // Everything from the first # on is dropped, so "rest 0 6 # weekend" is read as "rest
            // 0 6" and no value can contain that character.
            const QString text = in.readLine().section(u'#', 0, 0).trimmed();
            // Set before the statement runs because fail() and the expectations put it in their
            // messages. Blank and comment lines are counted too, which keeps the number equal to
            // the line in the file.
            m_where = m_path + u':' + QString::number(line);
            // Runs of spaces count as one separator. The text is trimmed and not empty here, so
            // statement() can rely on words[0].
            if (!text.isEmpty() && !statement(text.split(u' ', Qt::SkipEmptyParts)))
                return;
        }
        if (!m_calculated)
            ADD_FAILURE() << m_path.toStdString() << ": no calc statement";
    }

private:
    // Returns false so that a handler can report and give up in one return statement.
    bool fail(const QString &why) const
    {
        ADD_FAILURE() << m_where.toStdString() << ": " << why.toStdString();
        return false;
    }

    bool statement(const QStringList &words)
    {
        const QString &verb = words[0];
        if (verb == u"rest")
            return rest(words.mid(1));
        if (verb == u"restday")
            return restDay(words.mid(1));
        if (verb == u"work")
            return work(words.mid(1));
        if (verb == u"link")
            return link(words.mid(1));
        if (verb == u"calc")
            return calc(words.mid(1));
        if (verb == u"expect")
            return expect(words.mid(1));
        return fail(u"unknown statement "_qs + verb);
    }

    // Has to come before calc: the calculation and shownDay use the same calendar object, and a
    // change between them would turn the results into other days.
    bool rest(const QStringList &flags)
    {
        for (const QString &flag : flags)
            m_plan.calendar->SetWeeklyRest(int16_t(flag.toShort()), true);
        return true;
    }

    bool restDay(const QStringList &words)
    {
        // value(0) gives an empty string when the word is missing, which date() refuses, so no
        // separate size check is needed.
        const std::optional<double> day = date(words.value(0));
        if (!day)
            return fail(u"a rest day needs its date"_qs);
        m_plan.calendar->AddRestDay(*day);
        return true;
    }

    // Takes its words by value because it removes the "under" pair. "21 2 under 20 Flow=10"
    // becomes "21 2 Flow=10", so the assignments start at index 2 with or without a parent.
    bool work(QStringList words)
    {
        const std::optional<float> days = words.size() >= 2 ? number(words[1]) : std::nullopt;
        if (!days)
            return fail(u"a work needs an id and its days"_qs);
        // Stays 0, the top level, when no "under" follows the days.
        int32_t parent = 0;
        if (words.size() >= 4 && words[2] == u"under") {
            parent = words[3].toInt();
            words.remove(2, 2);
        }
        // The plan picks the kind from the duration here; a later "kind=" among the assignments
        // replaces it.
        CTask &task = m_plan.work(words[0].toInt(), *days, parent);
        // The value is everything after the first equals sign, so it may hold further ones. It
        // cannot hold a space, because the line was split there.
        for (const QString &assignment : words.mid(2))
            if (!set(task, assignment.section(u'=', 0, 0), assignment.section(u'=', 1)))
                return false;
        return true;
    }

    // Tries the tables in turn, and a branch is taken only if the value can be read in that
    // field's form. A known name with an unreadable value therefore falls through to the failure
    // at the end. Relation texts are taken as they stand and change this work's side only, unlike
    // a link statement.
    bool set(CTask &task, const QString &name, const QString &value)
    {
        if (const auto field = lookUp(floatFields(), name); field && number(value))
            task.*(*field) = *number(value);
        else if (const auto shortField = lookUp(shortFields(), name); shortField && number(value))
            task.*(*shortField) = int16_t(value.toShort());
        else if (const auto dateField = lookUp(dateFields(), name); dateField && date(value))
            task.*(*dateField) = *date(value);
        else if (const auto textField = lookUp(textFields(), name))
            task.*(*textField) = value;
        else if (const auto kind = lookUp(kinds(), value); kind && name == u"kind")
            task.kind = *kind;
        else
            return fail(u"cannot set "_qs + name + u" to " + value);
        return true;
    }

    bool link(const QStringList &words)
    {
        if (words.size() < 2)
            return fail(u"a link needs two works"_qs);
        // The type defaults to FS and the lag to 0. A lag is the fourth word, so it needs the type
        // written before it: "10 20 FS 2".
        const QString type = words.size() > 2 ? words[2] : u"FS"_qs;
        const std::optional<float> lag = words.size() > 3 ? number(words[3]) : std::optional<float>(0);
        if (!lag)
            return fail(u"bad lag"_qs);
        // Both works must already be in the plan, otherwise SchedulePlan::at throws.
        m_plan.link(words[0].toInt(), words[1].toInt(), type, *lag);
        return true;
    }

    bool calc(const QStringList &words)
    {
        const QString kind = words.value(0);
        if (kind != u"network" && kind != u"keypath")
            return fail(u"calc network or calc keypath"_qs);
        m_calculated = true;
        // The calculation gets the plan's own shared objects, so its results appear in the works
        // that the expect statements read afterwards.
        ScheduleCalc calculation = m_plan.calc();
        if (!(kind == u"network" ? calculation.CalcNetworkTimes(false) : calculation.CalcKeyPath(false)))
            return fail(u"the calculation refused the plan"_qs);
        return true;
    }

    // Reads the plan as the latest calc left it. The assignments of one line are all compared even
    // if an early one differs; only a name or value that cannot be compared ends the loop.
    bool expect(const QStringList &words)
    {
        if (!m_calculated || words.size() < 2)
            return fail(u"an expectation follows the calculation and names a value"_qs);
        for (const QString &assignment : words.mid(1)) {
            const QString name = assignment.section(u'=', 0, 0);
            const QString value = assignment.section(u'=', 1);
            const bool known = words[0] == u"project" ? expectProject(name, value)
                                                      : expectWork(m_plan.at(words[0].toInt()), name, value);
            if (!known)
                return fail(u"cannot compare "_qs + name + u" with " + value);
        }
        return true;
    }

    bool expectWork(const CTask &task, const QString &name, const QString &value) const
    {
        const std::string where = m_where.toStdString() + ' ' + std::to_string(task.Id) + ' ' + name.toStdString();
        // Must come before the floatFields lookup, which also knows these names and would compare
        // the raw number of days.
        if (const auto time = lookUp(timeFields(), name))
            return expectDay(task, *time, value, where);
        // Both sides are floats and the comparison is exact, with no tolerance.
        if (const auto field = lookUp(floatFields(), name); field && number(value))
            EXPECT_EQ(task.*(*field), *number(value)) << where;
        else if (const auto textField = lookUp(textFields(), name))
            EXPECT_EQ(QString(task.*(*textField)), value) << where;
        else if (const auto kind = lookUp(kinds(), value); kind && name == u"kind")
            EXPECT_EQ(task.kind, *kind) << where;
        else
            return false;
        return true;
    }

    // Returns false only for an unreadable date. A wrong day is recorded as a failure and still
    // returns true, so the remaining checks run.
    bool expectDay(const CTask &task, const TimeField &time, const QString &value, const std::string &where) const
    {
        const std::optional<double> day = date(value);
        if (!day)
            return false;
        const double shown = shownDay(task, time);
        // Compared exactly: a date without a time means the very start of that day, so a time
        // within the day is a mismatch.
        if (shown != *day)
            ADD_FAILURE() << where << " is " << dateText(shown) << ", not " << value.toStdString();
        return true;
    }

    /*!
     * The day a planner reads for one of \a task's times, as the control shows
     * it once the drawing times follow a calculation: a time in working days
     * becomes calendar days from the project's start day through the plan's
     * calendar as the drawing times count them (the start of a work with a
     * duration after the rest days that follow it, a finish at the end of its
     * last working day); calendar days become the day shown as getStartEnd
     * gives it (a finish on its last day, a milestone on the day it ends).
     */
    double shownDay(const CTask &task, const TimeField &time) const
    {
        const double startDate = m_plan.project->StartDate;
        const float value = task.*time.member;
        // With weekends resting and a start on Monday 8 January, 5 working days as a start give 7
        // calendar days, Monday the 15th. As a finish they give 5, which is shown as Friday the
        // 12th.
        const bool afterRestDays = !time.finish && task.PlanTime > 0;
        // A scratch work takes the converted time, so the plan's own work keeps its calculated
        // values.
        CTask shown;
        shown.PlanTime = task.PlanTime;
        // floor drops any time of day from the project start, so the working days are counted from
        // the beginning of that day.
        shown.drwES = time.workingDays ? m_plan.calendar->GetDays(std::floor(startDate), value, afterRestDays) : value;
        // One value goes into both ends, as only the matching one is returned. Late times pass
        // through these early fields as well, which is why EarlyDate is asked for below.
        shown.drwEF = shown.drwES;
        double start = 0;
        double finish = 0;
        shown.getStartEnd(EarlyDate, startDate, start, finish);
        return time.finish ? finish : start;
    }

    // A name outside these four, or a value not in the form its field needs, returns false and so
    // ends the reading.
    bool expectProject(const QString &name, const QString &value) const
    {
        const CProject &project = *m_plan.project;
        const std::string where = m_where.toStdString() + " project " + name.toStdString();
        if (name == u"pjtime" && number(value))
            EXPECT_EQ(project.pjtime, *number(value)) << where;
        else if (name == u"restTime" && number(value))
            EXPECT_EQ(project.restTime, *number(value)) << where;
        else if (name == u"endDate" && date(value))
            EXPECT_EQ(project.endDate, *date(value)) << where;
        else if (name == u"keyChange" && (value == u"true" || value == u"false"))
            EXPECT_EQ(project.keyChange, value == u"true") << where;
        else
            return false;
        return true;
    }

    const QString m_path;
    QString m_where;
    SchedulePlan m_plan;
    // Set by calc() and never reset; it admits expectations and satisfies the check at the end of
    // run().
    bool m_calculated = false;
};

} // namespace

void RunScheduleExample(const QString &path)
{
    // A new reader for each call gives each file its own empty plan.
    ExampleReader(path).run();
}

} // namespace varo
