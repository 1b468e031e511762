#include "planops/worklists.h"

namespace varo {

std::vector<CTaskPtr> worksOf(const CTasks &list)
{
    // One loop: begin() packs out removed works, so an end() taken first would be stale.
    std::vector<CTaskPtr> works;
    works.reserve(size_t(list.Count()));
    for (const CTaskPtr &work : list)
        works.push_back(work);
    return works;
}

bool heldUnderId(const CTasks &list, const CTaskPtr &work)
{
    return list.Item(QString::number(work->Id)) == work;
}

void addSubtree(std::vector<CTaskPtr> &works, const CTaskPtr &work)
{
    works.push_back(work);
    for (const CTaskPtr &child : *work->childTasks)
        addSubtree(works, child);
}

} // namespace varo
