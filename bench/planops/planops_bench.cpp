// Outline operations on a plan of 100,000 works (100 summaries over ten
// sub-summaries of 99 works each, the works of a sub-summary in a chain of
// relations), each with its calculation and its writes to the works table:
// raising one work out of its sub-summary and lowering it back,
// cutting a top-level block of 1,001 works (a summary over ten sub-summaries)
// out of the plan and pasting it back after the last top-level work, each
// through the control's clipboard command; and the calculation alone, with
// and without saving, for comparison.
//
// Cutting that block renumbers the 75 blocks after it, and so rewrites three
// quarters of the works table. A second plan of 100,010 works (ten summaries
// over ten sub-summaries of 999 works each) shows the more usual case:
// cutting a sub-summary (1,000 works) out of the middle of its summary and
// pasting it back in its place, which renumbers only the five sub-summaries
// after it.
//
// Last, importing a plan file of 20,000 or 100,000 works (summaries over
// chains of relations) as the subworks of a plan's one work, with its
// calculation and writes, beside the read of the same file as a plan.
#include "base/prompt.h"
#include "chosenfile.h"
#include "generatedplan.h"
#include "planops/clipboardcommand.h"
#include "planops/outlinemoves.h"
#include "planops/subprojectimport.h"
#include "schedule/schedulecalc.h"
#include "state/controlstate.h"
#include "store/planfiles.h"
#include "store/workingdatabase.h"
#include "store/workstablesink.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace varo {

namespace {

//! How a plan's blocks nest: a top-level summary over sub-summaries of leaves.
struct Blocks
{
    int tops;
    int groups;
    int leaves;

    int works() const { return tops * (1 + groups * (1 + leaves)); }
};

constexpr Blocks shallow {100, 10, 99};
constexpr Blocks deep {10, 10, 999};

//! Agrees to lowering the work under the sub-summary in front of it.
class AgreeingPrompt : public Prompt
{
public:
    Answer ask(const QString &, Icon, Buttons, const QString &, DefaultButton) override { return Prompt::AnswerYes; }
};

QString code(int n)
{
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

//! The plan, calculated and saved; the work to move is the last of a sub-summary in the middle.
struct BigPlan
{
    explicit BigPlan(Blocks blocks) : blocks(blocks)
    {
        CreateWorkingDatabase(state);
        const CTasksPtr plan = generatedPlan(blocks.works(), {blocks.groups, blocks.leaves}, [](CTask &work) {
            work.PlanTime = float(work.Id % 7 + 1);
            work.drawNum = 1;
        });
        for (const CTaskPtr &work : *plan) {
            state.Tasks->Add(work);
            if (work->childTasks->Count() > 0) {
                work->kind = 摘要工作;
            } else if (const CTaskPtr previous = work->PreviousTask()) {
                QString type = QStringLiteral("FS");
                previous->addJoin1(QString::number(work->Id), type, 0);
                work->addJoin(QString::number(previous->Id), type, 0);
            }
        }
        moved = coded(code(blocks.tops / 2) + u'.' + code(blocks.groups / 2) + u'.' + code(blocks.leaves));
        ScheduleCalc(state.scheduleModel()).CalcKeyPath(true);
        Prompt::install(&yes);
    }

    ~BigPlan() { Prompt::install(nullptr); }

    CTaskPtr coded(const QString &wbs) const
    {
        for (const CTaskPtr &work : *state.Tasks)
            if (work->WBS == wbs)
                return work;
        throw std::logic_error("no work coded " + wbs.toStdString());
    }

    void select(const CTaskPtr &work)
    {
        state.printSet->mHDT->SelTasks->Clear();
        state.printSet->mHDT->SelTasks->Add(work);
        state.CurrentTask = work;
    }

    void raise()
    {
        select(moved);
        if (!UpgradeSelTask(state, state, state.printSet))
            throw std::logic_error("not raised");
    }

    void lower()
    {
        select(moved);
        if (!DegradeSelTask(state, state, state.printSet))
            throw std::logic_error("not lowered");
    }

    Blocks blocks;
    AgreeingPrompt yes;
    ControlState state;
    CTaskPtr moved;
};

BigPlan &bigPlan()
{
    static BigPlan plan(shallow);
    return plan;
}

BigPlan &deepPlan()
{
    static BigPlan plan(deep);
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
    plan.select(plan.coded(code(shallow.tops / 4)));
}

//! Cuts the selected subtree of \a works works.
void cut(BigPlan &plan, int works)
{
    TaskClipboardCommand(plan.state, plan.state, plan.state.printSet, 6);
    if (plan.state.Tasks->Count() != plan.blocks.works() - works)
        throw std::logic_error("not cut");
}

void cutBlock(BigPlan &plan)
{
    cut(plan, 1 + shallow.groups * (1 + shallow.leaves));
}

void cutSubSummary(BigPlan &plan)
{
    cut(plan, 1 + deep.leaves);
}

//! Pastes at \a anchor, or after the last top-level work when there is none.
void paste(BigPlan &plan, const CTaskPtr &anchor)
{
    plan.state.CurrentTask = anchor;
    TaskClipboardCommand(plan.state, plan.state, plan.state.printSet, 8);
    if (plan.state.Tasks->Count() != plan.blocks.works())
        throw std::logic_error("not pasted");
}

void pasteAtEnd(BigPlan &plan)
{
    paste(plan, nullptr);
}

//! The code of the sub-summary in the middle of the summary in the middle.
QString middleSubSummary()
{
    return code(deep.tops / 2) + u'.' + code(deep.groups / 2);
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

void BM_CutSubSummary(benchmark::State &bench)
{
    BigPlan &plan = deepPlan();
    for (auto _ : bench) {
        bench.PauseTiming();
        plan.select(plan.coded(middleSubSummary()));
        bench.ResumeTiming();
        cutSubSummary(plan);
        bench.PauseTiming();
        paste(plan, plan.coded(middleSubSummary()));
        bench.ResumeTiming();
    }
}

void BM_PasteSubSummary(benchmark::State &bench)
{
    BigPlan &plan = deepPlan();
    for (auto _ : bench) {
        bench.PauseTiming();
        plan.select(plan.coded(middleSubSummary()));
        cutSubSummary(plan);
        const CTaskPtr anchor = plan.coded(middleSubSummary());
        bench.ResumeTiming();
        paste(plan, anchor);
    }
}

} // namespace

BENCHMARK(BM_CutBlock)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PasteBlock)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CutSubSummary)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PasteSubSummary)->Unit(benchmark::kMillisecond)->Iterations(5);

