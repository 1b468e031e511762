/*
 * Runs small tables of texts and numbers through the code that reads Microsoft Project's fields,
 * and compares each answer with the form the plan stores. Successor texts take two steps: entryOf
 * parses them into an MspLink, and ProjectSuccessorEntry turns its lag into working days with the
 * units of an MspProject. The task field cases need no project.
 */
#include "interchange/projectlagunits.h"
#include "interchange/projectsuccessorentry.h"
#include "interchange/projecttaskfields.h"
#include "msproject/msplink.h"
#include "msproject/mspproject.h"

#include "qstringprinter.h"

#include <gtest/gtest.h>

namespace varo {

namespace {

//! The relation a successor text's entry gives, through the project file's own reading of it.
ProjectSuccessorEntry entryOf(const QString &text, const ProjectLagUnits &units, float predecessorDays)
{
    const std::optional<MspLink> link = MspLink::parse(text, MspLink::Days);
    // A text that does not parse fails the test here, and the empty entry returned lets the loop
    // go on to its other rows.
    if (!link) {
        ADD_FAILURE() << text.toStdString();
        return {};
    }
    return ProjectSuccessorEntry::of(*link, units, predecessorDays);
}

} // namespace

// A successor entry becomes the type and lag, in working days, that the
// plan's relation lists write after the ids, whatever unit the lag was in.
TEST(ProjectSuccessorEntry, TypeAndLagInWorkingDays)
{
    const MspProject project;
    const ProjectLagUnits standard(project);
    // A day has 8 hours, a week 5 days and a month 20, so 3 wks is 15. Elapsed units run round the
    // clock: 36 ehrs is 36 / 24 = 1.5. A bare id has an empty relation, while a type without a lag
    // gets a 0.
    const struct
    {
        const char16_t *entry;
        const char16_t *id;
        const char16_t *relation;
    } cases[] = {
        {u"5", u"5", u""},
        {u" 12", u"12", u""},
        {u"5SS", u"5", u"SS0"},
        {u"5FS+2 days", u"5", u"FS2"},
        {u"5SS-1d", u"5", u"SS-1"},
        {u"5FS+1.5d", u"5", u"FS1.5"},
        {u"5FS+3 wks", u"5", u"FS15"},
        {u"5FF+4h", u"5", u"FF0.5"},
        {u"5FS+960 mins", u"5", u"FS2"},
        {u"5SF+2 edays", u"5", u"SF2"},
        {u"5FS+36 ehrs", u"5", u"FS1.5"},
        {u"5FS+1 ewk", u"5", u"FS7"},
        {u"5FS+1 mon", u"5", u"FS20"},
        {u"5FS+50%", u"5", u"FS2"},
        {u"5SS-25%", u"5", u"SS-1"},
        {u"2147483647", u"2147483647", u""},
    };
    for (const auto &c : cases) {
        const QString entry = QString::fromUtf16(c.entry);
        // Percentages count against this predecessor length of 4 days: 50% is 2, -25% is -1.
        const ProjectSuccessorEntry read = entryOf(entry, standard, 4);
        EXPECT_EQ(read.id, QString::fromUtf16(c.id)) << entry.toStdString();
        EXPECT_EQ(read.relation, QString::fromUtf16(c.relation)) << entry.toStdString();
    }
}

// Hours, minutes, weeks and months count with the project's own working day, week and month.
TEST(ProjectSuccessorEntry, WorkTimeCountsWithTheProjectsDay)
{
    MspProject project;
    project.MinutesPerDay = 600;
    project.MinutesPerWeek = 3000;
    project.DaysPerMonth = 22;
    const ProjectLagUnits longDays(project);
    // 10 hours are 600 minutes, one day here; 2 weeks are 6000 minutes, 10 such days.
    EXPECT_EQ(entryOf(QStringLiteral("5FS+10h"), longDays, 0).relation, u"FS1");
    EXPECT_EQ(entryOf(QStringLiteral("5FS+300m"), longDays, 0).relation, u"FS0.5");
    EXPECT_EQ(entryOf(QStringLiteral("5FS+2w"), longDays, 0).relation, u"FS10");
    EXPECT_EQ(entryOf(QStringLiteral("5FS+1mo"), longDays, 0).relation, u"FS22");
    EXPECT_FLOAT_EQ(longDays.workDays(1500), 2.5f);
}

TEST(ProjectTaskFields, WbsPartsAreThreeDigitsWide)
{
    // A part of digits is read as a number and padded, so 0012 becomes 012. Longer numbers keep
    // their length; letters, empty parts and negative numbers stay as written.
    const struct
    {
        const char16_t *code;
        const char16_t *wbs;
    } cases[] = {{u"1.2.10", u"001.002.010"}, {u"1", u"001"}, {u"12.1000", u"012.1000"}, {u"", u""}, {u"A.1", u"A.001"},
                 {u"007.0012.0", u"007.012.000"}, {u"1..-2", u"001..-2"}};
    for (const auto &c : cases)
        EXPECT_EQ(ProjectTaskFields::wbs(QString::fromUtf16(c.code)), QString::fromUtf16(c.wbs)) << QString::fromUtf16(c.code).toStdString();
}

TEST(ProjectTaskFields, ConstraintMap)
{
    using C = ProjectTaskFields::Constraint;
    // The two dates differ so that a result shows which was used: types 2, 4 and 7 take the first,
    // 1, 3, 5 and 6 the second.
    const double date = 45400.75;
    const double start = 45380.5;
    const struct
    {
        int type;
        C expected;
    } cases[] = {{0, C {}},           {2, C {1, 45400.75}}, {4, C {1, 45400.75}}, {7, C {2, 45400.75}},
                 {1, C {1, 45380.5}}, {3, C {1, 45380.5}}, {5, C {1, 45380.5}}, {6, C {1, 45380.5}}};
    for (const auto &c : cases)
        EXPECT_EQ(ProjectTaskFields::constraint(c.type, date, start), c.expected) << c.type;
}

// Priorities run from 0 to 1000; the map reads their levels of a hundred.
TEST(ProjectTaskFields, PriorityMap)
{
    // Only the hundreds 8 down to 5 give 1 to 4; the rest give 5, and so does a plain 8.
    const std::pair<int, int16_t> cases[] = {{800, 1}, {899, 1}, {700, 2}, {600, 3}, {500, 4}, {900, 5},
                                             {1000, 5}, {400, 5}, {0, 5},   {8, 5},   {-800, 5}};
    for (const auto &[priority, power] : cases)
        EXPECT_EQ(ProjectTaskFields::power(priority), power) << priority;
}

} // namespace varo
