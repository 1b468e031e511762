/*
 * Runs the schedule calculation over a plan just read and puts its errors into words. Works of a
 * declined plan are still saved through the plan's own store, after which the document's changes
 * are cleared.
 */
#include "store/readcalculation.h"

#include "base/vberror.h"
#include "db/dberror.h"
#include "document/plandocument.h"

#include <utility>

namespace varo {

namespace ReadCalculation {

bool calculate(PlanDocument &document, ScheduleModel plan)
{
    try {
        return document.CalcKeyPathOf(std::move(plan));
    } catch (const DbError &) {
        throw;
    } catch (const VbError &error) {
        // A plan whose values each pass the read's check can still run past the last date together.
        const bool bare = error.description() == VbError(error.number()).description();
        const QString why = bare ? QStringLiteral("工作的时间超出了日期范围（%1）。").arg(error.description())
                                 : error.description();
        throw VbError(error.number(), QStringLiteral("进度计划不能计算：") + why);
    }
}

void calculateOrStore(PlanDocument &document, ScheduleModel plan)
{
    // Both pointers are copied first, as the plan itself is moved into the calculation and the
    // save afterwards still needs them.
    const auto store = plan.Store;
    const auto works = plan.Tasks;
    if (calculate(document, std::move(plan)))
        return;
    store->SaveTaskRecords(*works, document.changes());
    document.changes().clear();
}

void releaseUnreported(PlanDocument &document)
{
    // The marks are copied aside and put back last, so that taking and releasing the reports
    // cannot lose them.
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
