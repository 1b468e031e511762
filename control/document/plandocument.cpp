/*
 * Runs the schedule calculations on the plan and turns the changes they mark into signals. The
 * calculation methods share one scratch memory and one change set, and each ends in
 * reportChanges(), which sends nothing while a hold is counted. The live database and its works
 * cursor are handled as a pair: set, closed, taken out and restored together.
 */
#include "document/plandocument.h"

#include "base/required.h"
#include "db/database.h"
#include "db/dberror.h"
#include "db/tablecursor.h"
#include "document/privatefolder.h"
#include "model/worktimefields.h"
#include "schedule/schedulecalc.h"
#include "schedule/workchecks.h"

#include <system_error>
#include <utility>
#include <vector>

namespace varo {

namespace {

using DrawnTimes = decltype(worktimefields::valuesOf(std::declval<const CTask &>(), worktimefields::drawing));

DrawnTimes drawnTimes(const CTask &work)
{
    return worktimefields::valuesOf(work, worktimefields::drawing);
}

} // namespace

PlanDocument::PlanDocument()
{
    // The project points at the same works and calendar objects as the document, so takeWorks()
    // refills the existing Tasks object instead of replacing the pointer.
    Project->Tasks = Tasks;
    Project->Calendar = Calendar;
}

PlanDocument::~PlanDocument()
{
    closeLiveDatabase();
}

ScheduleModel PlanDocument::scheduleModel()
{
    return ScheduleModel {Tasks, Project, Calendar, m_recordSink, m_scratch, m_changes};
}

bool PlanDocument::CalcKeyPath(bool save)
{
    const bool done = ScheduleCalc(scheduleModel()).CalcKeyPath(save);
    reportChanges();
    return done;
}

bool PlanDocument::CalcNetworkTimes(bool save)
{
    const bool done = ScheduleCalc(scheduleModel()).CalcNetworkTimes(save);
    reportChanges();
    return done;
}

bool PlanDocument::CalcFitsParentWindow(const CTaskPtr &work)
{
    // The return value is computed before the hold is destroyed, so views hear of the trial only
    // after the check has run.
    const ReportHold hold(*this);
    CalcNetworkTimes(false);
    return WorkChecks(scheduleModel()).CheckChildrenInParentWindow(work);
}

void PlanDocument::UpdateProjectEndDate()
{
    // The times are compared by position, so the calculation must leave the number and order of
    // the works unchanged.
    std::vector<DrawnTimes> before;
    before.reserve(size_t(Tasks->Count()));
    for (const CTaskPtr &work : *Tasks)
        before.push_back(drawnTimes(*work));
    ScheduleCalc(scheduleModel()).UpdateProjectEndDate();
    auto was = before.cbegin();
    for (const CTaskPtr &work : *Tasks) {
        if (drawnTimes(*work) != *was++)
            m_changes->markTimes(work->Id);
    }
    reportChanges();
}

bool PlanDocument::CalcTypedEdit()
{
    ScheduleCalc calc(scheduleModel());
    const bool done = calc.CalcNetworkTimes(true);
    if (done)
        calc.UpdateProjectEndDate();
    reportChanges();
    return done;
}

bool PlanDocument::CalcKeyPathOf(ScheduleModel plan)
{
    // The plan keeps its own works and record sink; just the scratch memory and change set become
    // this document's.
    plan.Scratch = m_scratch;
    plan.Changes = m_changes;
    const bool done = ScheduleCalc(std::move(plan)).CalcKeyPath(true);
    reportChanges();
    return done;
}

void PlanDocument::takeWorks(CTasks &read)
{
    auto before = std::make_unique<CTasks>();
    before->TakeWorks(*Tasks);
    Tasks->TakeWorks(read);
    // One plan's works at most are being freed at a time.
    if (m_freeing.valid())
        m_freeing.wait();
    try {
        m_freeing = std::async(std::launch::async, [works = std::move(before)]() mutable { works.reset(); });
    } catch (const std::system_error &) {
        // Without a thread they were freed here, with the task that was to free them.
    }
}

bool PlanDocument::FindCycle(const CTasksPtr &works)
{
    ScheduleModel model = scheduleModel();
    // Replaces the works in the local model alone; the document's Tasks pointer stays as it is.
    model.Tasks = works;
    return ScheduleCalc(std::move(model)).FindCycle();
}

void PlanDocument::reportChanges()
{
    // Returning before takeReport() leaves the marks in the change set, where they gather for the
    // last release.
    if (m_reportHolds > 0)
        return;
    const WorkChanges::Report report = m_changes->takeReport();
    if (report.empty())
        return;
    // Works moved in time, or came and went: the network's nodes are placed
    // again before it is next drawn, wherever the change came from.
    if (report.times || report.structure)
        Project->DwltChange = true;
    if (report.allWorks || !report.works.empty())
        Q_EMIT worksChanged(QList<int32_t>(report.works.begin(), report.works.end()), report.allWorks);
    if (report.structure)
        Q_EMIT structureChanged();
    if (report.times)
        Q_EMIT timesChanged();
    Q_EMIT reported();
}

void PlanDocument::releaseReports()
{
    // Holds nest: with two active, the first release brings the count to 1 and sends nothing, the
    // second reaches 0 and reports.
    if (--m_reportHolds == 0)
        reportChanges();
}

QString PlanDocument::privateFolder()
{
    if (!m_folder) {
        // What killed controls left would otherwise stay in the temporary folder for good.
        PrivateFolder::removeAbandoned();
        m_folder = std::make_unique<PrivateFolder>();
    }
    return m_folder->path();
}

Database &PlanDocument::liveDatabase() const
{
    return required(m_live);
}

TableCursor &PlanDocument::worksCursor() const
{
    return required(m_worksCursor);
}

void PlanDocument::setLiveDatabase(std::unique_ptr<Database> db)
{
    closeLiveDatabase();
    // The cursor is made while db still owns the database. Moving the pointer afterwards leaves
    // the database object where it is, so the cursor's reference stays good.
    m_worksCursor = std::make_unique<TableCursor>(*db, QStringLiteral("工作表"), QStringLiteral("ID"));
    m_live = std::move(db);
}

void PlanDocument::closeLiveDatabase()
{
    // The cursor was built on the database, so it goes first.
    m_worksCursor.reset();
    m_live.reset();
}

PlanDocument::LiveConnection PlanDocument::takeLiveConnection()
{
    // Both members are null after the move, so liveDatabase() and worksCursor() raise until a
    // connection is set again.
    return LiveConnection {std::move(m_live), std::move(m_worksCursor)};
}

void PlanDocument::restoreLiveConnection(LiveConnection live)
{
    closeLiveDatabase();
    m_live = std::move(live.db);
    m_worksCursor = std::move(live.works);
}

} // namespace varo
