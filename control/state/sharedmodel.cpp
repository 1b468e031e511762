/*
 * Builds one linked set of plan objects and shares it among the controls of the process. acquire()
 * finds or creates the set under a mutex, and attach() points a control's state at the same
 * objects. The process keeps only a weak pointer, so the holders of the returned pointer decide
 * how long the model lives. The destructor takes apart the links the constructor made.
 */
#include "state/sharedmodel.h"

#include "model/w_r_ini_file.h"
#include "state/controlstate.h"

#include <mutex>

namespace varo {

namespace {

std::mutex &modelMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::weak_ptr<SharedModel> &processModel()
{
    // Weak on purpose of lifetime: it must not keep the model alive. Once the last holder lets go,
    // lock() gives null and the next acquire() builds a new model.
    static std::weak_ptr<SharedModel> model;
    return model;
}

} // namespace

SharedModel::SharedModel()
    : Project(std::make_shared<CProject>()), Calendar(std::make_shared<CCalendar>()),
      Tasks(std::make_shared<CTasks>()), IniFile(std::make_shared<W_R_InI_File>()),
      printSet(std::make_shared<PrintSet>()), dNodes(std::make_shared<CNodes>()), dFws(std::make_shared<CFworks>()),
      RelationTasks(std::make_shared<CTasks>()), ShownTasks(std::make_shared<CTasks>())
{
    Project->Name = u"工程项目"_qs;
    Project->Tasks = Tasks;
    Project->Calendar = Calendar;
    printSet->mHDT = std::make_shared<CHDT>();
    printSet->mZYT = std::make_shared<CZYT>();
    printSet->mDWLT = std::make_shared<CDWLT>();
    printSet->mSWLT = std::make_shared<CSWLT>();
    printSet->mHDT->mTasks = Tasks;
    printSet->mSWLT->mTasks = Tasks;
    printSet->mDWLT->mTasks = Tasks;
    printSet->mHDT->SelTasks = std::make_shared<CTasks>();
    printSet->mDWLT->dNodes = dNodes;
    printSet->mDWLT->dFws = dFws;
}

SharedModel::~SharedModel()
{
    // The views hold the work list and the project holds it too: the links
    // go before the objects, so nothing outlives the model through them.
    const CHDTPtr hdt = printSet->mHDT;
    hdt->mTasks.reset();
    hdt->SelTasks.reset();
    // The constructor sets no calendar here; this drops one the view was given since.
    hdt->mCalendar.reset();
    printSet->mSWLT->mTasks.reset();
    printSet->mDWLT->mTasks.reset();
    printSet->mHDT.reset();
    printSet->mZYT.reset();
    printSet->mDWLT.reset();
    printSet->mSWLT.reset();
    Project->Tasks.reset();
    Project->Calendar.reset();
}

std::shared_ptr<SharedModel> SharedModel::acquire()
{
    const std::lock_guard lock(modelMutex());
    // Looking up and creating happen under one lock, so two threads cannot each make a model.
    std::shared_ptr<SharedModel> model = processModel().lock();
    if (!model) {
        // The constructor is private, which std::make_shared could not call.
        model.reset(new SharedModel);
        processModel() = model;
    }
    return model;
}

bool SharedModel::exists()
{
    const std::lock_guard lock(modelMutex());
    return !processModel().expired();
}

// IniFile, RelationTasks and ShownTasks are not handed over; they are reached through the model
// itself.
void SharedModel::attach(ControlState &state) const
{
    state.Project = Project;
    state.Calendar = Calendar;
    state.Tasks = Tasks;
    state.printSet = printSet;
    state.dNodes = dNodes;
    state.dFws = dFws;
}

} // namespace varo
