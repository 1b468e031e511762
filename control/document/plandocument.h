#pragma once

#include "varo_chart_export.h"

#include "document/keptfilecontent.h"
#include "model/ccalendar.h"
#include "model/cfworks.h"
#include "model/cnodes.h"
#include "model/cproject.h"
#include "model/ctasks.h"
#include "schedule/schedulemodel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <future>
#include <memory>

namespace varo {

class Database;
class PrivateFolder;
class TableCursor;

/*!
 * The plan a control holds: the plan model, the calculation's state (its
 * scratch memory and the works whose rows must be written again), the
 * working database's private folder, the live database with its works
 * cursor, and what the plan file held besides the plan.
 *
 * The document is the one way the views learn what to redraw: the
 * calculation and the plan operations mark what they change in the change
 * set, and reportChanges() turns what was marked since the last report into
 * signals. An operation holds the reports until it is done, so that views
 * never redraw from a plan halfway through a change, nor from one that is
 * then rolled back.
 */
class VARO_CHART_EXPORT PlanDocument : public QObject
{
    Q_OBJECT

public:
    PlanDocument();
    ~PlanDocument() override;

    CTasksPtr Tasks = std::make_shared<CTasks>();
    CProjectPtr Project = std::make_shared<CProject>();
    CCalendarPtr Calendar = std::make_shared<CCalendar>();
    //! The double-code network's nodes and dummy works.
    std::shared_ptr<CNodes> dNodes = std::make_shared<CNodes>();
    std::shared_ptr<CFworks> dFws = std::make_shared<CFworks>();
    //! What the plan file read last holds besides the plan, written back by a save; null for a new plan.
    std::shared_ptr<const KeptFileContent> keptTables;

    //! The shared model for the schedule calculation, saving through the record sink.
    ScheduleModel scheduleModel();
    //! Where the calculation saves the works it changed (the live works table); without one a save raises 91.
    void setRecordSink(std::shared_ptr<WorkRecordSink> sink) { m_recordSink = std::move(sink); }
    //! The works whose rows the live works table must be given again, and what is still to report.
    WorkChanges &changes() { return *m_changes; }
    //! The calculation with its save into the live works table (ScheduleCalc::CalcKeyPath), then its report.
    bool CalcKeyPath(bool save);
    //! The network times alone (ScheduleCalc::CalcNetworkTimes), then their report; without \a save a trial.
    bool CalcNetworkTimes(bool save);
    /*!
     * A trial calculation (nothing saved), then its report: whether the
     * children of \a work stay inside its fixed window with the times it
     * gave (WorkChecks::CheckChildrenInParentWindow, which tells the user
     * when they do not).
     */
    bool CalcFitsParentWindow(const CTaskPtr &work);
    /*!
     * The drawing times of every work and the project end date
     * (ScheduleCalc::UpdateProjectEndDate); the works whose drawing times
     * moved are reported, and their rows written at the next save.
     */
    void UpdateProjectEndDate();
    /*!
     * The calculation that ends an edit typed into a work's cell: the
     * network times with their save (ScheduleCalc::CalcNetworkTimes) and,
     * when they succeed, the drawing times and the project end date
     * (ScheduleCalc::UpdateProjectEndDate), then one report. The drawing
     * times are not marked for the next save, unlike UpdateProjectEndDate():
     * one duration typed into a long plan moves every later work's drawing
     * times, and each commit would have the next save write all their rows.
     */
    bool CalcTypedEdit();
    /*!
     * The calculation of a plan being read into this document, \a plan
     * (its works, project and calendar, saving through its own store),
     * marking what it changes in this document's change set, then the
     * report (held, as a read holds it, until the works are this document's).
     */
    bool CalcKeyPathOf(ScheduleModel plan);
    /*!
     * The works of \a read (a plan read aside) become this plan's. The
     * works before are freed on a thread of their own: freeing 100,000
     * works takes tens of milliseconds the user would otherwise wait for
     * after the new plan is ready. The next take and the document's end
     * wait until they are.
     */
    void takeWorks(CTasks &read);
    //! Whether the relations of \a works form a cycle, shown as the calculation shows it (ScheduleCalc::FindCycle).
    bool FindCycle(const CTasksPtr &works);

    /*!
     * Signals what changed since the last report, unless an operation holds
     * the reports: works first, then the outline, then the times, then
     * reported().
     */
    void reportChanges();
    //! Reports wait until as many releaseReports() as holdReports() ran; the last release reports.
    void holdReports() { ++m_reportHolds; }
    void releaseReports();

    //! Holds the reports of \a document while it lives: what one command changed is reported once.
    class ReportHold
    {
    public:
        explicit ReportHold(PlanDocument &document) : m_document(document) { document.holdReports(); }
        ~ReportHold() { m_document.releaseReports(); }
        ReportHold(const ReportHold &) = delete;
        ReportHold &operator=(const ReportHold &) = delete;

    private:
        PlanDocument &m_document;
    };

    //! The folder of this control's working database (mode 0700, made on first use); raises when it cannot be made.
    QString privateFolder();
    QString WorkingDatabasePath() const { return m_workingPath; }
    void setWorkingDatabasePath(const QString &path) { m_workingPath = path; }

    //! The live database; raises 91 when none is open.
    Database &liveDatabase() const;
    //! The works cursor on the live database's "工作表" by "ID"; raises 91 when none is open.
    TableCursor &worksCursor() const;
    //! Makes \a db the live database with a new works cursor, closing the one before.
    void setLiveDatabase(std::unique_ptr<Database> db);
    void closeLiveDatabase();

    //! A live database with its works cursor, which remembers what the works table holds.
    struct LiveConnection
    {
        std::unique_ptr<Database> db;
        std::unique_ptr<TableCursor> works;
    };
    //! Takes the live database and its cursor out, open as they are; nothing is live until one is set again.
    LiveConnection takeLiveConnection();
    //! Makes \a live the live database with its own cursor again, closing the one before.
    void restoreLiveConnection(LiveConnection live);

Q_SIGNALS:
    //! The works of \a ids changed; with \a all every work did (a read), and \a ids is empty.
    void worksChanged(const QList<int32_t> &ids, bool all);
    //! Works were added, removed or moved in the outline.
    void structureChanged();
    //! A calculation gave works new network or drawing times.
    void timesChanged();
    //! Once after the signals of each report: a view follows them with one redraw per change.
    void reported();

private:
    std::shared_ptr<WorkRecordSink> m_recordSink;
    std::shared_ptr<CalcScratch> m_scratch = std::make_shared<CalcScratch>();
    std::shared_ptr<WorkChanges> m_changes = std::make_shared<WorkChanges>();
    int m_reportHolds = 0;
    std::unique_ptr<PrivateFolder> m_folder;
    QString m_workingPath;
    std::unique_ptr<Database> m_live;
    std::unique_ptr<TableCursor> m_worksCursor;
    //! Frees the works of the plan before (takeWorks); last, so the document's end waits for it first.
    std::future<void> m_freeing;
};

} // namespace varo
