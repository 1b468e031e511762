/*
 * Runs RegenerateDwlt from end to end on small plans, a generated plan and an empty one. The
 * fixture hands its view, print settings, project and regenerate flag to each run, and the tests
 * then read back the nodes, the dummy works and the node numbers and rows kept on the works. Plans
 * need their drawing times first, set by hand or by ScheduleCalc. The last two tests pass engines
 * of their own, to show that a failure leaves the old layout and that an empty plan asks no
 * engine.
 */
#include "netplan.h"

#include "memoryworkstore.h"
#include "model/ccalendar.h"
#include "netdraw/arroplotlibrary.h"
#include "netdraw/dwltlayout.h"
#include "netdraw/dwltplacement.h"
#include "generatedplan.h"
#include "schedule/schedulecalc.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varo {
namespace {

//! A generated plan of two top-level summaries over 180 works in chains, calculated, every work shown.
CTasksPtr chainedPlanWithTimes()
{
    const CTasksPtr plan = chainedPlan(200);
    for (const CTaskPtr &w : *plan)
        w->drawNum = 1;
    auto project = std::make_shared<CProject>();
    auto calendar = std::make_shared<CCalendar>();
    project->StartDate = 45292;
    project->Tasks = plan;
    project->Calendar = calendar;
    // A fatal assertion cannot stand in a function that returns a value, so a failed calculation
    // is reported here and the plan still returned.
    EXPECT_TRUE(ScheduleCalc({plan, project, calendar, std::make_shared<MemoryWorkStore>()}).CalcKeyPath(true));
    return plan;
}

class Regenerate : public NetPlan
{
protected:
    DwltNetwork network() { return DwltNetwork{*view, print, project, regenerate, 0}; }

    //! A fork and join with a parallel branch, a summary shown with its children, and a milestone.
    void buildPlan()
    {
        shown(1, 0, 3)->join1 = u"2;3;"_qs;
        // Work 2 finishes on day 5 and its free float of 1 reaches day 6, where work 4 starts.
        shown(2, 3, 5, 1)->join1 = u"4;"_qs;
        // 5SS1 ties start to start with a lag of one day: work 3 starts on day 3, so work 5 starts
        // on day 4.
        shown(3, 3, 6)->join1 = u"4;5SS1;"_qs;
        shown(4, 6, 8)->join1 = u"6;"_qs;
        shown(5, 4, 8);
        shown(51, 4, 6, 0, 5)->join1 = u"52;"_qs;
        shown(52, 6, 8, 0, 5);
        const CTaskPtr end = shown(6, 8, 8);
        end->kind = 里程碑;
        // A float of 0 makes these works critical; shown() gives the others 1.
        for (int32_t id : {1, 3, 4, 6})
            at(id)->FT = 0;
    }

    //! Every drawn work runs from its start node to its end node at its times, the shown numbers
    //! grow along every arrow and dummy work, and every number is given once.
    void expectSoundNetwork()
    {
        const auto node = [&](int32_t n) { return view->dNodes->Item(QString::number(n)); };
        for (const CTaskPtr &w : all) {
            if (w->childNum > 0)
                continue;
            SCOPED_TRACE(w->Id);
            const CNodePtr s = node(w->Ns), e = node(w->Ne);
            ASSERT_TRUE(s && e);
            EXPECT_NEAR(s->Nx, w->drwPS, 0.1);
            // The end node stands after the free float: work 2 ends at 5 + 1 = 6. A work of no
            // duration ends at its own finish.
            EXPECT_NEAR(e->Nx, w->PlanTime == 0 ? w->drwPF : w->drwPF + w->drwFF, 0.1);
            EXPECT_GE(w->drawY, 1);
            // A work may start and end in one node, and then there is no arrow for the numbers to
            // grow along.
            if (w->Ns != w->Ne) {
                EXPECT_LT(s->Text.toInt(), e->Text.toInt());
            }
        }
        for (const CFworkPtr &f : *view->dFws)
            EXPECT_LT(node(f->S)->Text.toInt(), node(f->E)->Text.toInt());
        QSet<QString> texts;
        for (const CNodePtr &n : *view->dNodes)
            texts.insert(n->Text);
        // The set drops repeated texts, so the sizes agree only if no number is given twice.
        EXPECT_EQ(texts.size(), view->dNodes->Count());
    }

