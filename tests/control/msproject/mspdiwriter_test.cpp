/*
 * Writes one small plan as MS Project XML and checks the result from two sides. buildSite fills
 * the project for both tests. One writes a file, has xsltproc turn it into Planner's format with
 * GNOME Planner's stylesheet and reads tasks and links back from that, so another program's
 * reading of the file is the measure; it is skipped where the tools are not installed. The other
 * writes to a string and looks for exact fragments. Both repeat values of buildSite as literals,
 * so a change there has to be carried into the expectations.
 */
#include "msproject/mspdiwriter.h"
#include "msproject/mspproject.h"
#include "xml/xmloutput.h"
#include "xml/xmltextwriter.h"

#include "base/dayserial.h"
#include "testprogram.h"
#include "toolcommand.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace varo;

namespace {

const QString plannerSheet = QStringLiteral("/usr/share/planner/stylesheets/msp2planner.xsl");

double day(int month, int d)
{
    return vb::toSerial(QDate(2026, month, d));
}

//! A site with two works under it and a handover milestone after it, Saturdays and Sundays off.
void buildSite(MspProject &project)
{
    // Angle brackets and the ampersand need escaping in XML: one test expects the name back
    // unchanged, the other looks for its escaped form.
    project.name = QStringLiteral("Hall <B> & yard");
    project.ProjectStart = day(3, 2);
    MspCalendar &calendar = project.Calendar();
    // Day 1 is Sunday and day 7 Saturday. The period below takes out both 4 and 5 March, its end
    // date included.
    calendar.setWeekDayWorking(1, false);
    calendar.setWeekDayWorking(7, false);
    calendar.setPeriodWorking(day(3, 4), day(3, 5), false);
    MspTasks &tasks = project.Tasks();
    // These references are used after later Add calls, so the task list must keep its tasks in
    // place as it grows.
    MspTask &site = tasks.Add(QStringLiteral("Site"));
    MspTask &dig = tasks.Add(QStringLiteral("Dig"));
    // Puts Dig under Site. Pour needs no such call, as a new task takes the level of the one
    // before it, and for the same reason Handover has to be moved back out.
    dig.OutlineIndent();
    MspTask &pour = tasks.Add(QStringLiteral("Pour"));
    MspTask &handover = tasks.Add(QStringLiteral("Handover"));
    handover.OutlineOutdent();
    site.Start = day(3, 2);
    site.Finish = day(3, 13);
    site.Duration = 10 * 480;
    dig.Start = day(3, 2);
    dig.Finish = day(3, 6);
    // Durations are in minutes, 480 to a day. Dig runs from Monday to Friday with two days off,
    // which leaves 3 * 480 = 1440 minutes, expected in the file as PT24H0M0S.
    dig.Duration = 3 * 480;
    dig.ConstraintType = 4;
    dig.ConstraintDate = day(3, 2);
    dig.Priority = 800;
    dig.Text1 = QStringLiteral("12");
    pour.Start = day(3, 9);
    pour.Finish = day(3, 13);
    pour.Duration = 5 * 480;
    handover.Start = handover.Finish = day(3, 16);
    handover.Milestone = true;
    // Links hang on the predecessor here, while the file names the predecessor under the task that
    // follows, so the writer has to turn them round. No task has the ID 99, so two of these three
    // links are to be written.
    dig.successors = {MspLink {pour.ID(), MspLink::SS, 2, MspLink::Days}};
    pour.successors = {MspLink {handover.ID(), MspLink::FS, 0, MspLink::Days}, MspLink {99, MspLink::FS, 0, MspLink::Days}};
}

// A task as Planner's XML gives it: depth is 0 at the top level, and milestone holds the type
// attribute, normal or milestone.
struct PlannerTask
{
    QString name;
    int depth;
    QString milestone;
    friend bool operator==(const PlannerTask &, const PlannerTask &) = default;
};

// A link read from Planner's XML. Its two ends hold task ids at first and are replaced by names
// once the document is read.
struct PlannerLink
{
    QString task;
    QString predecessor;
    QString type;
    QString lagSeconds;
    friend bool operator==(const PlannerLink &, const PlannerLink &) = default;
};

// gtest finds PrintTo through the argument's namespace and shows this text when a comparison
// fails, instead of raw bytes.
void PrintTo(const PlannerTask &t, std::ostream *os)
{
    *os << t.name.toStdString() << "@" << t.depth << " " << t.milestone.toStdString();
}

void PrintTo(const PlannerLink &l, std::ostream *os)
{
    *os << l.predecessor.toStdString() << "->" << l.task.toStdString() << " " << l.type.toStdString() << " "
        << l.lagSeconds.toStdString();
}

TEST(MspdiWriter, GnomePlannerReadsTheSameTasksAndLinks)
{
    if (!QFile::exists(plannerSheet) || QStandardPaths::findExecutable(QStringLiteral("xsltproc")).isEmpty())
        GTEST_SKIP() << "GNOME Planner's MS Project stylesheet or xsltproc is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site.xml"));
    MspProject project;
    buildSite(project);
    writeMspdiFile(path, project);

    TestProgram xsltproc(toolCommand(QStringLiteral("xsltproc"), {plannerSheet, path}));
    ASSERT_TRUE(xsltproc.finish()) << xsltproc.errors();

    QList<PlannerTask> tasks;
    QList<PlannerLink> links;
    QString projectName;
    // Ids of the task elements entered and not yet left, outermost first. Its size on meeting a
    // task is that task's depth: at Dig, Site alone is open, which gives 1.
    QStringList open;
    QHash<QString, QString> names;
    QXmlStreamReader planner(QByteArray::fromStdString(xsltproc.output()));
    while (!planner.atEnd()) {
        planner.readNext();
        // Has to come before the test for start elements, which would pass over the end tag and
        // leave the task open.
        if (planner.isEndElement() && planner.name() == u"task")
            open.removeLast();
        if (!planner.isStartElement())
            continue;
        const auto attributes = planner.attributes();
        if (planner.name() == u"project") {
            projectName = attributes.value(QStringLiteral("name")).toString();
        } else if (planner.name() == u"task") {
            names.insert(attributes.value(QStringLiteral("id")).toString(), attributes.value(QStringLiteral("name")).toString());
            tasks.append({attributes.value(QStringLiteral("name")).toString(), int(open.size()), attributes.value(QStringLiteral("type")).toString()});
            // Added after the depth was taken, so that a task does not count itself; a predecessor
            // element met next belongs to it.
            open.append(attributes.value(QStringLiteral("id")).toString());
        } else if (planner.name() == u"predecessor") {
            links.append({open.last(), attributes.value(QStringLiteral("predecessor-id")).toString(), attributes.value(QStringLiteral("type")).toString(),
                          attributes.value(QStringLiteral("lag")).toString()});
        }
    }
    // atEnd is also true after a parse error, so the end of the loop does not show that the
    // document was read whole.
    ASSERT_FALSE(planner.hasError()) << planner.errorString().toStdString();
    // Done after the loop, since a link may name a task that comes later in the document.
    for (PlannerLink &link : links) {
        link.task = names.value(link.task);
        link.predecessor = names.value(link.predecessor);
    }
    EXPECT_EQ(projectName, project.name);
    EXPECT_EQ(tasks, (QList<PlannerTask> {{QStringLiteral("Site"), 0, QStringLiteral("normal")},
                                          {QStringLiteral("Dig"), 1, QStringLiteral("normal")},
                                          {QStringLiteral("Pour"), 1, QStringLiteral("normal")},
                                          {QStringLiteral("Handover"), 0, QStringLiteral("milestone")}}));
    // Two days of eight hours, in seconds; the link to a task the project lacks is left out.
    EXPECT_EQ(links, (QList<PlannerLink> {{QStringLiteral("Pour"), QStringLiteral("Dig"), QStringLiteral("SS"), QStringLiteral("57600")},
                                          {QStringLiteral("Handover"), QStringLiteral("Pour"), QStringLiteral("FS"), QStringLiteral("0")}}));
}

