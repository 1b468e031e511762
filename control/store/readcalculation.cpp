#include "store/readcalculation.h"

#include "base/vberror.h"
#include "db/dberror.h"
#include "document/plandocument.h"

#include <utility>

namespace varo {

namespace ReadCalculation {

bool calculate(PlanDocument &document, ScheduleModel plan, std::optional<QString> &notCalculated)
{
    try {
        return document.CalcKeyPathOf(std::move(plan));
    } catch (const DbError &) {
        throw;
    } catch (const VbError &error) {
        notCalculated = QStringLiteral("进度计划没有计算：") + error.description()
            + QStringLiteral("\n各工作保留文件中的时间。");
        return false;
    }
}

void calculateOrStore(PlanDocument &document, ScheduleModel plan, std::optional<QString> &notCalculated)
{
    const auto store = plan.Store;
    const auto works = plan.Tasks;
    if (calculate(document, std::move(plan), notCalculated))
        return;
    store->SaveTaskRecords(*works, document.changes());
    document.changes().clear();
}

void releaseUnreported(PlanDocument &document)
{
    const WorkChanges pending = document.changes();
    document.changes().takeReport();
    document.releaseReports();
    document.changes() = pending;
}

void takeCalculated(CProject &project, const CProject &read)
{
    project.keyChange = read.keyChange;
    project.pjtime = read.pjtime;
    project.restTime = read.restTime;
    project.endDate = read.endDate;
}

} // namespace ReadCalculation

} // namespace varo
