/*
 * Builds the plan in memory by plain arithmetic on a running id, so the same count gives the same
 * works each time. A parent enters the plan before its children, which are also listed under it.
 */
#include "benchplan.h"

namespace varo {

namespace {

CTaskPtr addWork(CTasks &plan, int32_t id, const QString &wbs, const CTaskPtr &parent)
{
    auto work = std::make_shared<CTask>();
    work->Id = id;
    work->WBS = wbs;
    // Codes of 3, 7 and 11 characters give levels 1, 2 and 3; the integer division absorbs the
    // extra digit from block 1000 on.
    work->BLevel = int16_t((wbs.size() - 3) / 4 + 1);
    work->Name = QStringLiteral("工作 %1").arg(id);
    work->PlanTime = float(id % 7 + 1);
    work->TES = float(id % 300);
    work->TEF = work->TES + work->PlanTime;
    work->TLS = work->TES + 2;
    work->TLF = work->TEF + 2;
    work->FF = 1;
    work->FT = 2;
    work->join = QStringLiteral("%1;").arg(id - 10);
    work->join1 = QStringLiteral("%1SS2;").arg(id + 10);
    work->remark = QStringLiteral("备注");
    plan.Add(work);
    if (parent) {
        parent->childTasks->Add(work);
        work->setParent(parent);
    }
    return work;
}

} // namespace

CTasksPtr generatedPlan(int works)
{
    auto plan = std::make_shared<CTasks>();
    int32_t id = 0;
    auto code = [](int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); };
    // A full block is 1 + 9 + 90 = 100 works; each loop tests the count, so the last block may be
    // cut short.
    for (int block = 1; plan->Count() < works; ++block) {
        const CTaskPtr top = addWork(*plan, id += 10, code(block), nullptr);
        for (int group = 1; group <= 9 && plan->Count() < works; ++group) {
            const CTaskPtr summary = addWork(*plan, id += 10, top->WBS + u'.' + code(group), top);
            for (int leaf = 1; leaf <= 10 && plan->Count() < works; ++leaf)
                addWork(*plan, id += 10, summary->WBS + u'.' + code(leaf), summary);
        }
    }
    return plan;
}

} // namespace varo
