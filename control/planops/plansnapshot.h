#pragma once

#include "model/ctasks.h"

#include <QString>
#include <memory>
#include <vector>

namespace varo {

class ControlState;

/*!
 * What the outline operations change of some works (ids, codes, levels,
 * kinds, progress, relation lists, tree and sibling links, children), of the
 * plan's work list and the clipboard (their works and order), and of the
 * control's outline state, taken before an operation so that an operation
 * failing halfway can put memory back as it was while its table writes roll
 * back.
 */
class PlanSnapshot
{
public:
    PlanSnapshot(ControlState &state, const std::vector<CTaskPtr> &works);

    //! Every work of \a list.
    static std::vector<CTaskPtr> worksOf(const CTasks &list);
    //! \a work and its descendants, depth-first.
    static void addSubtree(std::vector<CTaskPtr> &works, const CTaskPtr &work);

    void restore() const;

private:
    struct Work
    {
        CTaskPtr work;
        int32_t Id;
        QString Name;
        QString WBS;
        int16_t BLevel;
        任务类型 kind;
        int16_t childNum;
        int32_t drawNum;
        float percent1;
        float waitTime1;
        double factS;
        double factE;
        QString join;
        QString join1;
        std::weak_ptr<CTask> parent;
        std::weak_ptr<CTask> previous;
        std::weak_ptr<CTask> next;
        std::vector<CTaskPtr> children;
    };

    struct List
    {
        CTasksPtr list;
        std::vector<CTaskPtr> works;
        CTaskPtr workTask;
    };

    static List keep(const CTasksPtr &list);
    static void putBack(const List &kept);
    static void refill(CTasks &list, const std::vector<CTaskPtr> &works);

    ControlState &m_state;
    std::vector<Work> m_works;
    List m_plan;
    List m_clipboard;
    CTasksPtr m_clipboardList;
    CTaskPtr m_current;
    int32_t m_taskMaxID;
    bool m_keyChange;
    bool m_operationDone;
    bool m_flowSelection;
};

} // namespace varo
