#pragma once

#include "base/keyedcollection.h"
#include "varo_core_export.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>

namespace varo {

class CTask;
class WorkdayIndex;

/*!
 * The working calendar of a plan: which calendar days are worked, and every
 * conversion between working days (the schedule's unit) and calendar days
 * (the charts' unit). The control holds one for the open plan; dialogs edit
 * working copies filled by Copy.
 *
 * A day is a rest day when the two-week weekly pattern says so, inverted when
 * the day is in the exception list RestDays (a holiday on a working day, a
 * worked day on a rest day). Pattern flags 0 to 13 are Sunday to Saturday of
 * two alternating weeks, the cycle anchored on Sunday 7 January 1900 (day
 * serial 8); a date's pattern day is its serial rounded half to even, so a
 * time after noon reads the next day's flag. Flag 14 is kept but unused.
 *
 * Dates are day serials. Working-day counts are singles and may be
 * fractional; the walks between the two count in single precision, as the
 * stored plans' times were computed. Answers come from a prefix count of
 * working days (WorkdayIndex) rebuilt after any change of flags or
 * exceptions, so no question walks day by day. A walk that cannot end
 * inside the date range (1 January 100 to 31 December 9999) raises overflow
 * (6), saying so when the pattern has no working day and no worked
 * exception lies ahead; one that would reach back before the anchor raises
 * subscript out of range (9), as the pattern has no index there.
 *
 * Not thread-safe: the index is built, and grows, inside const members. A
 * copy builds an index of its own, so a copy may answer on another thread
 * while the calendar it was copied from answers on this one.
 */
class VARO_CORE_EXPORT CCalendar
{
public:
    CCalendar() = default;
    CCalendar(const CCalendar &other);
    CCalendar &operator=(const CCalendar &other);
    CCalendar(CCalendar &&) noexcept = default;
    CCalendar &operator=(CCalendar &&) noexcept = default;
    ~CCalendar() = default;

    //! The exception list: items are the dates added (time of day kept), one
    //! per calendar day, in the order added.
    const KeyedCollection<double> &RestDays() const { return m_restDays; }
    //! Replaces the exception list by a copy of \a restDays.
    void setRestDays(const KeyedCollection<double> &restDays);

    //! Whether an exception falls on \a d's calendar day; the pattern plays no part.
    bool IsRestDay(double d) const;
    //! Adds \a d as an exception unless its calendar day has one already.
    void AddRestDay(double d);
    //! Removes the exception of \a d's calendar day, if any.
    void RemoveRestDay(double d);
    //! Rest days in the two-week pattern (flags 0 to 13).
    int16_t WeeklyRestCount() const;

    /*!
     * Rest days met while walking the working days of \a SngT from \a sd
     * itself: a fraction above 0.1 counts as a whole day. With \a blnS and a
     * work that has a duration, the rest days right after the last working
     * day count too. Reports any failure to the user as a fault in
     * \a aTask's duration and returns 0.
     */
    int16_t GetRestDays(double sd, float SngT, bool blnS, const CTask &aTask) const;
    //! Working days from \a sd to \a ed, both days included: the span (to two
    //! decimals) less the rest days among the calendar days it touches.
    float GetWorkDays(double sd, double ed) const;
    //! The date \a n working days from \a sd: \a sd + GetDays(\a sd, \a n, \a bnS).
    double GetWorkDate(double sd, float n, bool bnS = false) const;
    /*!
     * Calendar days that \a n working days occupy from \a sd (negative \a n
     * counts backwards). With \a bnS, a forward span ending on a day
     * boundary takes in the rest days that follow, so it points at the next
     * working day. For \a n = 0, the rest days starting at \a sd.
     */
    float GetDays(double sd, float n, bool bnS = false) const;
    //! Flag \a i, 0 to 14; raises 9 outside.
    bool GetWeeklyRest(int16_t i) const;
    //! Sets flag \a i, 0 to 14; raises 9 outside.
    void SetWeeklyRest(int16_t i, bool b);
    //! The pattern's flag for \a d alone.
    bool IsWeeklyRest(double d) const;
    //! Whether \a d is a rest day: its pattern flag, inverted by an exception on its day.
    bool IsRest(double d) const;
    //! Makes this calendar equal to \a cc (flag 14 keeps its own value).
    void Copy(const CCalendar &cc);

private:
    WorkdayIndex &index() const;
    void changed() { m_index.reset(); }
    void countException(double item, int delta);
    int64_t walk(double base, int direction, int64_t firstStep, int64_t workDays, bool thenRestRun) const;
    int64_t walkForward(int64_t firstDay, double fraction, int64_t workDays, bool thenRestRun) const;
    int64_t walkBackward(int64_t firstDay, double fraction, int64_t workDays) const;
    int64_t walkBeforeAnchor(double base, int direction, int64_t firstStep, int64_t workDays, bool thenRestRun) const;
    int64_t restDaysBetween(int64_t first, int64_t last) const;
    float forwardDays(double sd, float n, bool bnS) const;
    float backwardDays(double sd, float n) const;

    KeyedCollection<double> m_restDays;
    std::map<int64_t, int> m_exceptionDays; // calendar day -> entries of RestDays on it
    std::array<bool, 15> m_weeklyRest {};
    mutable std::shared_ptr<WorkdayIndex> m_index; // this calendar's own; dropped when it changes
};

using CCalendarPtr = std::shared_ptr<CCalendar>;

} // namespace varo
