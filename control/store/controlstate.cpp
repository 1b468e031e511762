/*
 * Sets up a control's plan objects and looks after its working folder and live database. The
 * database and its works cursor are set, closed, taken out and put back as a pair, since the
 * cursor is built on that database. While they are out or closed, the two accessors raise instead
 * of returning a reference.
 */
#include "store/controlstate.h"

#include "db/database.h"
#include "db/dberror.h"
#include "db/tablecursor.h"
#include "store/workstablesink.h"

#include <QDir>
#include <QTemporaryDir>

namespace varo {

ControlState::ControlState()
{
    Project->Tasks = Tasks;
    Project->Calendar = Calendar;
    // The network view draws the nodes and dummy works the store loads.
    printSet->mDWLT->dNodes = dNodes;
    printSet->mDWLT->dFws = dFws;
}

ScheduleModel ControlState::scheduleModel()
{
    // Each call makes a new sink, but the scratch data and the change list are the same objects
    // every time.
    return ScheduleModel{Tasks, Project, Calendar, std::make_shared<WorksTableSink>(*this), m_scratch, m_changes};
}

PrintSetPtr ControlState::makePrintSet()
{
    auto printSet = std::make_shared<PrintSet>();
    printSet->mHDT = std::make_shared<CHDT>();
    printSet->mHDT->SelTasks = std::make_shared<CTasks>();
    printSet->mDWLT = std::make_shared<CDWLT>();
    printSet->mSWLT = std::make_shared<CSWLT>();
    printSet->mZYT = std::make_shared<CZYT>();
    return printSet;
}

ControlState::~ControlState()
{
    // Closed here, before the members go, so the database is no longer open when m_folder removes
    // its directory.
    closeLiveDatabase();
}

QString ControlState::privateFolder()
{
    if (!m_folder) {
        // mkdtemp: a new folder only this user can enter, whatever else runs.
        auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/varo-XXXXXX"));
        if (!folder->isValid())
            throw DbError(DbError::EngineFailure, folder->errorString());
        // Kept only once it is valid, so a failed attempt leaves m_folder null and the next call
        // tries again.
        m_folder = std::move(folder);
    }
    return m_folder->path();
}

Database &ControlState::liveDatabase() const
{
    if (!m_live)
        throw VbError(VbError::ObjectNotSet);
    return *m_live;
}

TableCursor &ControlState::worksCursor() const
{
    if (!m_worksCursor)
        throw VbError(VbError::ObjectNotSet);
    return *m_worksCursor;
}

void ControlState::setLiveDatabase(std::unique_ptr<Database> db)
{
    closeLiveDatabase();
    // Needs a non-null db. The cursor stays valid after the move below, which passes on ownership
    // without moving the database object. If making the cursor throws, nothing is live.
    m_worksCursor = std::make_unique<TableCursor>(*db, QStringLiteral("工作表"), QStringLiteral("ID"));
    m_live = std::move(db);
}

void ControlState::closeLiveDatabase()
{
    // The cursor goes first because it works on the database.
    m_worksCursor.reset();
    m_live.reset();
}

ControlState::LiveConnection ControlState::takeLiveConnection()
{
    return LiveConnection {std::move(m_live), std::move(m_worksCursor)};
}

void ControlState::restoreLiveConnection(LiveConnection live)
{
    closeLiveDatabase();
    m_live = std::move(live.db);
    m_worksCursor = std::move(live.works);
}

} // namespace varo
