/*
 * Adding and deleting differ only in the order written to the selected work, 1 or 0; one pass over
 * the plan then renumbers and rebuilds the list.
 */
#include "chartparts/taskremarks.h"

#include "model/ctasks.h"
#include "views/cdwlt.h"

namespace varo {

namespace {

void renumberRemarks(const CTasks &plan, QStringList &remarks)
{
    while (remarks.size() < RemarkTextCount)
        remarks.append(QString());
    QString &list = remarks[DwltRemarkListIndex];
    list.clear();
    int32_t number = 1;
    for (const CTaskPtr &work : plan) {
        if (work->RemarkOrder <= 0)
            continue;
        // A positive order only marks the work, so duplicates do no harm: orders 1, 1, 2 met in
        // plan order become 1, 2, 3.
        work->RemarkOrder = number;
        list += QStringLiteral("注") + QString::number(number) + u':' + work->Name + u'\r';
        ++number;
    }
}

bool setRemark(CDWLT &view, const CTasks &plan, QStringList &remarks, int32_t order)
{
    const CTaskPtr first = view.SeleDTasks->Item(1);
    if (!first)
        return false;
    first->RemarkOrder = order;
    renumberRemarks(plan, remarks);
    return true;
}

} // namespace

bool AddTaskRemark(CDWLT &view, const CTasks &plan, QStringList &remarks)
{
    return setRemark(view, plan, remarks, 1);
}

bool DelTaskRemark(CDWLT &view, const CTasks &plan, QStringList &remarks)
{
    return setRemark(view, plan, remarks, 0);
}

} // namespace varo
