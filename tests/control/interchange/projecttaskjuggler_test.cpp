#include "filedays.h"
#include "planreplacement.h"

#include "interchange/projectimport.h"
#include "interchange/projectimportprogress.h"

#include "base/dayserial.h"
#include "msproject/mspdireader.h"
#include "msproject/mspproject.h"
#include "qstringprinter.h"

#include <QDateTime>
#include <QFile>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <cmath>

namespace varo {

namespace {

QString fixture(const QString &name)
{
    return QStringLiteral(VARO_INTERCHANGE_DATA "/") + name;
}

QString dayText(double serial)
{
    return vb::serialToDate(serial).toString(Qt::ISODate);
}

//! One line of TaskJuggler's own schedule: a task's name and its start and end moments.
struct ScheduleLine
{
    QString name;
    double start;
    double end;
};

QList<ScheduleLine> scheduleOf(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
    const auto moment = [](QString text) {
        text.remove(u'"');
        QDateTime at = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm"));
        at.setTimeZone(QTimeZone::utc());
        EXPECT_TRUE(at.isValid()) << text.toStdString();
        return vb::toSerial(at);
    };
    QList<ScheduleLine> lines;
    const QStringList rows = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &row : rows.mid(1)) {
        const QStringList cells = row.split(u';');
        if (cells.size() == 3)
            lines.append({QString(cells[0]).remove(u'"').trimmed(), moment(cells[1]), moment(cells[2])});
    }
    return lines;
}

class TaskJugglerSchedule : public testing::TestWithParam<const char *>
{
};

} // namespace

// Files TaskJuggler 3 wrote from the .tjp sources beside them: every work
// starts and finishes on the days of TaskJuggler's own schedule (its CSV
// report), started works, summaries and milestones among them.
TEST_P(TaskJugglerSchedule, EveryWorkOnTaskJugglersDays)
{
    const QString name = QString::fromLatin1(GetParam());
    MspProject file;
    ReadMspdiFile(fixture(name + QStringLiteral(".xml")), file);
    const FileDays days(file);

    PlanControl plan;
    ProjectImportProgress quiet;
    ImportProjectFile(plan.state, fixture(name + QStringLiteral(".xml")), false, quiet);
    QHash<QString, CTaskPtr> works;
    for (const CTaskPtr &w : *plan.state.Tasks)
        works.insert(w->Name, w);

    const QList<ScheduleLine> schedule = scheduleOf(fixture(name + QStringLiteral("-schedule.csv")));
    ASSERT_EQ(schedule.size(), works.size());
    for (const ScheduleLine &line : schedule) {
        const CTaskPtr w = works.value(line.name);
        ASSERT_TRUE(w) << line.name.toStdString();
        double start = 0;
        double finish = 0;
        w->getStartEnd(PlanDate, plan.state.Project->StartDate, start, finish);
        // A milestone is at the end of the working day it follows.
        const bool milestone = line.start == line.end;
        EXPECT_EQ(dayText(std::floor(start)), dayText(milestone ? days.finish(line.start) : days.start(line.start)))
            << line.name.toStdString();
        EXPECT_EQ(dayText(std::floor(finish)), dayText(days.finish(line.end))) << line.name.toStdString();
        EXPECT_EQ(w->kind == 里程碑, milestone) << line.name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, TaskJugglerSchedule, testing::Values("tj-started", "tj-links", "tj-sixdays"));

// TaskJuggler names calendar 1 for its project and writes it as 0: the
// file's standard calendar is taken, its six-day week with it, and the
// import says so.
TEST(TaskJugglerCalendar, AMissingCalendarFallsBackToTheFilesOwnAndIsTold)
{
    PlanControl plan;
    ProjectImportProgress quiet;
    const QString warning = ImportProjectFile(plan.state, fixture(QStringLiteral("tj-sixdays.xml")), false, quiet);
    EXPECT_EQ(warning, QStringLiteral("项目的日历1在文件中没有，按文件的标准日历读入。"));
    for (int16_t i = 0; i < 14; ++i)
        EXPECT_EQ(plan.state.Calendar->GetWeeklyRest(i), i % 7 == 0) << i;
}

} // namespace varo
