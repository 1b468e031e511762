/*
 * Builds plans of made-up works for tests and benchmarks. generatedPlan adds summaries and leaves
 * through addGeneratedWork, which links each work to its parent and previous sibling before the
 * fill function sees it. chainedPlan then adds relations between leaves, while flatBarWork makes
 * single works outside any plan.
 */
#include "generatedplan.h"

namespace varo {

namespace {

QString segment(int position)
{
    return QStringLiteral("%1").arg(position, 3, 10, QLatin1Char('0'));
}

} // namespace

CTaskPtr addGeneratedWork(CTasks &plan, int32_t id, const QString &wbs, const CTaskPtr &parent,
                          const CTaskPtr &previous)
{
    auto work = CTask::create();
    work->Id = id;
    work->WBS = wbs;
    // Each level adds a dot and three digits: 001.002.003 has 11 characters, and (11 - 3) / 4 + 1
    // gives level 3.
    work->BLevel = int16_t((wbs.size() - 3) / 4 + 1);
    work->Name = QStringLiteral("工作 %1").arg(id);
    plan.Add(work);
    if (parent) {
        parent->childTasks->Add(work);
        work->setParent(parent);
        parent->childNum = int16_t(parent->childTasks->Count());
    }
    if (previous) {
        previous->setNextTask(work);
        work->setPreviousTask(previous);
    }
    return work;
}

void fillScheduled(CTask &work)
{
    // The work must already be linked, since its previous sibling is read and changed below. Id 10
    // gives PlanTime 4, early times 10 and 14, late times 12 and 16.
    const int32_t id = work.Id;
    work.PlanTime = float(id % 7 + 1);
    work.TES = float(id % 300);
    work.TEF = work.TES + work.PlanTime;
    work.TLS = work.TES + 2;
    work.TLF = work.TEF + 2;
    work.FF = 1;
    work.FT = 2;
    // Between siblings only: a relation between a summary and a work below
    // it is a loop, which the calculation refuses.
    if (const CTaskPtr previous = work.PreviousTask()) {
        work.join = QStringLiteral("%1;").arg(previous->Id);
        previous->join1 = QStringLiteral("%1;").arg(id);
    }
    work.remark = QStringLiteral("备注");
}

CTasksPtr generatedPlan(int works, PlanShape shape, const std::function<void(CTask &)> &fill)
{
    auto plan = std::make_shared<CTasks>();
    int32_t id = 0;
    const auto add = [&](const QString &wbs, const CTaskPtr &parent, const CTaskPtr &previous) {
        const CTaskPtr work = addGeneratedWork(*plan, id += 10, wbs, parent, previous);
        fill(*work);
        return work;
    };
    CTaskPtr top;
    // The count is tested in each loop, so the plan may end inside a block. A full default block
    // has 1 + 9 * 11 = 100 works; 13 works end with a second group that has no leaves.
    for (int block = 1; plan->Count() < works; ++block) {
        top = add(segment(block), nullptr, top);
        CTaskPtr group;
        for (int g = 1; g <= shape.groups && plan->Count() < works; ++g) {
            group = add(top->WBS + u'.' + segment(g), top, group);
            CTaskPtr leaf;
            for (int l = 1; l <= shape.leaves && plan->Count() < works; ++l)
                leaf = add(group->WBS + u'.' + segment(l), group, leaf);
        }
    }
    return plan;
}

CTasksPtr chainedPlan(int works)
{
    const CTasksPtr plan = generatedPlan(works, {}, [](CTask &work) { work.PlanTime = float(work.Id % 7 + 1); });
    // Relations wait until the plan is complete, because a work shows itself as a summary only
    // once it has children.
    for (const CTaskPtr &work : *plan) {
        const CTaskPtr previous = work->PreviousTask();
        if (work->childTasks->Count() > 0 || !previous || previous->childTasks->Count() > 0)
            continue;
        QString type = QStringLiteral("FS");
        previous->addJoin1(QString::number(work->Id), type, 0);
        work->addJoin(QString::number(previous->Id), type, 0);
    }
    return plan;
}

CTaskPtr flatBarWork(int32_t i, int perDay)
{
    auto t = CTask::create();
    t->Id = i;
    t->Name = QStringLiteral("Work %1").arg(i);
    // Whole-number division: with perDay 10, works 10 to 19 all start on day 1.
    t->drwPS = float(i / perDay);
    t->PlanTime = float(3 + i % 8);
    t->drwPF = t->drwPS + t->PlanTime;
    t->FT = i % 3 == 0 ? 0 : 2;
    t->HdtRow = i;
    if (i > 1)
        t->join = QString::number(i - 1) + u';';
    return t;
}

} // namespace varo
