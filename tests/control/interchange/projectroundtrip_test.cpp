#include "filedays.h"
#include "plannerschedule.h"
#include "planreplacement.h"

#include "interchange/projectexport.h"
#include "interchange/projectexportview.h"
#include "interchange/projectimport.h"
#include "interchange/projectimportprogress.h"

#include "base/vbnumbers.h"
#include "qstringprinter.h"
#include "scriptedprompt.h"
#include "store/planfiles.h"
#include "testprogram.h"
#include "toolcommand.h"

#include "base/dayserial.h"
#include "msproject/mspdireader.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <algorithm>

namespace varo {

namespace {

//! A relation list's entries, each as id, type and lag ("12FS0"), sorted: "12" and "12FS0" are one relation.
QStringList relations(const QString &list)
{
    QStringList entries;
    for (const QString &entry : list.split(u';', Qt::SkipEmptyParts)) {
        qsizetype digits = 0;
        while (digits < entry.size() && entry[digits].isDigit())
            ++digits;
        const QString type = digits == entry.size() ? QStringLiteral("FS") : entry.mid(digits, 2);
        const float lag = digits == entry.size() ? 0.0f : float(vb::Val(QStringView(entry).mid(digits + 2)));
        entries << entry.left(digits) + type + vb::singleText(lag);
    }
    entries.sort();
    return entries;
}

//! What of a work goes through a Microsoft Project file and back; \a original is the work exported.
QString carried(const CTask &w, const CTask &original)
{
    const CTaskPtr parent = w.Parent();
    // Power 1 to 4 has a priority of its own; every other power comes back as 5.
    const int power = w.power >= 1 && w.power <= 4 ? w.power : 5;
    // A master plan leaves as a start constraint on its drawn start.
    const bool constrained = original.kind != 工作计划;
    return QStringList {QString::number(w.Id),
                        w.Name,
                        QString::number(w.BLevel),
                        parent ? QString::number(parent->Id) : QString(),
                        vb::singleText(w.PlanTime),
                        constrained ? QString::number(w.forceType) : QString(),
                        constrained && w.forceType ? QString::number(std::floor(w.forceTime), 'f', 0) : QString(),
                        QString::number(power),
                        QString::number(std::round(w.percent1)),
                        w.factS ? QString::number(std::floor(w.factS), 'f', 0) : QString(),
                        relations(w.join).join(u' '),
                        relations(w.join1).join(u' ')}
        .join(u'|');
}

//! carried() of every work of \a works that \a exported holds.
QStringList carriedWorks(const CTasks &works, const CTasks &exported)
{
    QStringList lines;
    for (const CTaskPtr &w : works)
        if (const CTaskPtr original = exported.Item(QString::number(w->Id)); original && original->Flow != 99)
            lines << carried(*w, *original);
    lines.sort();
    return lines;
}

} // namespace

// The sample plan written as a Microsoft Project file and read back in place
// of another plan: works, outline, durations, relations with type and lag,
// constraints, priorities, progress and rest days come back.
TEST(ProjectRoundTrip, TheSamplePlanComesBack)
{
    PlanControl written;
    QString sample = QStringLiteral(VARO_SAMPLE_PLAN);
    ASSERT_TRUE(OpenFile(written.state, sample));
    const QString target = QDir(written.dir.path()).filePath(QStringLiteral("sample"));
    {
        ScriptedPrompt prompt;
        ProjectExportView quiet;
        ProjectExport exporter(*written.state.Project, *written.state.Calendar, *written.state.Tasks, quiet);
        EXPECT_EQ(exporter.run(target), ProjectExport::Outcome::Done) << prompt.texts().join(u'\n').toStdString();
        prompt.texts();
    }

    PlanControl read;
    ProjectImportProgress quiet;
    ImportProjectFile(read.state, ProjectExport::targetPath(target), false, quiet);

    const QStringList expected = carriedWorks(*written.state.Tasks, *written.state.Tasks);
    const QStringList got = carriedWorks(*read.state.Tasks, *written.state.Tasks);
    EXPECT_GT(got.size(), 200);
    EXPECT_EQ(got.size(), expected.size());
    for (qsizetype i = 0; i < std::min(expected.size(), got.size()); ++i)
        ASSERT_EQ(got[i].toStdString(), expected[i].toStdString());
    for (const CTaskPtr &w : *read.state.Tasks)
        EXPECT_EQ(w->WBS.count(u'.') + 1, w->BLevel) << w->WBS.toStdString();

    const CProject &project = *written.state.Project;
    for (double d = project.StartDate; d < project.StartDate + project.restTime; ++d)
        ASSERT_EQ(read.state.Calendar->IsRest(d), written.state.Calendar->IsRest(d)) << d;
    for (int16_t i = 0; i < 14; ++i)
        EXPECT_EQ(read.state.Calendar->GetWeeklyRest(i), written.state.Calendar->GetWeeklyRest(i)) << i;
}

namespace {

//! The sample plan, exported into a folder of its own.
struct ExportedSample
{
    ExportedSample()
    {
        QString path = QStringLiteral(VARO_SAMPLE_PLAN);
        EXPECT_TRUE(OpenFile(plan.state, path));
        ScriptedPrompt prompt;
        ProjectExportView quiet;
        ProjectExport exporter(*plan.state.Project, *plan.state.Calendar, *plan.state.Tasks, quiet);
        EXPECT_EQ(exporter.run(target()), ProjectExport::Outcome::Done);
        prompt.texts();
        for (const MspTask &task : exporter.project().Tasks())
            workIds.insert(QString::number(task.ID()), task.Text1);
    }

