#pragma once

#include "model/ctasks.h"
#include "schedule/workchanges.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_set>
#include <vector>

namespace varo {

struct InteractionState;
class PlanDocument;
class Savepoint;

/*!
 * Keeps a plan operation all or nothing, at the cost of what it changes.
 * On entry it keeps the control's flags, the project's figures, the current
 * work, the clipboard and the change set, and opens a savepoint on the live
 * database, and holds the control's change reports until it ends: a
 * committed operation then reports what it changed, a rolled back one
 * nothing. Every change to a work or a list in memory is announced first
 * (touch(), touchOutline(), touchList(), touchCalculated()): the scope keeps
 * what is about to change, a work's members and a list the first time
 * only. Unless commit() is reached, leaving the scope rolls the table back
 * and puts back what was kept.
 *
 * Scopes nest: a routine called inside another's scope joins it. The touch
 * calls are static so that helpers reach the scope of their operation; with
 * no operation running on the control they only mark the change set.
 */
class OperationScope
{
public:
    OperationScope(PlanDocument &state, InteractionState &interaction);
    ~OperationScope();
    OperationScope(const OperationScope &) = delete;
    OperationScope &operator=(const OperationScope &) = delete;

    void commit();

    //! Before any member of \a work changes; marks its row when the plan holds it under its id.
    static void touch(PlanDocument &state, CTask &work);
    //! As touch(), marking nothing: before a work's id changes, its row being marked under the new id.
    static void keep(PlanDocument &state, CTask &work);
    /*!
     * Before only \a work's place changes (links, code, level, child count).
     * Marks no row, only a change of the outline: links are not stored, and
     * the routines that recode write the codes and levels themselves.
     */
    static void touchOutline(PlanDocument &state, CTask &work);
    //! Before works are added to, taken from or reordered in \a list; any but the clipboard marks a change of the outline.
    static void touchList(PlanDocument &state, const InteractionState &interaction, const CTasksPtr &list);
    //! Before a calculation: it writes times, kinds and relation lists into every work of the plan.
    //! Kept at the operation's first calculation only.
    static void touchCalculated(PlanDocument &state);
    /*!
     * The calculation with saving (CalcKeyPath) inside an operation, or
     * alone: what it writes into the works goes back with the operation's
     * rollback. False when the calculation refused the plan.
     */
    static bool calculateWithSaving(PlanDocument &state);

private:
    struct Kept;
    struct KeptList
    {
        CTasksPtr list;
        std::vector<CTaskPtr> works;
        CTaskPtr workTask;
    };

    static OperationScope *activeFor(const PlanDocument &state);
    void keepWork(CTask &work, bool whole);
    void restore() noexcept;
    void restoreFlags() noexcept;

    PlanDocument &m_state;
    InteractionState &m_interaction;
    OperationScope *m_outer = nullptr;
    bool m_joined = false;
    std::unique_ptr<Savepoint> m_writes;
    // Put back last kept first, so that what a work held before the
    // operation wins over what a later keep saw. A deque grows without
    // moving what it holds.
    std::deque<Kept> m_works;
    std::vector<KeptList> m_lists;
    std::unordered_set<const CTask *> m_keptWhole;
    std::unordered_set<const CTasks *> m_keptLists;
    bool m_calculatedKept = false;
    WorkChanges m_changes;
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
