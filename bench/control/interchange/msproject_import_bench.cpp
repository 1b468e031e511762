// A Microsoft Project XML file of 1,000 to 100,000 tasks (a summary over
// every ten, finish-start chains, start-start links with lags in hours, a
// calendar resting at weekends with holidays) read into the project layer,
// and imported in place of a control's plan: read, made into works,
// calculated and saved into the works table. Then calendars of repeating
// exceptions over long spans: read over projects of 25 and 200 years, and
// hostile ones over the years 1 to 9999, refused.
#include "interchange/projectimport.h"
#include "interchange/projectimportprogress.h"
#include "msproject/mspdireader.h"
#include "msproject/mspproject.h"
#include "xml/xmlelementstream.h"

#include "base/dayserial.h"
#include "base/vberror.h"
#include "state/controlstate.h"
#include "store/workingdatabase.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace varo {

namespace {

QString dateText(const QDate &day)
{
    return day.toString(Qt::ISODate) + QStringLiteral("T08:00:00");
}

//! A file of \a tasks tasks of which every tenth is the summary of the nine after it, written at \a path.
void writeProjectFile(const QString &path, int tasks)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return;
    const QDate start(2024, 3, 4);
    QString text = QStringLiteral("<?xml version=\"1.0\"?><Project xmlns=\"http://schemas.microsoft.com/project\">"
                                  "<Title>Bench</Title><StartDate>%1</StartDate><FinishDate>%2</FinishDate>"
                                  "<CalendarUID>1</CalendarUID><Calendars><Calendar><UID>1</UID><WeekDays>"
                                  "<WeekDay><DayType>1</DayType><DayWorking>0</DayWorking></WeekDay>"
                                  "<WeekDay><DayType>7</DayType><DayWorking>0</DayWorking></WeekDay>")
                       .arg(dateText(start), dateText(start.addYears(3)));
    for (int year = 2024; year <= 2027; ++year)
        for (const int month : {1, 5, 10})
            text += QStringLiteral("<WeekDay><DayType>0</DayType><DayWorking>0</DayWorking><TimePeriod>"
                                   "<FromDate>%1T00:00:00</FromDate><ToDate>%2T23:59:00</ToDate></TimePeriod></WeekDay>")
                        .arg(QDate(year, month, 1).toString(Qt::ISODate), QDate(year, month, 3).toString(Qt::ISODate));
    text += QStringLiteral("</WeekDays></Calendar></Calendars><Tasks>");
    out.write(text.toUtf8());
    for (int uid = 1; uid <= tasks; ++uid) {
        const bool summary = uid % 10 == 1;
        QString links;
        if (!summary && uid % 10 != 2)
            links = QStringLiteral("<PredecessorLink><PredecessorUID>%1</PredecessorUID><Type>%2</Type>"
                                   "<LinkLag>%3</LinkLag><LagFormat>5</LagFormat></PredecessorLink>")
                        .arg(uid - 1)
                        .arg(uid % 3 == 0 ? 3 : 1)
                        .arg(uid % 3 == 0 ? 4800 : 0);
        out.write(QStringLiteral("<Task><UID>%1</UID><ID>%1</ID><Name>Work %1</Name><WBS>%2</WBS>"
                               "<OutlineLevel>%3</OutlineLevel><Start>%4</Start><Duration>PT%5H0M0S</Duration>"
                               "<ConstraintType>%6</ConstraintType><Priority>%7</Priority>"
                               "<PercentComplete>%8</PercentComplete>%9</Task>")
                    .arg(uid)
                    .arg(summary ? QString::number(uid / 10 + 1) : QStringLiteral("%1.%2").arg(uid / 10 + 1).arg(uid % 10))
                    .arg(summary ? 1 : 2)
                    .arg(dateText(start.addDays(uid % 700)))
                    .arg(8 * (uid % 5 + 1))
                    .arg(uid % 7 == 0 ? 4 : 0)
                    .arg(100 * (uid % 10))
                    .arg(uid % 4 == 0 ? 50 : 0)
                      .arg(links)
                      .toUtf8());
    }
    out.write("</Tasks></Project>");
}

