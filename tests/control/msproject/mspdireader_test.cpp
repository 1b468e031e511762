#include "msproject/mspdireader.h"
#include "msproject/mspproject.h"
#include "xml/xmlelementstream.h"

#include "base/dayserial.h"
#include "base/vberror.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

using namespace varo;

namespace {

//! A document of one task (UID 1) holding \a taskFields, in a project holding \a projectFields.
QString document(const QString &taskFields, const QString &projectFields = {})
{
    return QStringLiteral("<?xml version=\"1.0\"?><Project xmlns=\"http://schemas.microsoft.com/project\">%1"
                          "<Tasks><Task><UID>1</UID><ID>1</ID><Name>Dig</Name>%2</Task></Tasks></Project>")
        .arg(projectFields, taskFields);
}

double day(int month, int d)
{
    return vb::toSerial(QDate(2024, month, d));
}

} // namespace

// Values in the forms files write and in the other forms a file may hold
// read alike, and a value of neither kind is refused naming its element and
// the value as written.
TEST(MspdiReader, ValuesInEveryFormAndBadValuesNamed)
{
    const struct
    {
        const char *name;
        QString text;
        std::function<void(const MspProject &, const MspTask &)> check;
        const char16_t *refused;
    } cases[] = {
        {"as files write them",
         document(QStringLiteral("<Start>2024-03-04T08:30:00</Start><Duration>PT8H30M30S</Duration>"
                                 "<Priority>-7</Priority><PredecessorLink><PredecessorUID>1</PredecessorUID>"
                                 "<LinkLag>-4800.5</LinkLag><LagFormat>5</LagFormat></PredecessorLink>")),
         [](const MspProject &, const MspTask &task) {
             EXPECT_EQ(task.Start, day(3, 4) + 8.5 / 24);
             EXPECT_EQ(task.Duration, 510.5);
             EXPECT_EQ(task.Priority, -7);
             ASSERT_EQ(task.successors.size(), 1);
             EXPECT_DOUBLE_EQ(task.successors.front().lag, -4800.5 / 600);
         },
         nullptr},
        {"in other forms",
         document(QStringLiteral("<Start> 2024-03-04\n</Start><Duration>P1DT2H</Duration><Priority>+700</Priority>"
                                 "<Milestone> true </Milestone>"),
                  QStringLiteral("<MinutesPerDay>\u00a0450\u00a0</MinutesPerDay><MinutesPerWeek>2.25e3</MinutesPerWeek>")),
         [](const MspProject &project, const MspTask &task) {
             EXPECT_EQ(task.Start, day(3, 4));
             EXPECT_EQ(task.Duration, 26 * 60);
             EXPECT_EQ(task.Priority, 700);
             EXPECT_TRUE(task.Milestone);
             EXPECT_EQ(project.MinutesPerDay, 450);
             EXPECT_EQ(project.MinutesPerWeek, 2250);
         },
         nullptr},
        {"a date", document(QStringLiteral("<Start>someday</Start>")), {}, u"“Start”的值“someday”无法识别。"},
        {"a number in other digits", document(QStringLiteral("<Priority>５００</Priority>")), {},
         u"“Priority”的值“５００”无法识别。"},
        {"a decimal", document({}, QStringLiteral("<MinutesPerDay>4 80</MinutesPerDay>")), {},
         u"“MinutesPerDay”的值“4 80”无法识别。"},
        {"a duration", document(QStringLiteral("<Duration>PT8H0M0SX</Duration>")), {},
         u"“Duration”的值“PT8H0M0SX”无法识别。"},
    };
    for (const auto &c : cases) {
        MspProject project;
        XmlElementStream in(c.text);
        try {
            ReadMspdi(in, project);
            ASSERT_FALSE(c.refused) << c.name;
            ASSERT_EQ(project.Tasks().Count(), 1) << c.name;
            c.check(project, project.Tasks().Item(1));
        } catch (const VbError &error) {
            ASSERT_TRUE(c.refused) << c.name << ": " << error.description().toStdString();
            EXPECT_TRUE(error.description().endsWith(QString::fromUtf16(c.refused)))
                << c.name << ": " << error.description().toStdString();
        }
    }
}
