#pragma once

#include "model/worktimefields.h"
#include "schedule/scratchallocator.h"
#include "schedule/worktimes.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

namespace varo {

class CCalendar;
class CProject;
class PlanRows;
class WorkChanges;

/*!
 * The network times of one calculation, kept apart from the works until the
 * whole calculation has succeeded: one set of the members the calculation
 * writes per row, taken from the rows and computed in place.
 *
 * Each compute step reads the rows whose values its work takes: the caller
 * runs it once per work, after all of them (a topological order of the
 * pass's graph). Times count working days from the project's StartDate.
 */
class NetworkTimes
{
public:
    //! \a times holds the works' times by row, as PlanRows::takeTimes gives
    //! them; the drawing times go into the same scratch.
    NetworkTimes(const PlanRows &rows, LargeVector<WorkTimes> times, const CProject &project,
                 const CCalendar &calendar);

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
     * children overrun: the works before it have had the last pass, it and
     * the works after it keep the values of the passes. Finish constraints
     * not met are told in one message, before the overrun's.
     */
    bool finish();
    //! Raises overflow (6) when a time left the single range: lags that are
    //! each in range can add up beyond it, and no such time may be stored.
    void requireFinite() const;

    //! The drawing times of every work from the computed times (as
    //! CProject::CalDrwTime gives them); returns the largest early finish drawn.
    float computeDrawing();

    //! Exchanges the computed network times (\a network) and drawing times
    //! (\a drawing) with the works' own: once commits them, twice takes them
    //! back. Exchanged together, drwES and drwEF go straight to the drawn ones.
    void exchange(bool network, bool drawing);
    /*!
     * After an exchange that committed the network times (\a network) or
     * the drawing times (\a drawing): marks in \a changes every work whose
     * stored members (times, floats, kind, relation lists, waitTime1) the
     * exchange changed.
     */
    void markChanged(bool network, bool drawing, WorkChanges &changes) const;

private:
    using Drawn = worktimefields::Values<decltype(worktimefields::drawing)>;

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
    void reportUnmet(const std::vector<int32_t> &rows) const;
    void removeMissing(int32_t row, bool successors, const std::vector<double> &ids);
    void removeOwnMissing(int32_t row);
    bool listEmptyAfter(int32_t row, bool successors) const;
    void exchangeNetwork(int32_t row, bool withDrawnStart);
    void exchangeDrawing(int32_t row);

    const PlanRows &m_rows;
    const CCalendar &m_calendar;
    double m_startDate;
    LargeVector<WorkTimes> m_times;
    LargeVector<Drawn> m_drawn; // by list row
    QHash<int32_t, QString> m_lists[2]; // relation lists rewritten without entries naming no work
};

} // namespace varo
