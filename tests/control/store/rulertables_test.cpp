/*
 * Checks that a time axis written by SaveTimeRulers comes back through LoadTimeRulers with the
 * same fields, and what a load does with rows that are out of order, unusable or absent. buildAxis
 * fills a CRulerSet by a formula, so a test can tell from a ruler's number which values it holds.
 * The fixture holds an open plan and can write and list rows with plain SQL, independently of the
 * two functions under test.
 */
#include "liveplan.h"
#include "vberrortesting.h"

#include "store/rulertables.h"
#include "views/crulerset.h"

#include <gtest/gtest.h>
#include <tuple>

namespace varo {
namespace {

const double projectStart = 46000;

// The deduced tuple holds copies, so a result taken before a load can still be compared with the
// ruler after it.
auto fieldsOf(const CTimeRuler &r)
{
    return std::tuple(r.Interval(), r.Scales(), r.Length(), r.StartDate(), r.style(), r.UnitX());
}

void setRuler(CTimeRuler &r, int n, const QString &scales, const QString &style)
{
    // For n = 1 this gives interval 3, length 17 and start 46040.25; for the label ruler, n = -1,
    // interval 1 and length -3. No start equals projectStart.
    r.setInterval(int16_t(n + 2));
    r.setScales(scales);
    r.setLength(10 * n + 7);
    r.setStartDate(46010.25 + 30 * n);
    r.setStyle(style);
    r.setUnitX(12.5f + float(n));
}

//! An axis with \a count segments, a field of its own in every ruler.
void buildAxis(CRulerSet &rulers, int count, bool showDays)
{
    setRuler(*rulers.MainRuler(), -1, QStringLiteral("周"), QStringLiteral("第1周"));
    rulers.setCount(int16_t(count));
    // The bound is inclusive: ruler 0 is the day scale and the segments follow it, so three
    // segments fill rulers 0 to 3.
    for (int i = 0; i <= count; ++i)
        setRuler(*rulers.Ruler(i), i, i % 2 ? QStringLiteral("月") : QStringLiteral("天"), QStringLiteral("it's 1'2"));
    rulers.setShowDays(showDays);
}

class RulerTablesTest : public ::testing::Test
{
protected:
    RulerTablesTest() { plan.state.Project->StartDate = projectStart; }

    // An invalid QVariant is bound as NULL, which is how a case stores a missing number.
    void insertRow(int set, const QVariant &ruler, const QVariant &interval = 1, const QVariant &length = 5,
                   const QVariant &startDate = 46001, const QVariant &unitX = 20.0)
    {
        plan.db().execute(QStringLiteral("INSERT INTO 时间标尺 (RulerSet, Ruler, Interval, Scales, Length, StartDate, "
                                         "style, UnitX) VALUES (?, ?, ?, '天', ?, ?, 'd', ?)"),
                          {set, ruler, interval, length, startDate, unitX});
    }
    QVariantList storedRulers(int set)
    {
        QVariantList numbers;
        // Reading by rowid shows the order in which the rows were inserted, and any row left over
        // from an earlier save.
        Recordset rows = plan.db().openRecordset(
            QStringLiteral("SELECT Ruler FROM 时间标尺 WHERE RulerSet = ? ORDER BY rowid"), {set});
        while (rows.next())
            numbers << rows.value(0).toInt();
        return numbers;
    }