namespace {

//! A plan file of \a works works that calculates, in a folder of its own.
struct SubProjectFile
{
    explicit SubProjectFile(int works) : path(dir.filePath(QStringLiteral("sub.npl")))
    {
        ControlState writer({std::make_shared<ChosenFile>(path)});
        CreateWorkingDatabase(writer);
        const CTasksPtr plan = chainedPlan(works);
        for (const CTaskPtr &work : *plan)
            writer.Tasks->Add(work);
        ScheduleCalc(writer.scheduleModel()).CalcKeyPath(true);
        if (!SavePlanFile(writer, path))
            throw std::logic_error("not saved");
    }

    QTemporaryDir dir;
    QString path;
};

void BM_ImportSubProject(benchmark::State &bench)
{
    const SubProjectFile file(int(bench.range(0)));
    for (auto _ : bench) {
        bench.PauseTiming();
        auto state = std::make_unique<ControlState>();
        CreateWorkingDatabase(*state);
        const CTaskPtr target = addGeneratedWork(*state->Tasks, 10, QStringLiteral("001"), nullptr, nullptr);
        state->CurrentTask = target;
        bench.ResumeTiming();
        ImportSubProject(*state, *state, file.path);
        if (state->Tasks->Count() != 1 + bench.range(0))
            bench.SkipWithError("not imported");
        bench.PauseTiming();
        state.reset();
        bench.ResumeTiming();
    }
}

void BM_ReadSubProjectFile(benchmark::State &bench)
{
    const SubProjectFile file(int(bench.range(0)));
    ControlState state({std::make_shared<ChosenFile>(file.path)});
    CreateWorkingDatabase(state);
    for (auto _ : bench) {
        if (!ReadNPL(state) || state.Tasks->Count() != bench.range(0))
            bench.SkipWithError("not read");
    }
}

} // namespace

BENCHMARK(BM_ImportSubProject)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadSubProjectFile)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace varo
