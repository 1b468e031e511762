#pragma once

#include "varo_chart_export.h"

#include "model/ctask.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace varo {

class EditDialogs;
struct InteractionState;
class PlanDocument;
class PrintSet;
using PrintSetPtr = std::shared_ptr<PrintSet>;

/*!
 * The control's commands on works, as the popup menu and the host call
 * them: adding and inserting works (through the work dialog), filing a
 * work the host built, the lookups by code and id, delete, raise, lower,
 * the clipboard, renumbering the ids and the work dialog itself. Each ends
 * as the plan operations leave the plan: recalculated and saved, with grid
 * and chart shown again. Of the view they use the bar chart's selection in
 * \a pageModel, the page model the control holds at the time (it replaces
 * it when it attaches to a shared model).
 */
class VARO_CHART_EXPORT WorkCommands
{
public:
    /*!
     * What the commands ask of the control's grid and chart: the grid's
     * current row (0 for none), the bar chart shown again and the kind of the
     * works they add (UserControl1::intDefaultTaskType). Grid and chart follow
     * the document's reports of the other commands.
     */
    struct Host
    {
        std::function<int32_t()> gridRow;
        std::function<void(int32_t)> setGridRow;
        std::function<void()> ShowHDT;
        std::function<int16_t()> defaultTaskType;
    };

    WorkCommands(PlanDocument &state, InteractionState &interaction, PrintSetPtr &pageModel, Host host,
                 EditDialogs &dialogs);

    /*!
     * A new work after the current work, before it (\a bnInsert) or as its
     * first subwork (\a bnChild), or at the end of the top level without a
     * current work, filled in through the work dialog. True when confirmed;
     * a cancelled dialog leaves the plan and the id counter as they were.
     */
    bool WTAdd(bool bnChild, bool bnInsert);
    //! Files \a NewTask before \a oldTask (at the end of the top level without one) in the plan's own
    //! work list, without dialog or calculation. Always false.
    bool AddTask(const CTaskPtr &oldTask, const CTaskPtr &NewTask);
    //! A top-level work in no list.
    static CTaskPtr NewTask(int32_t iID, const QString &name, float duration);
    CTaskPtr getTaskFromWBS(const QString &strWBS) const;
    CTaskPtr getTaskFromID(int32_t id) const;

    //! Deletes the selected works after confirmation, recalculates and shows the chart again.
    void DelTask();
    void UpgradeTask();
    void DegradeTask();
    //! 6 cut, 7 copy, 8 paste, 9 nothing: then the selection is cleared.
    void TaskClipboardCommand(int16_t code);
    //! Ids 1, 2, 3 ... in list order, in the works table and the node streams too.
    void redrawTaskID();

    //! The work dialog on the current work; false without one, for a read-only one or while open.
    bool ShowWorkInfoDialog();

private:
    CTaskPtr makeWork(const QString &name) const;
    QString nextTopLevelCode() const;
    void shiftFollowing(CTaskPtr work);

    PlanDocument &m_state;
    InteractionState &m_interaction;
    PrintSetPtr &m_pageModel;
    Host m_host;
    EditDialogs &m_dialogs;
    bool m_workDialogOpen = false;
};

} // namespace varo
