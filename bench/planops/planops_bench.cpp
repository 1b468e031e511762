// Outline operations on a plan of 100,000 works (100 summaries over ten
// sub-summaries of 99 works each, the works of a sub-summary in a chain of
// relations), each with its calculation and its writes to the works table:
// raising one work out of its sub-summary and lowering it back,
// cutting a top-level block of 1,001 works (a summary over ten sub-summaries)
// out of the plan and pasting it back after the last top-level work, each
// through the control's clipboard command; and the calculation alone, with
// and without saving, for comparison.
#include "base/prompt.h"
#include "planops/clipboardcommand.h"
#include "planops/outlinemoves.h"
#include "schedule/schedulecalc.h"
#include "store/controlstate.h"
#include "store/workingdatabase.h"
#include "store/workstablesink.h"

#include <benchmark/benchmark.h>
#include <stdexcept>

namespace varo {

namespace {

constexpr int tops = 100;
constexpr int groups = 10;
constexpr int leaves = 99;

//! Agrees to lowering the work under the sub-summary in front of it.
class AgreeingPrompt : public Prompt
{
public:
    Answer ask(const QString &, Icon, Buttons, const QString &) override { return Prompt::AnswerYes; }
};

QString code(int n)
{
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

CTaskPtr addWork(CTasks &plan, int32_t id, const QString &wbs, const CTaskPtr &parent, const CTaskPtr &previous)
{
    auto work = std::make_shared<CTask>();
    work->Id = id;
    work->WBS = wbs;
    work->BLevel = int16_t((wbs.size() - 3) / 4 + 1);
    work->Name = QStringLiteral("工作 %1").arg(id);
    work->PlanTime = float(id % 7 + 1);
    work->drawNum = 1;
    plan.Add(work);
    if (parent) {
        parent->childTasks->Add(work);
        work->setParent(parent);
        parent->kind = 摘要工作;
    }
    if (previous) {
        previous->setNextTask(work);
        work->setPreviousTask(previous);
    }
    return work;
}

//! The plan, calculated and saved; the work to move is the last of a sub-summary in the middle.
struct BigPlan
{
    BigPlan()
    {
        CreateWorkingDatabase(state);
        CTasks &plan = *state.Tasks;
        int32_t id = 0;
        CTaskPtr lastTop;
        for (int t = 1; t <= tops; ++t) {
            const CTaskPtr top = lastTop = addWork(plan, id += 10, code(t), nullptr, lastTop);
            CTaskPtr lastGroup;
            for (int g = 1; g <= groups; ++g) {
                const CTaskPtr group = lastGroup = addWork(plan, id += 10, top->WBS + u'.' + code(g), top, lastGroup);
                CTaskPtr lastLeaf;
                for (int l = 1; l <= leaves; ++l) {
                    const CTaskPtr leaf = addWork(plan, id += 10, group->WBS + u'.' + code(l), group, lastLeaf);
                    if (lastLeaf) {
                        QString type = QStringLiteral("FS");
                        lastLeaf->addJoin1(QString::number(leaf->Id), type, 0);
                        leaf->addJoin(QString::number(lastLeaf->Id), type, 0);
                    }
                    lastLeaf = leaf;
                }
                if (t == tops / 2 && g == groups / 2)
                    moved = lastLeaf;
            }
        }
        state.printSet->mHDT->SelTasks = std::make_shared<CTasks>();
        ScheduleCalc(state.scheduleModel()).CalcKeyPath(true);
        Prompt::install(&yes);
    }

    ~BigPlan() { Prompt::install(nullptr); }

    void select()
    {
        state.printSet->mHDT->SelTasks->Clear();
        state.printSet->mHDT->SelTasks->Add(moved);
        state.CurrentTask = moved;
    }

    void raise()
    {
        select();
        if (!UpgradeSelTask(state))
            throw std::logic_error("not raised");
    }

    void lower()
    {
        select();
        if (!DegradeSelTask(state))
            throw std::logic_error("not lowered");
    }

    AgreeingPrompt yes;
    ControlState state;
    CTaskPtr moved;
};

BigPlan &bigPlan()
{
    static BigPlan plan;
    return plan;
}

void BM_RaiseOneWork(benchmark::State &bench)
{
    BigPlan &plan = bigPlan();
    for (auto _ : bench) {
        plan.raise();
        bench.PauseTiming();
        plan.lower();
        bench.ResumeTiming();
    }
}

void BM_LowerOneWork(benchmark::State &bench)
{
    BigPlan &plan = bigPlan();
    for (auto _ : bench) {
        bench.PauseTiming();
        plan.raise();
        bench.ResumeTiming();
        plan.lower();
    }
}

void BM_CalculationWithSavingAlone(benchmark::State &bench)
{
    BigPlan &plan = bigPlan();
    for (auto _ : bench)
        ScheduleCalc(plan.state.scheduleModel()).CalcKeyPath(true);
}

void BM_CalculationWithoutSaving(benchmark::State &bench)
{
    BigPlan &plan = bigPlan();
    for (auto _ : bench)
        ScheduleCalc(plan.state.scheduleModel()).CalcKeyPath(false);
}

} // namespace

BENCHMARK(BM_RaiseOneWork)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LowerOneWork)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CalculationWithSavingAlone)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CalculationWithoutSaving)->Unit(benchmark::kMillisecond)->Iterations(5);

namespace {

//! Selects the top-level block a quarter into the plan, away from the work the outline benchmarks move.
void selectBlock(BigPlan &plan)
{
    const QString wanted = code(tops / 4);
    for (const CTaskPtr &work : *plan.state.Tasks) {
        if (work->BLevel == 1 && work->WBS == wanted) {
            plan.state.printSet->mHDT->SelTasks->Clear();
            plan.state.printSet->mHDT->SelTasks->Add(work);
            plan.state.CurrentTask = work;
            return;
        }
    }
    throw std::logic_error("no block");
}

void cutBlock(BigPlan &plan)
{
    TaskClipboardCommand(plan.state, 6);
    if (plan.state.Tasks->Count() != tops * 1001 - 1001)
        throw std::logic_error("not cut");
}

void pasteAtEnd(BigPlan &plan)
{
    plan.state.CurrentTask = nullptr;
    TaskClipboardCommand(plan.state, 8);
    if (plan.state.Tasks->Count() != tops * 1001)
        throw std::logic_error("not pasted");
}

void BM_CutBlock(benchmark::State &bench)
{
    BigPlan &plan = bigPlan();
    for (auto _ : bench) {
        bench.PauseTiming();
        selectBlock(plan);
        bench.ResumeTiming();
        cutBlock(plan);
        bench.PauseTiming();
        pasteAtEnd(plan);
        bench.ResumeTiming();
    }
}

void BM_PasteBlock(benchmark::State &bench)
{
    BigPlan &plan = bigPlan();
    for (auto _ : bench) {
        bench.PauseTiming();
        selectBlock(plan);
        cutBlock(plan);
        bench.ResumeTiming();
        pasteAtEnd(plan);
    }
}

} // namespace

BENCHMARK(BM_CutBlock)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PasteBlock)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace varo
