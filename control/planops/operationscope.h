#pragma once

#include "model/ctasks.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace varo {

class ControlState;
class Savepoint;

/*!
 * Keeps a plan operation all or nothing. On entry it takes down what the
 * outline and clipboard routines and the calculation change in memory (the
 * plan's work list and every child list in order, the links, ids, names,
 * codes, levels, kinds, relation lists, progress and calculated times of
 * every work, the project's figures, the clipboard and its marks, the
 * selection and the control's flags) and opens a savepoint on the live
 * database. Unless commit() is reached, leaving the scope rolls the table
 * back and puts the memory back as it was.
 *
 * Scopes nest: a routine called inside another's scope joins it, so a plan
 * is taken down once per operation.
 */
class OperationScope
{
public:
    explicit OperationScope(ControlState &state);
    ~OperationScope();
    OperationScope(const OperationScope &) = delete;
    OperationScope &operator=(const OperationScope &) = delete;

    void commit();

private:
    struct WorkState;
    struct ListState
    {
        CTasksPtr list;
        std::vector<CTaskPtr> works;
        CTaskPtr workTask;
    };

    void capture();
    void captureWorks();
    void restore() noexcept;
    void release() noexcept;
    static ListState listState(const CTasksPtr &list);
    static void restoreList(const ListState &saved);

    ControlState &m_state;
    OperationScope *m_outer = nullptr;
    const ControlState *m_outerState = nullptr;
    bool m_joined = false;
    std::unique_ptr<Savepoint> m_writes;
    std::vector<WorkState> m_works;
    std::vector<ListState> m_lists;
    CTaskPtr m_current;
    CTasksPtr m_clipboard;
    bool m_operationDone = false;
    bool m_flowSelection = false;
    bool m_keyChange = false;
    bool m_dwltChange = false;
    bool m_redraw = false;
    int32_t m_taskMaxID = 0;
    int32_t m_oldMaxID = 0;
    float m_pjtime = 0;
    float m_restTime = 0;
    double m_endDate = 0;
};

} // namespace varo
