/*
 * Runs the relation and work-information controllers on a small plan with no dialog open, and
 * listens to the document's signals. The fixture writes changed works and times into heard as text
 * and counts the reported signal in reports. Each test calculates its plan, empties both and only
 * then acts, so what they hold afterwards comes from the action under test.
 */
#include "../planops/opsplan.h"
#include "../planops/worksreport.h"
#include "dialogs/relationeditcontroller.h"
#include "dialogs/workinfocontroller.h"
#include "scriptedprompt.h"

#include <gtest/gtest.h>

namespace varo {
namespace {

// The dialogs' calculations run through the document, which reports them
// once, whatever they changed on the way.
class DialogControllersTest : public OpsPlan
{
protected:
    DialogControllersTest()
    {
        QObject::connect(&state, &PlanDocument::worksChanged,
                         [this](const QList<int32_t> &ids, bool all) { heard << worksReport(ids, all); });
        QObject::connect(&state, &PlanDocument::timesChanged, [this] { heard << u"times"_qs; });
        QObject::connect(&state, &PlanDocument::reported, [this] { ++reports; });
    }

    //! Summary 1 over 2 and 3, with a fixed window of five days from the start; 2 lasts two days.
    void windowPlan()
    {
        build({{1, 0}, {2, 1}, {3, 1}});
        CTask &window = *at(1);
        window.kind = 工作计划;
        window.forceTime1 = state.Project->StartDate;
        // Both end days count, so the start plus 4 gives the window of five days.
        window.forceTime = state.Project->StartDate + 4;
        at(2)->PlanTime = 2;
        at(3)->PlanTime = 1;
        save();
        ASSERT_TRUE(state.CalcKeyPath(true));
        heard.clear();
        reports = 0;
    }

    ScriptedPrompt prompt;
    QStringList heard;
    int reports = 0;
};

TEST_F(DialogControllersTest, ARelationsRecalculationIsReportedOnce)
{
    build({{1, 0}, {2, 0}});
    save();
    ASSERT_TRUE(state.CalcKeyPath(true));
    heard.clear();
    reports = 0;
    link(1, 2);
    // Both ends of the new link are marked as changed, and the recalculation must report them
    // together as "works 1 2".
    state.changes().mark(1);
    state.changes().mark(2);
    RelationEditController(state, state.bnAutoDwlt).recalculate(at(2));
    EXPECT_EQ(at(2)->TES, at(1)->TEF);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(heard, (QStringList{u"works 1 2"_qs, u"times"_qs}));
    EXPECT_TRUE(state.bnAutoDwlt);
}

TEST_F(DialogControllersTest, ADurationWithinTheWindowAboveIsKeptAndReported)
{
    windowPlan();
    at(2)->PlanTime = 4;
    int restored = 0;
    // The callback stands for putting the old duration back; four days fit into five, so it must
    // not run.
    EXPECT_TRUE(WorkInfoController(state).durationFits(at(2), [&] { ++restored; }));
    EXPECT_EQ(restored, 0);
    EXPECT_EQ(at(2)->PlanTime, 4);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(heard.contains(u"times"_qs)) << heard.join(u", ").toStdString();
}

TEST_F(DialogControllersTest, ADurationBreakingTheWindowAboveIsRestoredAndCalculatedAgain)
{
    windowPlan();
    // Kept to show that the times are calculated again after the restoring callback, and not just
    // the duration put back.
    const float finished = at(2)->TEF;
    at(2)->PlanTime = 10;
    EXPECT_FALSE(WorkInfoController(state).durationFits(at(2), [&] { at(2)->PlanTime = 2; }));
    // The second message shown; value() gives an empty text if there is none, which fails the
    // comparison without a crash.
    EXPECT_EQ(prompt.texts().value(1), u"子工作的时间安排超出父工作计划工期，请重新检查！"_qs);
    EXPECT_EQ(at(2)->PlanTime, 2);
    EXPECT_EQ(at(2)->TEF, finished);
    EXPECT_EQ(reports, 1);
}

} // namespace
} // namespace varo
