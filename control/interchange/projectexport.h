#pragma once

#include "varo_chart_export.h"

#include "model/ctask.h"
#include "msproject/mspproject.h"

#include <QString>
#include <QSet>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace varo {

class CCalendar;
class CProject;
class CTasks;
class ProjectExportView;

/*!
 * Writes the plan as a Microsoft Project file: a new project with the
 * plan's start, its rest days as non-working runs of the calendar, one task
 * per work in outline order with its dates, duration, constraint, priority
 * and successors, saved as an MSPDI ".xml" file. Reads the plan and changes
 * nothing in it, nor in any other file than the target.
 *
 * A work or relation that cannot be exported is left out, the rest goes on,
 * and the export says at the end what was left out.
 */
class VARO_CHART_EXPORT ProjectExport
{
public:
    //! How an export ended.
    enum class Outcome {
        Done,       //!< saved whole
        Incomplete, //!< saved without what could not be exported
        Stopped,    //!< stopped by the user, nothing saved
        Declined,   //!< the user kept the file there was; nothing saved
        Failed      //!< the file could not be written; the old one is as it was
    };

    ProjectExport(const CProject &project, const CCalendar &calendar, const CTasks &tasks, ProjectExportView &view);

    /*!
     * Runs the export into the file \a Text1 names (".xml" added unless it
     * ends with ".xml.xml" so), asking before replacing a file there, and
     * shows what the user must know at the end.
     */
    Outcome run(const QString &Text1);

    //! The path \a Text1 names: it followed by ".xml", or itself where that ends with ".xml.xml".
    static QString targetPath(const QString &Text1);

    //! The project built by the last run (up to where it ended).
    const MspProject &project() const { return *m_msp; }
    //! Works of kind 4 with subworks exported by the last run.
    int32_t MasterPlanCount() const { return m_masterPlanCount; }

private:
    bool build();
    void setProjectOptions();
    bool exportCalendar();
    std::optional<bool> differsFromWeek(double day) const;
    void writeRun(double first, double last, bool rest);
    bool exportWorks();
    void ExportTaskToProject(const CTaskPtr &work, MspTasks &tasks);
    std::pair<double, double> taskDates(const CTask &work) const;
    void outlineTo(MspTask &task, int32_t level);
    bool exportSuccessors();
    void exportSuccessorsOf(MspTask &task, const CTask &work);
    bool renameTasks();
    Outcome save(const QString &Text1);
    void reportLeftOut();
    void step(const QString &caption);
    bool isSkippedOnPurpose(int32_t id) const;

    const CProject &m_project;
    const CCalendar &m_calendar;
    const CTasks &m_tasks;
    ProjectExportView &m_view;
    std::unique_ptr<MspProject> m_msp;
    //! The work of every task, by row.
    std::vector<CTaskPtr> m_works;
    //! Works left out on purpose (not drawn, Flow 99), with their subworks.
    QSet<int32_t> m_notDrawn;
    QStringList m_leftOut;
    QStringList m_sameStartAndFinish;
    int32_t m_masterPlanCount = 0;
    int m_progress = 0;
    int m_progressMaximum = 0;
};

} // namespace varo
