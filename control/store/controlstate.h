#pragma once

#include "varo_chart_export.h"

#include "base/colorchooser.h"
#include "base/filechooser.h"
#include "base/fontchooser.h"
#include "device/printset.h"
#include "model/cfworks.h"
#include "model/cnodes.h"
#include "model/cproject.h"
#include "model/ccalendar.h"
#include "model/ctasks.h"
#include "schedule/schedulemodel.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <memory>

class QTemporaryDir;

namespace varo {

class Database;
class KeptPlanTables;
class TableCursor;

/*!
 * The control's state apart from its widgets: the shared plan objects, the
 * state the outline and clipboard commands share (current work, clipboard,
 * flags), the display globals the settings keep, the working database's
 * private folder and path, the live database and the works cursor on its
 * "工作表". Each control has its own, so two controls never share a working
 * database.
 */
class VARO_CHART_EXPORT ControlState
{
public:
    ControlState();
    ~ControlState();
    ControlState(const ControlState &) = delete;
    ControlState &operator=(const ControlState &) = delete;

    CTasksPtr Tasks = std::make_shared<CTasks>();
    CProjectPtr Project = std::make_shared<CProject>();
    CCalendarPtr Calendar = std::make_shared<CCalendar>();
    //! The double-code network's nodes and dummy works.
    std::shared_ptr<CNodes> dNodes = std::make_shared<CNodes>();
    std::shared_ptr<CFworks> dFws = std::make_shared<CFworks>();
    //! The page model, with the bar chart, network, single-code network and resource chart view models it serves.
    PrintSetPtr printSet = makePrintSet();
    //! Days the time axis shows before the plan start.
    int32_t DaysBeforeStart = 0;

    //! The work the outline and clipboard commands centre on; null when none.
    CTaskPtr CurrentTask;
    //! Copies of cut (Sele 2) or copied (Sele 3) works, keyed by id; null until the first cut or copy.
    CTasksPtr ClipboardTasks;
    //! Set by an outline or clipboard operation that changed the plan: the command then recalculates and refreshes.
    bool OperationDone = false;
    //! The current work of the selection is a flow sub-work (Flow 2).
    bool FlowSelection = false;

    /*!
     * An id-change batch under way: the works-table row of every id as the
     * batch found them before its first change, and the works (by temporary
     * id) whose change is not completed yet. Empty between batches.
     */
    struct IdChangeBatch
    {
        QHash<int32_t, qint64> rowsByOldId;
        QSet<int32_t> inChange;
    };
    IdChangeBatch idChanges;

    //! Line-width factor of the double-code network drawing.
    float dwltLineWidth = 1;
    //! Node radius in pixels of the double-code network when its nodes show numbers.
    int16_t DwltNodeSize = 9;
    //! Vertical time lines on the charts (0 or 1).
    int16_t TimeRuler_Vert = 0;
    //! The double-code network layout must be regenerated.
    bool bnAutoDwlt = false;

    //! The control's common file dialog; the base one answers every dialog as cancelled.
    std::shared_ptr<FileChooser> comdlg = std::make_shared<FileChooser>();
    //! The control's font and colour dialogs; the base ones cancel every dialog.
    std::shared_ptr<FontChooser> fontDialog = std::make_shared<FontChooser>();
    std::shared_ptr<ColorChooser> colorDialog = std::make_shared<ColorChooser>();

    //! The shared model for the schedule calculation, saving into the live works table.
    ScheduleModel scheduleModel();
    //! The works whose rows the live works table must be given again.
    WorkChanges &changes() { return *m_changes; }
    //! What the plan file read last holds besides the plan, written back by a save; null for a new plan.
    std::shared_ptr<const KeptPlanTables> keptTables;
    //! The grid header the control applies.
    QString FormatString;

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

private:
    static PrintSetPtr makePrintSet();

    std::shared_ptr<CalcScratch> m_scratch = std::make_shared<CalcScratch>();
    std::shared_ptr<WorkChanges> m_changes = std::make_shared<WorkChanges>();
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_workingPath;
    std::unique_ptr<Database> m_live;
    std::unique_ptr<TableCursor> m_worksCursor;
};

} // namespace varo
