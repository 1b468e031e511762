#pragma once

#include <cstdint>
#include <memory>

class CCalendar;
class CProject;
class CTasks;
class NetworkTimes;
class PlanRows;

/*!
 * One schedule calculation of a plan, all or nothing: run() computes every
 * work's network times apart from the works and reports what the user must
 * know; exchange() then writes them, with the project duration, into the
 * works and the project at once, and a second exchange() takes them back.
 *
 * The passes take their works in the order of their graphs (PassGraph), so
 * each work is computed once, after every work whose values it reads. Works
 * that no pass reaches keep their times.
 */
class NetworkCalculation
{
public:
    NetworkCalculation(CTasks &tasks, CProject &project, const CCalendar &calendar);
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

    //! Exchanges the computed values with those of the works and the project.
    void exchange();

private:
    bool reportCycle(const class PassGraph &graph) const;

    CTasks &m_tasks;
    CProject &m_project;
    const CCalendar &m_calendar;
    std::unique_ptr<PlanRows> m_rows;
    std::unique_ptr<NetworkTimes> m_times;
    // The project's members the calculation writes, held like the works' times.
    float m_pjtime = 0;
    float m_restTime = 0;
    bool m_keyChange = false;
};
