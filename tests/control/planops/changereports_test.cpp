/*
 * Checks when the document tells its views about changes. The fixture logs every signal as a line
 * of text, in order of arrival, and notes the outline at the moment a structure report comes.
 * Tests then run an operation or a calculation and compare the log: one report after success, none
 * after failure, and none when nothing changed.
 */
#include "worksreport.h"
#include "opsplan.h"
#include "planops/outlinemoves.h"
#include "vberrortesting.h"

#include <gtest/gtest.h>

namespace varo {
namespace {

// What the views hear from the control's document, and the outline the plan
// had when each report came.
class ChangeReportsTest : public OpsPlan
{
protected:
    ChangeReportsTest()
    {
        QObject::connect(&state, &PlanDocument::worksChanged, [this](const QList<int32_t> &ids, bool all) {
            heard << worksReport(ids, all);
        });
        QObject::connect(&state, &PlanDocument::structureChanged, [this] {
            heard << u"structure"_qs;
            outlineAtReport = outline();
        });
        QObject::connect(&state, &PlanDocument::timesChanged, [this] { heard << u"times"_qs; });
    }

    //! 001 [001.001, 001.002], 002; 11 before 12.
    void plan()
    {
        build({{10, 0}, {11, 10}, {12, 10}, {20, 0}});
        link(11, 12);
        save();
        // Discards what building the plan recorded, so that later reports hold just the tested
        // step.
        state.changes().takeReport();
    }

    QStringList heard;
    QStringList outlineAtReport;
};

TEST_F(ChangeReportsTest, ACommittedOperationReportsOnceWhenDone)
{
    plan();
    ASSERT_TRUE(state.CalcKeyPath(true));
    // The first calculation has reported its own times; what follows comes from the raise.
    heard.clear();
    select({12}, 12);
    ASSERT_TRUE(UpgradeSelTask(state, state, state.printSet));
    // The raise recalculates inside the operation: still one report, after it.
    ASSERT_EQ(heard.size(), 3) << heard.join(u", ").toStdString();
    EXPECT_TRUE(heard[0].startsWith(u"works "_qs) && heard[0].contains(u"12"_qs)) << heard[0].toStdString();
    EXPECT_EQ(heard.mid(1), (QStringList{u"structure"_qs, u"times"_qs}));
    // Equal outlines mean the report came after the last structural step, not halfway through.
    EXPECT_EQ(outlineAtReport, outline());
}

TEST_F(ChangeReportsTest, AFailedOperationReportsNothing)
{
    plan();
    // No task 99 exists in the plan, which makes the operation throw.
    at(12)->join1 = u"99;"_qs;
    save();
    state.changes().takeReport();
    select({12}, 12);
    EXPECT_EQ(errorNumberOf([&] { UpgradeSelTask(state, state, state.printSet); }), VbError::InvalidArgument);
    // Asks for a report explicitly: changes left pending by the failed operation would surface
    // here.
    state.reportChanges();
    EXPECT_TRUE(heard.isEmpty()) << heard.join(u", ").toStdString();
}

// A saving calculation clears the rows it wrote, not what the views must hear.
TEST_F(ChangeReportsTest, ACalculationReportsTheTimesItChangedAndNothingTheSecondTime)
{
    plan();
    ASSERT_TRUE(state.CalcKeyPath(true));
    ASSERT_FALSE(heard.isEmpty());
    EXPECT_TRUE(heard.first().startsWith(u"works "_qs));
    EXPECT_TRUE(heard.first().contains(u"12"_qs));
    EXPECT_EQ(heard.last(), u"times"_qs);
    EXPECT_FALSE(heard.contains(u"structure"_qs));
    EXPECT_TRUE(state.changes().empty());

    heard.clear();
    // The times are already up to date, so recalculating has nothing to report.
    ASSERT_TRUE(state.CalcKeyPath(true));
    EXPECT_TRUE(heard.isEmpty()) << heard.join(u", ").toStdString();
}

} // namespace
} // namespace varo
