#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace varo {

/*!
 * The working calendar's walks done the slow way, one calendar day at a
 * time, with the accumulators and tests exactly as the walks describe them:
 * the reference the calendar's indexed answers are compared with. Errors are
 * raised as VbError, like the calendar's. Test code only.
 */
class LiteralCalendar
{
public:
    std::array<bool, 15> weeklyRest {};
    std::vector<double> restDays; //!< the exception list, in order

    void AddRestDay(double d);
    void RemoveRestDay(double d);

    bool IsWeeklyRest(double d) const;
    bool IsRest(double d) const;
    bool IsRestDay(double d) const;
    float GetDays(double sd, float n, bool bnS) const;
    double GetWorkDate(double sd, float n, bool bnS) const;
    float GetWorkDays(double sd, double ed) const;
    //! The rest-day count, or -1 where the calendar reports a fault in the work's duration.
    int GetRestDays(double sd, float SngT, bool blnS, float planTime) const;

private:
    float forwardDays(double sd, float n, bool bnS) const;
    float backwardDays(double sd, float n) const;
};

} // namespace varo
