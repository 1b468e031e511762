#include "planops/worklists.h"

namespace varo {

std::vector<CTaskPtr> worksOf(const CTasks &list)
{
    return std::vector<CTaskPtr>(list.begin(), list.end());
}

void addSubtree(std::vector<CTaskPtr> &works, const CTaskPtr &work)
{
    works.push_back(work);
    for (const CTaskPtr &child : *work->childTasks)
        addSubtree(works, child);
}

} // namespace varo
