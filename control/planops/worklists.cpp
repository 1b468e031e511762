#include "planops/worklists.h"

namespace varo {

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