    LivePlan plan;
};

TEST_F(RulerTablesTest, AnAxisComesBackRulerByRuler)
{
    for (const int count : {0, 3, CRulerSet::MaxSegments}) {
        for (const bool showDays : {true, false}) {
            CRulerSet saved;
            buildAxis(saved, count, showDays);
            // Every round saves into set 0 of the same plan, so the rows of the round before must
            // be gone for the list below to match.
            SaveTimeRulers(plan.state, saved, 0);
            EXPECT_EQ(saved.MainRuler()->Length(), showDays ? -1 : 0) << "set in memory as well";
            QVariantList numbers;
            for (int i = -1; i <= count; ++i)
                numbers << i;
            EXPECT_EQ(storedRulers(0), numbers);

            CRulerSet loaded;
            // The target starts with five segments and the opposite ShowDays, so both have to
            // change. Its rulers hold the same formula values as the saved ones, hence the
            // different unit for ruler 0: without it an unread row could go unnoticed.
            buildAxis(loaded, 5, !showDays);
            loaded.Ruler(0)->setScales(QStringLiteral("年"));
            LoadTimeRulers(plan.state, loaded, 0);
            EXPECT_EQ(loaded.Count(), count);
            EXPECT_EQ(loaded.ShowDays(), showDays);
            EXPECT_EQ(loaded.MainRuler()->Length(), showDays ? -1 : 0) << "the label row carries ShowDays";
            EXPECT_EQ(fieldsOf(*loaded.MainRuler()), fieldsOf(*saved.MainRuler()));
            EXPECT_EQ(loaded.Ruler(0)->StartDate(), projectStart) << "the day scale starts with the project";
            // The load put 46000 in place of the stored 46010.25. The saved start is set again so
            // that the loop can compare ruler 0 whole.
            loaded.Ruler(0)->setStartDate(saved.Ruler(0)->StartDate());
            for (int i = 0; i <= count; ++i)
                EXPECT_EQ(fieldsOf(*loaded.Ruler(i)), fieldsOf(*saved.Ruler(i))) << count << " ruler " << i;
        }
    }
}

TEST_F(RulerTablesTest, SetsKeepApartAndEmptyTextsComeBackEmpty)
{
    CRulerSet other;
    buildAxis(other, 2, true);
    SaveTimeRulers(plan.state, other, 1);

    CRulerSet saved;
    buildAxis(saved, 1, false);
    saved.Ruler(1)->setStyle(QString());
    saved.MainRuler()->setScales(QStringLiteral(""));
    SaveTimeRulers(plan.state, saved, 0);
    EXPECT_EQ(storedRulers(1), (QVariantList {-1, 0, 1, 2}));

    CRulerSet loaded;
    buildAxis(loaded, 4, true);
    LoadTimeRulers(plan.state, loaded, 0);
    EXPECT_EQ(loaded.Count(), 1);
    // QString treats null and empty as equal, so these two checks accept either form.
    EXPECT_EQ(loaded.Ruler(1)->style(), QString());
    EXPECT_EQ(loaded.MainRuler()->Scales(), QString());
}

// The rows are restored in the order written, Count following each ruler number.
TEST_F(RulerTablesTest, RowsAreRestoredInTheOrderWritten)
{
    for (const int ruler : {-1, 0, 2, 1})
        insertRow(0, ruler, ruler + 3, ruler == -1 ? -1 : 5);
    CRulerSet loaded;
    LoadTimeRulers(plan.state, loaded, 0);
    // Ruler 1 was written last, so Count ends at 1, although ruler 2 was read before it and keeps
    // its interval of 2 + 3 = 5.
    EXPECT_EQ(loaded.Count(), 1);
    EXPECT_TRUE(loaded.ShowDays());
    EXPECT_EQ(loaded.Ruler(2)->Interval(), 5);
    EXPECT_EQ(loaded.Ruler(1)->Interval(), 4);
}

TEST_F(RulerTablesTest, RowsThatCannotBePlacedAreLeftOut)
{
    struct Case
    {
        const char *name;
        QVariant ruler, interval, length, startDate, unitX;
    };
    const Case cases[] = {
        {"ruler number above 20", 21, 1, 5, 46001, 20.0},
        {"ruler number below -1", -2, 1, 5, 46001, 20.0},
        {"no ruler number", QVariant(), 1, 5, 46001, 20.0},
        {"interval beyond 16 bits", 1, 40000, 5, 46001, 20.0},
        {"no interval", 1, QVariant(), 5, 46001, 20.0},
        {"length beyond 32 bits", 1, 1, 3e10, 46001, 20.0},
        {"start that is no date", 1, 1, 5, 1e12, 20.0},
        {"start as text", 1, 1, 5, QStringLiteral("soon"), 20.0},
        {"width beyond a single", 1, 1, 5, 46001, 1e300},
    };
    for (const Case &c : cases) {
        plan.db().execute(QStringLiteral("DELETE FROM 时间标尺"));
        // The default length of 5 is not 0 and so turns ShowDays on, against the false from
        // buildAxis. That shows the load ran even though the second row is skipped.
        insertRow(0, -1);
        insertRow(0, c.ruler, c.interval, c.length, c.startDate, c.unitX);
        CRulerSet loaded;
        buildAxis(loaded, 3, false);
        // A row accepted for ruler 1 would change at least its unit, from 月 to 天.
        const auto before = fieldsOf(*loaded.Ruler(1));
        LoadTimeRulers(plan.state, loaded, 0);
        EXPECT_EQ(loaded.Count(), 3) << c.name;
        EXPECT_EQ(fieldsOf(*loaded.Ruler(1)), before) << c.name;
        EXPECT_TRUE(loaded.ShowDays()) << c.name << ": the good row before it is restored";
        EXPECT_EQ(loaded.Ruler(0)->StartDate(), projectStart) << c.name;
    }
}

TEST_F(RulerTablesTest, ASetWithoutRowsOnlyStartsAtTheProject)
{
    CRulerSet loaded;
    buildAxis(loaded, 2, true);
    LoadTimeRulers(plan.state, loaded, 0);
    EXPECT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.Ruler(1)->Length(), 17);
    EXPECT_EQ(loaded.Ruler(0)->StartDate(), projectStart);
}

TEST_F(RulerTablesTest, AFailedSaveRaisesAndLeavesTheRows)
{
    CRulerSet axis;
    buildAxis(axis, 1, true);
    SaveTimeRulers(plan.state, axis, 0);
    // The first axis ends at ruler 1; the second one reaches ruler 2 and fails there. RAISE(ABORT)
    // takes back only the statement that fired it, not the earlier statements of the same save.
    plan.db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON 时间标尺 WHEN NEW.Ruler = 2 "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    buildAxis(axis, 3, true);
    EXPECT_NE(errorNumberOf([&] { SaveTimeRulers(plan.state, axis, 0); }), 0);
    EXPECT_EQ(storedRulers(0), (QVariantList {-1, 0, 1}));

    ControlState closed;
    EXPECT_EQ(errorNumberOf([&] { SaveTimeRulers(closed, axis, 0); }), VbError::ObjectNotSet);
    // With no plan open a load returns quietly where the save raises, and the axis keeps its three
    // segments.
    LoadTimeRulers(closed, axis, 0);
    EXPECT_EQ(axis.Count(), 3);
}

} // namespace
} // namespace varo