QString writtenFile(const QTemporaryDir &dir, int tasks)
{
    const QString path = dir.filePath(QStringLiteral("plan.xml"));
    writeProjectFile(path, tasks);
    return path;
}

void BM_ReadMspdiFile(benchmark::State &bench)
{
    QTemporaryDir dir;
    const QString path = writtenFile(dir, int(bench.range(0)));
    for (auto _ : bench) {
        MspProject project;
        ReadMspdiFile(path, project);
        benchmark::DoNotOptimize(project.Tasks().Count());
    }
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}
BENCHMARK(BM_ReadMspdiFile)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ImportProjectFile(benchmark::State &bench)
{
    QTemporaryDir dir;
    const QString path = writtenFile(dir, int(bench.range(0)));
    ControlState control;
    CreateWorkingDatabase(control);
    ProjectImportProgress quiet;
    for (auto _ : bench)
        ImportProjectFile(control, path, false, quiet);
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}
BENCHMARK(BM_ImportProjectFile)->Arg(1000)->Arg(100000)->Iterations(2)->Unit(benchmark::kMillisecond);

//! A project of one task from \a first to \a last (ISO dates) whose calendar holds \a exceptions.
QString repeatingProject(const QString &first, const QString &last, const QString &exceptions)
{
    return QStringLiteral("<Project><StartDate>%1T08:00:00</StartDate><FinishDate>%2T17:00:00</FinishDate>"
                          "<CalendarUID>1</CalendarUID><Calendars><Calendar><UID>1</UID><Exceptions>%3</Exceptions>"
                          "</Calendar></Calendars><Tasks><Task><UID>1</UID><ID>1</ID><Name>A</Name>"
                          "<Start>%1T08:00:00</Start><Finish>%1T17:00:00</Finish></Task></Tasks></Project>")
        .arg(first, last, exceptions);
}

//! An exception of type \a type repeating from the year 100 to 9999 as \a fields say.
QString endlessRepeat(int type, const QString &fields)
{
    return QStringLiteral("<Exception><TimePeriod><FromDate>0100-01-01T00:00:00</FromDate>"
                          "<ToDate>9999-12-31T23:59:00</ToDate></TimePeriod><Type>%1</Type>%2"
                          "<DayWorking>0</DayWorking></Exception>")
        .arg(type)
        .arg(fields);
}

// Repeats since the year 100, every other day, weekly, monthly and yearly, over a project of so many years.
void BM_ReadRepeatsOverYears(benchmark::State &bench)
{
    const QString text = repeatingProject(
        QStringLiteral("2000-01-03"), QDate(2000, 1, 3).addYears(int(bench.range(0))).toString(Qt::ISODate),
        endlessRepeat(1, QStringLiteral("<Period>2</Period>"))
            + endlessRepeat(6, QStringLiteral("<DaysOfWeek>42</DaysOfWeek>"))
            + endlessRepeat(5, QStringLiteral("<MonthItem>1</MonthItem><MonthPosition>4</MonthPosition>"))
            + endlessRepeat(2, QStringLiteral("<Month>9</Month><MonthDay>1</MonthDay>")));
    for (auto _ : bench) {
        MspProject project;
        XmlElementStream in(text);
        ReadMspdi(in, project);
        benchmark::DoNotOptimize(project.Calendar().decidedRuns().size());
    }
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}
BENCHMARK(BM_ReadRepeatsOverYears)->Arg(25)->Arg(200)->Unit(benchmark::kMillisecond);

// So many exceptions every other day over a project from the year 1 to 9999: the file is refused.
void BM_ReadEndlessRepeats(benchmark::State &bench)
{
    QString exceptions;
    for (int i = 0; i < bench.range(0); ++i)
        exceptions += endlessRepeat(1, QStringLiteral("<Period>2</Period>"));
    const QString text = repeatingProject(QStringLiteral("0001-01-01"), QStringLiteral("9999-12-31"), exceptions);
    for (auto _ : bench) {
        MspProject project;
        XmlElementStream in(text);
        try {
            ReadMspdi(in, project);
        } catch (const VbError &) {
            continue;
        }
        bench.SkipWithError("the file was taken");
    }
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}
BENCHMARK(BM_ReadEndlessRepeats)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace varo