TEST(MspdiWriter, WritesWeekdaysRunsOfDaysAndTaskFields)
{
    MspProject project;
    buildSite(project);
    // Compared without the line breaks and indents between elements.
    const QString text = writeXmlText([&](XmlTextWriter &out) { writeMspdi(out, project); })
                             .replace(QRegularExpression(QStringLiteral(">\\s+<")), QStringLiteral("><"));
    // Each fragment is looked for by itself, so their order is not checked. The lag of two days is
    // expected in tenths of a minute: 2 * 480 * 10 = 9600.
    for (const char *expected :
         {"<Project xmlns=\"http://schemas.microsoft.com/project\">",
          "<WeekDay><DayType>1</DayType><DayWorking>0</DayWorking></WeekDay>",
          "<DayType>2</DayType><DayWorking>1</DayWorking><WorkingTimes>",
          "<DayType>0</DayType><TimePeriod><FromDate>2026-03-04T00:00:00</FromDate><ToDate>2026-03-05T23:59:00</ToDate></TimePeriod><DayWorking>0</DayWorking>",
          "<Name>Hall &lt;B&gt; &amp; yard</Name>", "<FinishDate>2026-03-16T00:00:00</FinishDate>",
          "<OutlineNumber>1.2</OutlineNumber>", "<OutlineNumber>2</OutlineNumber>", "<Priority>800</Priority>",
          "<Duration>PT24H0M0S</Duration>", "<ConstraintType>4</ConstraintType>",
          "<ConstraintDate>2026-03-02T00:00:00</ConstraintDate>", "<Value>12</Value>",
          "<PredecessorUID>2</PredecessorUID><Type>3</Type><CrossProject>0</CrossProject><LinkLag>9600</LinkLag><LagFormat>7</LagFormat>"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(text.count(u"<PredecessorLink>"), 2);
    // Site is the one task with others under it.
    EXPECT_EQ(text.count(u"<Summary>1</Summary>"), 1);
}

} // namespace