    QString target() const { return QDir(plan.dir.path()).filePath(QStringLiteral("sample")); }
    QString file() const { return ProjectExport::targetPath(target()); }

    PlanControl plan;
    //! The id of each task's work, by the task's number.
    QHash<QString, QString> workIds;
};

CTaskPtr workNamed(const CTasks &works, const QString &name)
{
    for (const CTaskPtr &w : works)
        if (w->Name == name)
            return w;
    return nullptr;
}

} // namespace

// The sample's lifts are booked for a fixed window: read back, the work is
// that window again and keeps its float; the name keeps one mark.
TEST(ProjectRoundTrip, AFixedWindowKeepsItsWindowAndFloat)
{
    ExportedSample sample;
    PlanControl read;
    ProjectImportProgress quiet;
    (void)ImportProjectFile(read.state, sample.file(), false, quiet);
    const CTaskPtr before = workNamed(*sample.plan.state.Tasks, QStringLiteral("电梯安装"));
    const CTaskPtr after = workNamed(*read.state.Tasks, QStringLiteral("电梯安装"));
    ASSERT_TRUE(before && after);
    EXPECT_EQ(before->FT, 34.0f);
    EXPECT_EQ(after->kind, 工作计划);
    EXPECT_EQ(after->forceTime1, before->forceTime1);
    EXPECT_EQ(after->forceTime, before->forceTime);
    EXPECT_EQ(after->FT, before->FT);

    ScriptedPrompt prompt;
    ProjectExportView view;
    ProjectExport again(*read.state.Project, *read.state.Calendar, *read.state.Tasks, view);
    EXPECT_EQ(again.run(QDir(read.dir.path()).filePath(QStringLiteral("again"))), ProjectExport::Outcome::Done);
    EXPECT_EQ(read.state.Project->Name, sample.plan.state.Project->Name + QStringLiteral("----VARO系统"));
    EXPECT_EQ(again.project().name, read.state.Project->Name);
}

namespace {

//! One task as GNOME Planner's MS Project import makes it.
struct PlannerTask
{
    QString id;
    QString name;
    int depth = 0;
    qint64 duration = 0;
    bool milestone = false;
    QString constraint;
    //! Predecessors as task id, type and lag in seconds.
    QStringList predecessors;
};

const QString plannerSheet = QStringLiteral("/usr/share/planner/stylesheets/msp2planner.xsl");

QList<PlannerTask> plannerTasks(const QByteArray &document)
{
    QList<PlannerTask> tasks;
    QList<qsizetype> open;
    QXmlStreamReader in(document);
    while (!in.atEnd()) {
        in.readNext();
        if (in.isEndElement() && in.name() == u"task")
            open.removeLast();
        if (!in.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = in.attributes();
        const auto a = [&attributes](const char *name) { return attributes.value(QLatin1StringView(name)); };
        if (in.name() == u"task") {
            tasks.append({a("id").toString(), a("name").toString(), int(open.size()), a("duration").toLongLong(),
                          a("type") == u"milestone", {}, {}});
            open.append(tasks.size() - 1);
        } else if (in.name() == u"constraint") {
            tasks[open.last()].constraint = a("type") + u'@' + a("time");
        } else if (in.name() == u"predecessor") {
            tasks[open.last()].predecessors << a("predecessor-id") + a("type") + a("lag");
        }
    }
    EXPECT_FALSE(in.hasError()) << in.errorString().toStdString();
    return tasks;
}

} // namespace

// The sample plan exported and read by GNOME Planner's MS Project import:
// names, outline, durations, relations with their lags and the fixed
// window come over, and Planner's own calculation (given the plan's week
// and rest days, which its import leaves out) finishes every ordinary work
// on our day from the start and duration the file gives it.
TEST(ProjectRoundTrip, GnomePlannerReadsAndSchedulesTheSamplePlanAsWeDo)
{
    if (!QFile::exists(plannerSheet) || QStandardPaths::findExecutable(QStringLiteral("xsltproc")).isEmpty())
        GTEST_SKIP() << "GNOME Planner's MS Project stylesheet or xsltproc is not installed";
    ExportedSample sample;
    TestProgram xsltproc(toolCommand(QStringLiteral("xsltproc"), {plannerSheet, sample.file()}));
    ASSERT_TRUE(xsltproc.finish()) << xsltproc.errors();
    QByteArray document = QByteArray::fromStdString(xsltproc.output());
    const QList<PlannerTask> tasks = plannerTasks(document);

    MspProject exported;
    ReadMspdiFile(sample.file(), exported);
    const CTasks &works = *sample.plan.state.Tasks;
    ASSERT_EQ(tasks.size(), exported.Tasks().Count());
    // Planner numbers tasks as the file does.
    QHash<QString, CTaskPtr> workOf;
    for (auto it = sample.workIds.cbegin(); it != sample.workIds.cend(); ++it)
        workOf.insert(it.key(), works.Item(it.value()));
    constexpr qint64 secondsPerDay = 8 * 3600;
    for (const PlannerTask &task : tasks) {
        const CTaskPtr w = workOf.value(task.id);
        ASSERT_TRUE(w) << task.id.toStdString();
        EXPECT_EQ(task.name, w->Name);
        EXPECT_EQ(task.depth, w->BLevel - 1) << w->Name.toStdString();
        EXPECT_EQ(task.milestone, w->PlanTime == 0) << w->Name.toStdString();
        if (w->childNum == 0) {
            EXPECT_EQ(task.duration, qint64(std::llround(double(w->PlanTime) * secondsPerDay))) << w->Name.toStdString();
        }
        QStringList expected;
        for (const QString &entry : relations(w->join)) {
            const qsizetype digits = entry.indexOf(QRegularExpression(QStringLiteral("[A-Z]")));
            expected << entry.left(digits) + entry.mid(digits, 2)
                            + QString::number(std::llround(vb::Val(QStringView(entry).mid(digits + 2)) * secondsPerDay));
        }
        QStringList got;
        for (const QString &predecessor : task.predecessors) {
            const qsizetype digits = predecessor.indexOf(QRegularExpression(QStringLiteral("[A-Z]")));
            got << QString::number(workOf.value(predecessor.left(digits))->Id) + predecessor.mid(digits);
        }
        expected.sort();
        got.sort();
        EXPECT_EQ(got, expected) << w->Name.toStdString();
        if (w->kind == 工作计划) {
            EXPECT_EQ(task.constraint, u"start-no-earlier-than@"
                                           + vb::serialToDate(w->forceTime1).toString(QStringLiteral("yyyyMMdd"))
                                           + u"T080000Z")
                << w->Name.toStdString();
        }
    }

    // Planner's import writes a Monday-to-Friday week of its own: the plan's week and days are given to it.
    QString days;
    for (const MspException &run : exported.Calendar().exceptions())
        for (double d = run.first; d <= run.last; ++d)
            days += QStringLiteral("<day date=\"%1\" type=\"day-type\" id=\"%2\"/>")
                        .arg(vb::serialToDate(d).toString(QStringLiteral("yyyyMMdd")))
                        .arg(run.working ? 0 : 1);
    ASSERT_TRUE(document.contains("<days/>"));
    document.replace("<days/>", (QStringLiteral("<days>") + days + QStringLiteral("</days>")).toUtf8());
    QString week = QStringLiteral("<default-week");
    const char *const weekDays[] = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};
    for (int day = 1; day <= MspCalendar::WeekDaysCount; ++day)
        week += QStringLiteral(" %1=\"%2\"").arg(QLatin1StringView(weekDays[day - 1])).arg(exported.Calendar().weekDayWorking(day) ? 0 : 1);
    const QRegularExpression plannerWeek(QStringLiteral("<default-week[^>]*/>"));
    ASSERT_TRUE(QString::fromUtf8(document).contains(plannerWeek));
    document = QString::fromUtf8(document).replace(plannerWeek, week + QStringLiteral("/>")).toUtf8();
    // Planner takes a lag as elapsed time and passes over some finish-finish links, so its calculation is
    // asked what it makes of each task's start, duration and calendar: every task is held at its start.
    // Tasks are named by their number, as names repeat.
    QString pinned = QString::fromUtf8(document);
    pinned.remove(QRegularExpression(QStringLiteral("<predecessors>.*?</predecessors>|<predecessors/>|<constraint [^>]*/>"),
                                     QRegularExpression::DotMatchesEverythingOption));
    pinned.replace(QRegularExpression(QStringLiteral("<task id=\"(\\d+)\" name=\"[^\"]*\"([^>]*) start=\"([^\"]*)\"([^>]*[^/])>")),
                   QStringLiteral("<task id=\"\\1\" name=\"\\1\"\\2 start=\"\\3\"\\4><constraint type=\"must-start-on\" time=\"\\3\"/>"));
    document = pinned.toUtf8();
    const std::optional<QHash<QString, double>> finishes = plannerFinishes(document);
    if (!finishes)
        GTEST_SKIP() << "GNOME Planner's library is not installed or does not load the document";
    const FileDays onDays(exported);
    QStringList differing;
    int compared = 0;
    for (auto it = workOf.cbegin(); it != workOf.cend(); ++it) {
        const CTask &w = *it.value();
        if (w.kind != 一般工作 || w.childNum > 0)
            continue;
        ++compared;
        double start = 0;
        double finish = 0;
        w.getStartEnd(PlanDate, sample.plan.state.Project->StartDate, start, finish);
        const double planner = onDays.finish(finishes->value(it.key()));
        if (planner != std::floor(finish))
            differing << w.Name + u' ' + vb::serialToDate(finish).toString(Qt::ISODate) + u' '
                             + vb::serialToDate(planner).toString(Qt::ISODate);
    }
    EXPECT_GT(compared, 150);
    EXPECT_TRUE(differing.isEmpty()) << differing.join(u'\n').toStdString();
}

} // namespace varo

