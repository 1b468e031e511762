/*
 * A plan file's project record, nodes, dummy works, calendar, time axis and settings are read in
 * one pass and handed over in two later steps. The read fills the staged plan and keeps the
 * record, rulers and settings in the returned object, so the take-over methods need no database
 * argument. Both are const and leave that object unchanged.
 */
#include "store/planparts.h"

#include "base/prompt.h"
#include "db/database.h"
#include "db/dberror.h"
#include "device/printerpagemetrics.h"
#include "device/printset.h"
#include "document/plandocument.h"
#include "document/viewsettings.h"
#include "store/calendartables.h"
#include "store/dummyworktable.h"
#include "store/nodetable.h"
#include "store/planfilecheck.h"
#include "store/projectinfo.h"
#include "store/workrecords.h"
#include "views/cdwlt.h"

#include <cmath>

namespace varo {

PlanParts PlanParts::read(PlanDocument &staged, ProjectFields fields, const QString &path)
{
    PlanParts parts(fields, path);
    Database &db = staged.liveDatabase();
    parts.readProject(db);
    parts.takeProject(*staged.Project);
    GetWnode(*staged.dFws, db);
    GetWnode(*staged.dNodes, db);
    LoadCalendar(staged, db);
    parts.m_rulers = ReadTimeRulers(staged, 0);
    parts.m_settings = ReadSettings(staged, false);
    return parts;
}

void PlanParts::readProject(Database &db)
{
    // Only the first record by rowid counts.
    Recordset row = db.openRecordset(QStringLiteral("SELECT * FROM 工程信息表 ORDER BY rowid LIMIT 1"));
    if (!row.next())
        throw DbError(DbError::EngineFailure, PlanFileCheck::notAPlanFile(m_path, QStringLiteral("工程信息表没有记录")));
    CProject &project = *m_project;
    ReadProjectInfo(project, row);
    project.Name = FieldValueOrDefault(row.value(QStringLiteral("pjName")), DbType::Text).toString();
    project.StartDate = FieldValueOrDefault(row.value(QStringLiteral("startdate")), DbType::Date).toDouble();
    if (m_fields == ProjectFields::Read)
        return;
    // ReadProjectInfo has no column for Version, so it is read here, and a Null is remembered so
    // that takeProject leaves the target's version alone.
    const QVariant version = row.value(QStringLiteral("Version"));
    m_holdsVersion = !version.isNull();
    if (m_holdsVersion)
        project.Version = version.toString();
    project.pjCode = FieldValueOrDefault(row.value(QStringLiteral("pjcode")), DbType::Text).toString();
    // Open keeps whole days: a start of 45000.75 becomes 45000, while Read has already returned
    // with the time of day intact.
    project.StartDate = std::floor(project.StartDate);
    project.endDate = std::floor(FieldValueOrDefault(row.value(QStringLiteral("enddate")), DbType::Date).toDouble());
}

void PlanParts::takeProject(CProject &project) const
{
    // Every column the record holds, the name, code and dates as the fields take them among them.
    TakeProjectInfo(project, *m_project);
    // A plain read ends here, so the target keeps its own version, path and calShort.
    if (m_fields == ProjectFields::Read)
        return;
    if (m_holdsVersion)
        project.Version = m_project->Version;
    project.pathName = m_path;
    project.calShort = true;
}

void PlanParts::takeView(PlanDocument &state, ViewSettings &view) const
{
    PrintSet &page = *view.printSet;
    page.GetData(QString());
    // The rows go into mHDT's ruler set alone; the assignments below make the other two charts
    // refer to that same object.
    RestoreTimeRulers(state, *page.mHDT->RulerSet, m_rulers);
    // The three time-scaled charts share one axis from here on.
    page.mDWLT->RulerSet = page.mHDT->RulerSet;
    page.mZYT->RulerSet = page.mHDT->RulerSet;
    // The network read was laid out from the relations saved with it: an edit before its first look is seen.
    page.mDWLT->LaidOutRelations.madeFrom(*state.Tasks);
    const QStringList refused = ApplySettings(state, view, false, m_settings);
    if (!refused.isEmpty())
        Prompt::current().message(m_path + QStringLiteral(" 中有设置的值超出范围，保留了原来的值：\n") + refused.join(u'\n'),
                                  Prompt::Warning);
    ReadPrinterPageMetrics(page);
}

} // namespace varo
