/*
 * Numbers, creates and chains top-level works, and writes relations between works.
 * AppendTopLevelWork gets both the code and the predecessor from one scan by NewTopLevelCode,
 * which runs before the new work joins the plan so that it cannot find itself.
 */
#include "netedit/toplevelwork.h"

#include "base/vbnumbers.h"
#include "planops/wbscodes.h"
#include "document/plandocument.h"

namespace varo {

QString NewTopLevelCode(const CTasks &plan, CTaskPtr &previous)
{
    previous.reset();
    double highest = 0;
    for (const CTaskPtr &work : plan) {
        if (work->BLevel != 1 || work->WBS.startsWith(QStringLiteral("cut"), Qt::CaseInsensitive))
            continue;
        const double number = vb::Val(work->WBS);
        // The test for a null previous lets the first work count even when its code reads as 0.
        // Codes 001, 003 and cut007 leave 003 as the highest and give 4.
        if (!previous || number > highest) {
            highest = number;
            previous = work;
        }
    }
    return wbs::segment(int(highest) + 1);
}

CTaskPtr AppendTopLevelWork(PlanDocument &state, int32_t id, const QString &name, float planTime)
{
    auto work = CTask::create();
    work->Id = id;
    work->Name = name;
    work->PlanTime = planTime;
    work->BLevel = 1;
    CTaskPtr previous;
    work->WBS = NewTopLevelCode(*state.Tasks, previous);
    if (previous) {
        work->setPreviousTask(previous);
        previous->setNextTask(work);
    }
    state.Tasks->Add(work);
    state.changes().mark(id);
    return work;
}

void LinkWorks(PlanDocument &state, const CTaskPtr &from, const CTaskPtr &to, const QString &type, float lag)
{
    QString linkType = type;
    // Each work stores the other's id: join1 lists successors, join lists predecessors.
    from->addJoin1(QString::number(to->Id), linkType, lag);
    to->addJoin(QString::number(from->Id), linkType, lag);
    state.changes().mark(from->Id);
    state.changes().mark(to->Id);
}

} // namespace varo
