#include "document/plandocument.h"

#include "base/required.h"
#include "db/database.h"
#include "db/dberror.h"
#include "db/tablecursor.h"
#include "schedule/schedulecalc.h"

#include <QDir>
#include <QTemporaryDir>

namespace varo {

PlanDocument::PlanDocument()
{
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

void PlanDocument::reportChanges()
{
    if (m_reportHolds > 0)
        return;
    const WorkChanges::Report report = m_changes->takeReport();
    if (report.allWorks || !report.works.empty())
        Q_EMIT worksChanged(QList<int32_t>(report.works.begin(), report.works.end()), report.allWorks);
    if (report.structure)
        Q_EMIT structureChanged();
    if (report.times)
        Q_EMIT timesChanged();
}

void PlanDocument::releaseReports()
{
    if (--m_reportHolds == 0)
        reportChanges();
}

QString PlanDocument::privateFolder()
{
    if (!m_folder) {
        // mkdtemp: a new folder only this user can enter, whatever else runs.
        auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/varo-XXXXXX"));
        if (!folder->isValid())
            throw DbError(DbError::EngineFailure, folder->errorString());
        m_folder = std::move(folder);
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
    m_worksCursor = std::make_unique<TableCursor>(*db, QStringLiteral("工作表"), QStringLiteral("ID"));
    m_live = std::move(db);
}

void PlanDocument::closeLiveDatabase()
{
    m_worksCursor.reset();
    m_live.reset();
}

PlanDocument::LiveConnection PlanDocument::takeLiveConnection()
{
    return LiveConnection {std::move(m_live), std::move(m_worksCursor)};
}

void PlanDocument::restoreLiveConnection(LiveConnection live)
{
    closeLiveDatabase();
    m_live = std::move(live.db);
    m_worksCursor = std::move(live.works);
}

} // namespace varo
