/*
 * Builds the small plan that the editing tests share and offers ways to extend, recalculate and
 * inspect it. add() changes memory only; calculate() then writes the works to the table and
 * schedules them, so a test that alters tasks by hand calls it before comparing stored rows.
 */
#include "editplan.h"

#include "db/database.h"
#include "db/recordset.h"
#include "schedule/schedulecalc.h"
#include "store/workingdatabase.h"
#include "store/workrecords.h"

#include <QDateTime>

namespace varo {

EditPlan::EditPlan()
{
    CreateWorkingDatabase(state, QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    state.Project->StartDate = d0();
    CHDT &v = view();
    v.RulerSet->Ruler(0)->setStartDate(d0());
    v.RulerSet->Ruler(0)->setUnitX(20);
    v.RulerSet->Ruler(0)->setScales(u"天"_qs);
    v.RulerSet->Ruler(0)->setInterval(1);
    v.RulerSet->MainRuler()->setScales(u"月"_qs);
    v.RulerSet->MainRuler()->setInterval(1);
    v.SetLeftDay(d0());
    v.RowHeight = 450;
    v.setHdtBarHeightCM(float(180.0 / 567));
    v.setHdtComBarHCM(float(180.0 / 567));
    v.TStyle = 1;
    v.WorkOper = 移动;
    v.NowWork = 空类型;
    v.CatchType = 空图元;
    v.mTasks = state.Tasks;
    v.mCalendar = state.Calendar;
    add(10, 5, 1);
    // Relations are kept on both sides: join lists the predecessors and join1 the successors, so
    // each link needs two assignments.
    add(20, 3, 2).join = u"10;"_qs;
    at(10)->join1 = u"20;"_qs;
    CTask &milestone = add(30, 0, 3);
    milestone.kind = 里程碑;
    milestone.join = u"20;"_qs;
    at(20)->join1 = u"30;"_qs;
    CTask &window = add(40, 4, 4);
    window.kind = 工作计划;
    window.forceTime1 = d0() + 2;
    window.forceTime = d0() + 5;
    add(50, 2, 5).readOnly = true;
    CTask &constrained = add(60, 2, 6);
    constrained.forceType = 1;
    constrained.forceTime = d0() + 1;
    calculate();
    // Connected after the calculation, so nothing reported during setup counts in host.refreshes.
    followReports(state, host);
}

CTask &EditPlan::add(int32_t id, float planTime, int32_t row)
{
    auto work = std::make_shared<CTask>();
    work->Id = id;
    work->Name = u"Work %1"_qs.arg(id);
    work->PlanTime = planTime;
    work->BLevel = 1;
    work->WBS = u"%1"_qs.arg(row, 3, 10, QLatin1Char('0'));
    work->HdtRow = row;
    work->HDTGridRow = row;
    work->drawNum = row;
    if (const int32_t count = state.Tasks->Count(); count > 0) {
        const CTaskPtr previous = state.Tasks->Item(count);
        previous->setNextTask(work);
        work->setPreviousTask(previous);
    }
    state.Tasks->Add(work);
    // The row count is overwritten, not raised, so works have to be added in ascending row order.
    view().Rows = row;
    return *work;
}

void EditPlan::calculate()
{
    SaveTaskRecords(state.worksCursor(), *state.Tasks);
    state.changes().clear();
    // A failed ASSERT leaves only this function; the calling constructor or test body runs on.
    ASSERT_TRUE(ScheduleCalc(state.scheduleModel()).CalcKeyPath(true));
}

QString EditPlan::storedRow(int32_t id)
{
    Recordset row = state.liveDatabase().openRecordset(
        u"SELECT PlanTime, ForceType, ForceTime, TES, \"Join\" FROM 工作表 WHERE ID = ?"_qs, {id});
    if (!row.next())
        return QString();
    QStringList values;
    for (int i = 0; i < 5; ++i)
        values << row.value(i).toString();
    // An empty predecessor list leaves a trailing space, as in "5 1 45294 2 ", and a missing row
    // gives a null string.
    return values.join(u' ');
}

QStringList EditPlan::picture()
{
    QStringList out;
    for (const CTaskPtr &w : *state.Tasks)
        out << u"%1 %2 %3 %4 %5 %6 %7 | %8"_qs.arg(w->Id)
                   .arg(w->PlanTime)
                   .arg(w->forceType)
                   .arg(w->forceTime, 0, 'f', 2)
                   .arg(w->forceTime1, 0, 'f', 2)
                   .arg(w->drwES)
                   .arg(w->join)
                   .arg(storedRow(w->Id));
    return out;
}

} // namespace varo
