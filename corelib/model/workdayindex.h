#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace varo {

/*!
 * Prefix counts of working days for one state of a working calendar: its
 * two-week rest pattern and its exception days (each of which inverts the
 * pattern for its day). It answers how many working days lie before a day
 * and which day is the working day of a given rank, so that the calendar
 * never walks day by day.
 *
 * Two layers give the same counts. A table per day over a window of days
 * (a prefix count and the list of working days) answers in constant time;
 * it is built around the first day asked about and grows on demand, up to a
 * bounded size. Outside it, a binary search over the exception days, with
 * the pattern counted by whole cycles, answers for any day.
 *
 * Days are whole day serials; the cycle is anchored on day 8 (position 0).
 * Counts start at an origin below every day the calendar asks about, so only
 * the difference of two counts has a meaning. The calendar builds one index
 * per state and drops it when its flags or exceptions change.
 */
class WorkdayIndex
{
public:
    /*!
     * Which day's pattern flag applies to a day. A date with a time of day
     * reads the pattern at its rounded serial: before noon its own day, after
     * noon the next day, at noon exactly the even one of the two. Exceptions
     * always apply to the day itself.
     */
    enum class Shift { SameDay, NextDay, EvenDay };

    static constexpr int cycleDays = 14;

    //! \a exceptionDays sorted, without repeats, none below the origin (day -6).
    WorkdayIndex(const std::array<bool, cycleDays> &restPattern, std::vector<int64_t> exceptionDays);

    //! Working days from the origin up to, not including, \a day.
    int64_t countBefore(int64_t day, Shift shift);

    //! The working day with 0-based \a rank in the order countBefore counts;
    //! none when the pattern has no working day and no exception lies beyond.
    std::optional<int64_t> dayOfRank(int64_t rank, Shift shift);

private:
    // The table over days [first, first + before.size() - 1).
    struct Window
    {
        int64_t first = 0;
        int64_t countAtFirst = 0;
        std::vector<int32_t> before;  // working days in [first, first + i)
        std::vector<int32_t> working; // offsets from first of the working days, in order
    };

    struct Reading
    {
        std::array<bool, cycleDays> rest {};
        std::array<int32_t, cycleDays + 1> before {}; // working positions in [0, p)
        std::array<int32_t, cycleDays> position {};   // position of the j-th working one
        int perCycle = 0;
        std::vector<int64_t> adjustBefore; // exceptions [0, j): days turned working minus days turned rest
        Window window;
    };

    Reading makeReading(const std::array<bool, cycleDays> &restPattern, Shift shift) const;
    int64_t searchCountBefore(int64_t day, const Reading &r) const;
    std::optional<int64_t> searchDayOfRank(int64_t rank, const Reading &r) const;
    int64_t patternCountBefore(int64_t day, const Reading &r) const;
    std::optional<int64_t> patternDayOfRank(int64_t rank, const Reading &r) const;
    bool cover(Reading &r, int64_t day) const;
    void fill(Reading &r, int64_t first, int64_t end) const;

    std::vector<int64_t> m_exceptions;
    std::array<Reading, 3> m_readings;
};

} // namespace varo