namespace varo {

namespace {

//! A plan on the last days of the date range, as an XML plan document or a Microsoft Project file gives it.
struct LastDaysCase
{
    const char *name;
    bool project; // a Microsoft Project file, else an XML plan document
    QString text;
};

void PrintTo(const LastDaysCase &c, std::ostream *out)
{
    *out << c.name;
}

//! Each work's plan dates as shown, a line per work.
QStringList shownDates(const ControlState &state)
{
    QStringList lines;
    for (const CTaskPtr &w : *state.Tasks) {
        double first = 0;
        double last = 0;
        w->getStartEnd(PlanDate, state.Project->StartDate, first, last);
        lines << QStringLiteral("%1 %2 %3").arg(w->Name, vb::serialToDate(first).toString(Qt::ISODate),
                                                  vb::serialToDate(last).toString(Qt::ISODate));
    }
    return lines;
}

class LastDays : public testing::TestWithParam<LastDaysCase>
{
};

} // namespace

// A plan on the last days of the date range is taken, and goes out every way and comes back: saved and opened
// again, written as an XML plan document and read, and written as a Microsoft Project file.
TEST_P(LastDays, APlanTakenGoesOutEveryWayAndComesBack)
{
    const LastDaysCase &c = GetParam();
    PlanControl taken;
    ScriptedPrompt prompt;
    if (c.project) {
        const QString path = QDir(taken.dir.path()).filePath(QStringLiteral("in.xml"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.text.toUtf8());
        file.close();
        ProjectImportProgress quiet;
        ASSERT_NO_THROW(ImportProjectFile(taken.state, path, false, quiet));
    } else {
        ASSERT_NO_THROW(taken.replace(c.text));
    }
    const QStringList shown = shownDates(taken.state);
    ASSERT_FALSE(shown.isEmpty());

    const QString saved = QDir(taken.dir.path()).filePath(QStringLiteral("plan.npl"));
    ASSERT_TRUE(SavePlanFile(taken.state, saved));
    PlanControl opened;
    QString path = saved;
    ASSERT_TRUE(OpenFile(opened.state, path)) << prompt.texts().join(u'\n').toStdString();
    EXPECT_EQ(shownDates(opened.state), shown);

    QString document;
    ASSERT_NO_THROW(document = taken.document());
    PlanControl read;
    ASSERT_NO_THROW(read.replace(document));
    EXPECT_EQ(shownDates(read.state), shown);

    ProjectExportView quiet;
    ProjectExport exporter(*taken.state.Project, *taken.state.Calendar, *taken.state.Tasks, quiet);
    EXPECT_EQ(exporter.run(QDir(taken.dir.path()).filePath(QStringLiteral("out"))), ProjectExport::Outcome::Done);
    // The save's own word, and no other.
    EXPECT_EQ(prompt.texts(), QStringList {QStringLiteral("保存完毕！")});
}

INSTANTIATE_TEST_SUITE_P(
    Plans, LastDays,
    testing::Values(
        LastDaysCase {"AWorkOnTheLastDay", false,
                      u"<root name=\"p\" startdate=\"9999-12-31\"><tasks><task><id>10</id><wbs>001</wbs>"
                      "<plantime>1</plantime></task></tasks></root>"_qs},
        LastDaysCase {"AMilestoneBeforeTheLastDayResting", false,
                      u"<root name=\"p\" startdate=\"9999-12-30\"><restdays><restday>9999-12-31</restday></restdays>"
                      "<tasks><task><id>10</id><wbs>001</wbs><plantime>1</plantime><join1>20;</join1></task>"
                      "<task><id>20</id><wbs>002</wbs><kind>2</kind><plantime>0</plantime><join>10;</join></task>"
                      "</tasks></root>"_qs},
        LastDaysCase {"AProjectTaskOnTheLastDay", true,
                      u"<?xml version=\"1.0\"?><Project xmlns=\"http://schemas.microsoft.com/project\">"
                      "<Title>Last</Title><StartDate>9999-12-31T08:00:00</StartDate>"
                      "<FinishDate>9999-12-31T17:00:00</FinishDate><Tasks><Task><UID>1</UID><ID>1</ID><Name>T1</Name>"
                      "<OutlineLevel>1</OutlineLevel><Start>9999-12-31T08:00:00</Start>"
                      "<Finish>9999-12-31T17:00:00</Finish><Duration>PT8H0M0S</Duration></Task></Tasks></Project>"_qs}),
    [](const testing::TestParamInfo<LastDaysCase> &info) { return std::string(info.param.name); });

} // namespace varo
