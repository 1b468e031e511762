#pragma once

#include "model/ccalendar.h"
#include "model/ctasks.h"
#include "schedule/calcscratch.h"
#include "schedule/scratchallocator.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace varo {

class CProject;
class NetworkTimes;
class PassGraphBuilder;
class PlanRows;
class WorkChanges;

/*!
 * One schedule calculation of a plan: run() computes every work's network
 * times apart from the works and reports what the user must know, draw()
 * the drawing times and the project end they lead to; exchange() then writes
 * them into the works and the project at once, and the same exchange() again
 * takes them back.
 *
 * The passes take their works in the order of their graphs (PassGraph), so
 * each work is computed once, after every work whose values it reads. Works
 * that no pass reaches keep their times.
 *
 * Its arrays live in the scratch it is given, until it ends.
 */
class NetworkCalculation
{
public:
    NetworkCalculation(CTasks &tasks, CProject &project, const CCalendar &calendar, CalcScratch &scratch);
    ~NetworkCalculation();

    /*!
     * Computes the plan. False for an empty plan, for relations that form a
     * cycle (shown as "网络有回路！" with the works of the cycle) and for a
     * fixed window its children overrun (after its message); the works and
     * the project are untouched in every case. Errors of the model (a
     * calendar that cannot count, a work below the top level without its
     * parent) are raised, with the same guarantee.
     */
    bool run(int32_t startId);

    //! Whether the relations form a cycle, shown as run() shows it; nothing is computed.
    bool findCycle();

    /*!
     * After run() returned False: whether a fixed window its children overrun
     * ended it. The network times are then those of the passes, the last pass
     * done for the works before that window only, and exchange() can write
     * them; the project's keyChange keeps its value, as nothing is saved.
     */
    bool overrun() const { return m_overrun; }

    /*!
     * The drawing times of every work after run(), as CProject::CalDrwTime
     * gives them, and the project length and end date, as the project will
     * have them with \a tasks and \a calendar set. Raises what the calendar
     * raises; nothing is written.
     */
    void draw(const CTasksPtr &tasks, const CCalendarPtr &calendar);

    //! Exchanges the network times (\a network) and the drawing times
    //! (\a drawing) with those of the works and the project.
    void exchange(bool network, bool drawing);
    //! After an exchange that committed them, marks in \a changes the works whose stored members it changed.
    void markChanged(bool network, bool drawing, WorkChanges &changes) const;

private:
    //! A pass's graph in order, or the cycle that stops it, and the nodes its initial queue reaches.
    struct PassOrder
    {
        std::optional<LargeVector<int32_t>> order;
        std::vector<int32_t> cycle;
        std::optional<LargeVector<uint8_t>> reached;
    };

    PassOrder orderOf(const PassGraphBuilder &builder, int32_t startId) const;
    std::optional<LargeVector<int32_t>> passRows(const PassGraphBuilder &builder, const PassOrder &pass) const;

    // First, so that it ends after every array taken from the scratch.
    CalcScratch::Session m_session;
    CalcScratch &m_scratch;
    CTasks &m_tasks;
    CProject &m_project;
    const CCalendar &m_calendar;
    std::unique_ptr<PlanRows> m_rows;
    std::unique_ptr<NetworkTimes> m_times;
    // The project's members the calculation writes, held like the works' times.
    float m_pjtime = 0;
    float m_restTime = 0;
    bool m_keyChange = false;
    bool m_overrun = false;
    float m_drawnTime = 0;
    double m_endDate = 0;
    CTasksPtr m_drawnTasks;
    CCalendarPtr m_drawnCalendar;
};

} // namespace varo
