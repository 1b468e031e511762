/*
 * Collects subtrees and touches the works a change to relations concerns, reading ids from the
 * join and join1 texts and finding partners in the plan's work list.
 */
#include "planops/worklists.h"

#include "model/relationentry.h"
#include "model/relationlist.h"
#include "planops/operationscope.h"
#include "document/plandocument.h"

namespace varo {

namespace {

//! Calls \a visit with the id of each entry of \a work's lists that names a work.
template<typename Visit>
void forEachNamedId(const CTask &work, Visit visit)
{
    for (const QString *list : {&work.join, &work.join1}) {
        relationlist::forEachEntry(*list, [&](QStringView entry) {
            if (const std::optional<int32_t> id = RelationEntry::workId(RelationEntry::leadingNumber(entry)))
                visit(*id);
            return true;
        });
    }
}

} // namespace

bool heldUnderId(const CTasks &list, const CTaskPtr &work)
{
    // Compares the work itself, so a different work under the same key gives false.
    return list.Item(QString::number(work->Id)) == work;
}

void addSubtree(std::vector<CTaskPtr> &works, const CTaskPtr &work)
{
    // Added before its children, so a parent precedes its whole subtree.
    works.push_back(work);
    for (const CTaskPtr &child : *work->childTasks)
        addSubtree(works, child);
}

void touchWithPartners(PlanDocument &state, const std::vector<CTaskPtr> &works)
{
    const CTasks &plan = *state.Tasks;
    for (const CTaskPtr &work : works) {
        OperationScope::touch(state, *work);
        forEachNamedId(*work, [&](int32_t id) {
            // An id that finds no work in the plan is passed over.
            if (const CTaskPtr partner = plan.Item(QString::number(id)))
                OperationScope::touch(state, *partner);
        });
    }
}

void touchWorksNaming(PlanDocument &state, const QSet<int32_t> &ids)
{
    for (const CTaskPtr &work : *state.Tasks) {
        bool names = false;
        // Keeps an earlier match: with ids holding only 7, entries 7 then 9 still give true.
        forEachNamedId(*work, [&](int32_t id) { names = names || ids.contains(id); });
        if (names)
            OperationScope::touch(state, *work);
    }
}

} // namespace varo