    // A run that succeeds clears this flag through network(); one that fails must leave it set.
    bool regenerate = true;
};

TEST_F(Regenerate, LaysOutTheNetworkThroughTheLibraryBesideTheControl)
{
    ASSERT_NE(ArroplotLibrary::mainDraw(), nullptr) << qPrintable(ArroplotLibrary::folder());
    buildPlan();
    project.restTime = 8.5f;
    project.DwltChange = true;
    view->dResumes->Add(std::make_shared<Cresume>());
    // A temporary folder of this test's own, so that layouts run beside it leave nothing in it.
    QTemporaryDir temp;
    // qgetenv gives an empty array for an unset variable and for an empty one alike, so whether it
    // was set is kept apart.
    const bool tempSet = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray keptTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    // The result is only stored here, so that TMPDIR is restored before a check can end the test.
    const DwltLayoutFailure failure = RegenerateDwlt(network());
    if (tempSet)
        qputenv("TMPDIR", keptTemp);
    else
        qunsetenv("TMPDIR");

    EXPECT_EQ(failure, DwltLayoutFailure::None);
    expectSoundNetwork();
    EXPECT_EQ(print.PeD, 8);
    EXPECT_FALSE(project.DwltChange);
    EXPECT_FALSE(regenerate);
    EXPECT_EQ(view->dResumes->Count(), 0);
    EXPECT_TRUE(QDir(temp.path()).isEmpty());
    // Critical works colour their nodes; the streams are built.
    EXPECT_EQ(view->dNodes->Item(QString::number(at(1)->Ns))->color, Red);
    EXPECT_EQ(view->dNodes->Item(QString::number(at(1)->Ns))->outWkSteam, u"1,"_qs);
}

TEST_F(Regenerate, ACalculatedGeneratedPlanRegenerates)
{
    const CTasksPtr plan = chainedPlanWithTimes();
    // The view now holds this plan and not the fixture's list, so the loop below walks plan;
    // expectSoundNetwork walks all, which is empty here.
    view->mTasks = plan;
    ASSERT_EQ(RegenerateDwlt(network()), DwltLayoutFailure::None);
    int32_t placed = 0;
    for (const CTaskPtr &w : *plan) {
        if (w->childNum > 0)
            continue;
        ++placed;
        const CNodePtr s = view->dNodes->Item(QString::number(w->Ns));
        const CNodePtr e = view->dNodes->Item(QString::number(w->Ne));
        ASSERT_TRUE(s && e) << w->Id;
        EXPECT_NEAR(s->Nx, w->drwPS, 0.1) << w->Id;
        if (w->Ns != w->Ne) {
            EXPECT_LT(s->Text.toInt(), e->Text.toInt()) << w->Id;
        }
    }
    // The count shows that the loop did check works and did not skip them all as summaries.
    EXPECT_EQ(placed, 180);
}

// 10 (3 days) and the fixed window 20 (days 2 to 4) lead to 30 (4 days),
// which starts as the window ends; 40 (20 days) runs on to the project's end.
TEST_F(Regenerate, AWindowsArrowEndsWhereTheWorkThatFollowsItAtOnceStarts)
{
    project.StartDate = 45292;
    for (const auto &[id, days] : {std::pair {10, 3.0f}, {20, 1.0f}, {30, 4.0f}, {40, 20.0f}}) {
        const CTaskPtr w = work(id);
        w->PlanTime = days;
        w->drawNum = 1;
    }
    const CTaskPtr window = at(20);
    window->kind = 工作计划;
    // The window's ends are dates, not day numbers, so they are counted from the project's start:
    // days 2 and 4.
    window->forceTime1 = project.StartDate + 2;
    window->forceTime = project.StartDate + 4;
    link(10, 30);
    link(20, 30);
    // The project is a member of the fixture, so the shared pointer gets a deleter that does
    // nothing.
    const ScheduleModel model {view->mTasks, std::shared_ptr<CProject>(&project, [](CProject *) {}),
                               std::make_shared<CCalendar>(), std::make_shared<MemoryWorkStore>()};
    ASSERT_TRUE(ScheduleCalc(model).CalcKeyPath(true));
    // The case under test exists only if the window ends exactly where work 30 starts, so the test
    // stops when the calculation gives other times.
    ASSERT_EQ(window->drwPF, at(30)->drwPS);

    const auto expectForwardInTime = [&](const char *step) {
        SCOPED_TRACE(step);
        const auto node = [&](int32_t n) { return view->dNodes->Item(QString::number(n)); };
        ASSERT_TRUE(node(window->Ne));
        EXPECT_EQ(node(window->Ne)->Nx, window->drwPF);
        // A dummy work may stand upright, with both nodes at one time, but may not run back in
        // time.
        for (const CFworkPtr &dummy : *view->dFws)
            EXPECT_LE(node(dummy->S)->Nx, node(dummy->E)->Nx) << dummy->S << " to " << dummy->E;
    };
    ASSERT_EQ(RegenerateDwlt(network()), DwltLayoutFailure::None);
    expectForwardInTime("laid out");
    // Placing again moves the nodes to the works' times by another path than the layout, and has
    // to keep the same order.
    UpdateDwltLayout(*view, print, project);
    expectForwardInTime("placed again");
}

TEST_F(Regenerate, AFailingEngineLeavesThePreviousLayout)
{
    buildPlan();
    ASSERT_EQ(RegenerateDwlt(network()), DwltLayoutFailure::None);
    // Holding the pointers lets the loop check that the view still has the very same collections,
    // not new ones with equal contents.
    const CNodesPtr nodes = view->dNodes;
    const CFworksPtr dummies = view->dFws;
    const auto places = [&] {
        QList<std::tuple<int32_t, int32_t, int32_t>> out;
        for (const CTaskPtr &w : all)
            out << std::tuple(w->Ns, w->Ne, w->drawY);
        return out;
    };
    const auto kept = places();
    // An engine takes the paths of its input and output and answers nothing without a library, 0
    // when it refuses and 1 when done. This one ignores the input and writes the given text, which
    // it copies because it outlives the call that made it.
    const auto writing = [](const QByteArray &text) {
        return [text](const QByteArray &, const QByteArray &out) -> std::optional<int> {
            QFile file(QFile::decodeName(out));
            if (!file.open(QIODevice::WriteOnly))
                return 0;
            file.write(text);
            return 1;
        };
    };
    // A complete result for work 1 alone, drawn from node 1 to node 2; the other works of the plan
    // are missing from it.
    const QByteArray oneWork = "         2  POINTS\r\n    1;     0.0;     0.0\r\n    2;     3.0;     0.0\r\n"
                               "         1  WORK_ID\r\n    1;     1;     0.0;     1;     2\r\n"
                               "         0  RELATION_LINE\r\n";
    // The first 60 bytes of oneWork end inside the second point, after its time and before its
    // row, so the promised two points cannot be read.
    const std::tuple<const char *, DwltLayoutEngine, DwltLayoutFailure> cases[] = {
        {"missing library", [](const QByteArray &, const QByteArray &) { return std::optional<int>(); },
         DwltLayoutFailure::NoEngine},
        {"engine refuses", [](const QByteArray &, const QByteArray &) { return std::optional<int>(0); },
         DwltLayoutFailure::EngineFailed},
        {"empty result", writing(QByteArray()), DwltLayoutFailure::ResultUnreadable},
        {"cut result", writing(oneWork.left(60)), DwltLayoutFailure::ResultUnreadable},
        {"works left out", writing(oneWork), DwltLayoutFailure::WorkNotPlaced},
    };
    // The first layout succeeded and cleared the marks, so they are set again to show that a
    // failure keeps them.
    view->dResumes->Add(std::make_shared<Cresume>());
    project.DwltChange = true;
    for (const auto &[name, engine, failure] : cases) {
        regenerate = true;
        EXPECT_EQ(RegenerateDwlt(network(), engine), failure) << name;
        EXPECT_EQ(view->dNodes, nodes) << name;
        EXPECT_EQ(view->dFws, dummies) << name;
        EXPECT_EQ(places(), kept) << name;
        EXPECT_EQ(view->dResumes->Count(), 1) << name;
        EXPECT_TRUE(regenerate && project.DwltChange) << name;
    }
}

TEST_F(Regenerate, AnEmptyPlanGetsAnEmptyNetworkWithoutTheEngine)
{
    QString key = u"1"_qs;
    // A node left from before shows that the view is emptied and not merely left alone.
    view->dNodes->Add(1, 1, key);
    bool asked = false;
    const DwltLayoutEngine engine = [&](const QByteArray &, const QByteArray &) {
        asked = true;
        return std::optional<int>(1);
    };
    EXPECT_EQ(RegenerateDwlt(network(), engine), DwltLayoutFailure::None);
    EXPECT_FALSE(asked);
    EXPECT_EQ(view->dNodes->Count(), 0);
    EXPECT_EQ(view->dFws->Count(), 0);
}

} // namespace
} // namespace varo
