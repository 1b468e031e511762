#pragma once

#include "model/tasktype.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

class CCalendar;
class CProject;
class PlanRows;

/*!
 * The network times of one calculation, kept apart from the works until the
 * whole calculation has succeeded: one set of the members the calculation
 * writes per row, filled from the works and computed in place.
 *
 * Each compute step reads the rows whose values its work takes: the caller
 * runs it once per work, after all of them (a topological order of the
 * pass's graph). Times count working days from the project's StartDate.
 */
class NetworkTimes
{
public:
    NetworkTimes(const PlanRows &rows, const CProject &project, const CCalendar &calendar);

    //! Summaries marked as such, auxiliary works given their one day.
    void prepare();
    void computeForward(int32_t row);
    //! The project duration: the largest early finish of the top-level works.
    float projectEnd() const;
    void computeBackward(int32_t row, float end);
    /*!
     * The last pass in list order: fixed windows checked against their
     * children, finish constraints reported, auxiliary works stretched over
     * their free float. False, after its message, at the first window its
     * children overrun.
     */
    bool finish();

    //! Exchanges the computed values with the works' own: once commits them, twice takes them back.
    void exchange();

private:
    struct Times
    {
        float PlanTime;
        float TES;
        float TEF;
        float TLS;
        float TLF;
        float FF;
        float FT;
        float drwES;
        float drwEF;
        任务类型 kind;
    };

    struct Span
    {
        float first;
        float last;
    };

    void forwardWindow(int32_t row);
    void constrainStart(int32_t row);
    void startFromPredecessors(int32_t row);
    Span childrenSpan(int32_t row, bool late) const;
    bool overrunsWindow(int32_t row) const;
    void removeMissing(int32_t row, bool successors, const std::vector<double> &ids);

    const PlanRows &m_rows;
    const CCalendar &m_calendar;
    double m_startDate;
    std::vector<Times> m_times;
    QHash<int32_t, QString> m_lists[2]; // relation lists rewritten without entries naming no work
};
