// A milestone's day as the plan calculates it, as the grid and the bar chart show it and as the Microsoft
// Project export writes it: at the end of the working day it follows, never on a rest day, and never before
// the day its start constraint gives.
#include "planreplacement.h"

#include "interchange/projectexport.h"
#include "interchange/projectexportview.h"

#include "base/dayserial.h"
#include "qstringprinter.h"
#include "scriptedprompt.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <gtest/gtest.h>

namespace varo {

namespace {

struct MilestoneCase
{
    const char *name;
    const char16_t *start; // the plan's
    const char16_t *before; // the duration of a work the milestone follows; none when empty
    const char16_t *constraint; // start no earlier than; none when empty
    const char16_t *shown;  // the day the grid shows
    const char16_t *exported; // the task's start in the Microsoft Project file
};

void PrintTo(const MilestoneCase &c, std::ostream *out)
{
    *out << c.name;
}

//! A plan of \a c: Saturdays and Sundays rest; the milestone is work 2, after work 1 when there is one.
QString planOf(const MilestoneCase &c)
{
    const QString before = QString::fromUtf16(c.before);
    const QString constraint = QString::fromUtf16(c.constraint);
    QString tasks;
    if (!before.isEmpty())
        tasks += QStringLiteral("<task><id>1</id><name>前</name><wbs>001</wbs><plantime>%1</plantime>"
                                "<join1>2;</join1></task>")
                     .arg(before);
    tasks += QStringLiteral("<task><id>2</id><name>节点</name><wbs>002</wbs><kind>2</kind><plantime>0</plantime>%1%2"
                            "</task>")
                 .arg(before.isEmpty() ? QString() : QStringLiteral("<join>1;</join>"),
                      constraint.isEmpty() ? QString()
                                           : QStringLiteral("<forcetype>1</forcetype><forcetime>%1</forcetime>")
                                                 .arg(constraint));
    return QStringLiteral("<root name=\"节点\" startdate=\"%1\"><restweeklydays><restweeklyday>0</restweeklyday>"
                          "<restweeklyday>6</restweeklyday><restweeklyday>7</restweeklyday>"
                          "<restweeklyday>13</restweeklyday></restweeklydays><tasks>%2</tasks></root>")
        .arg(QString::fromUtf16(c.start), tasks);
}

class MilestoneDay : public testing::TestWithParam<MilestoneCase>
{
};

TEST_P(MilestoneDay, IsShownAndExportedOnIt)
{
    const MilestoneCase &c = GetParam();
    PlanControl control;
    control.replace(planOf(c));
    const CTask &milestone = *control.state.Tasks->Item(u"2"_qs);
    const double startDate = control.state.Project->StartDate;
    double shown = 0;
    double shownEnd = 0;
    milestone.getStartEnd(PlanDate, startDate, shown, shownEnd);
    EXPECT_EQ(vb::serialToDate(shown).toString(Qt::ISODate), QString::fromUtf16(c.shown));
    EXPECT_EQ(shownEnd, shown);
    // The bar chart draws its diamond at the drawn start: within the day shown, or at its start.
    const double drawn = startDate + double(milestone.drwPS);
    EXPECT_GE(drawn, std::floor(shown)) << "drawn before the day shown";
    EXPECT_LE(drawn, std::floor(shown) + 1) << "drawn after the day shown";

    ProjectExportView view;
    ProjectExport run(*control.state.Project, *control.state.Calendar, *control.state.Tasks, view);
    ASSERT_EQ(run.run(control.dir.filePath(u"m"_qs)), ProjectExport::Outcome::Done);
    ASSERT_TRUE(run.project().Tasks().Item(u"节点"_qs));
    const MspTask &task = *run.project().Tasks().Item(u"节点"_qs);
    EXPECT_EQ(vb::serialToDateTime(task.Start).toString(Qt::ISODate), QString::fromUtf16(c.exported));
    EXPECT_EQ(task.Finish, task.Start);
    if (task.ConstraintDate) {
        EXPECT_GE(task.Start, *task.ConstraintDate) << "exported before its constraint";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MilestoneDay,
    testing::Values(
        // After a finish: at the end of the working day it follows.
        MilestoneCase {"AfterAFridayFinish", u"2028-01-03", u"5", u"", u"2028-01-07", u"2028-01-07T17:00:00"},
        // Start no earlier than a Monday: on the Monday, not on the Friday or the weekend before.
        MilestoneCase {"OnAMondayConstraint", u"2028-01-03", u"", u"2028-01-10", u"2028-01-10", u"2028-01-10T08:00:00"},
        MilestoneCase {"OnAMondayConstraintAfterAFridayFinish", u"2028-01-03", u"5", u"2028-01-10", u"2028-01-10",
                       u"2028-01-10T08:00:00"},
        // Start no earlier than a Wednesday: on the Wednesday, not the Tuesday.
        MilestoneCase {"OnAWednesdayConstraint", u"2028-01-03", u"", u"2028-01-12", u"2028-01-12",
                       u"2028-01-12T08:00:00"},
        // A constraint the work it follows passes: at the end of that work's last day.
        MilestoneCase {"AfterAFinishPastItsConstraint", u"2028-01-03", u"8", u"2028-01-10", u"2028-01-12",
                       u"2028-01-12T17:00:00"},
        // A constraint on a rest day holds it on that date, as given: never before it.
        MilestoneCase {"OnASundayConstraintAfterAFridayFinish", u"2028-01-03", u"5", u"2028-01-09", u"2028-01-09",
                       u"2028-01-09T08:00:00"},
        // A plan starting on a Saturday: nothing is worked before it, so it stands at the first working day.
        MilestoneCase {"AtTheStartOfAPlanStartingOnASaturday", u"2028-01-01", u"", u"", u"2028-01-03",
                       u"2028-01-03T08:00:00"}),
    [](const testing::TestParamInfo<MilestoneCase> &info) { return std::string(info.param.name); });

} // namespace

} // namespace varo
