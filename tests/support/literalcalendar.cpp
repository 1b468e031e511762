/*
 * Answers calendar questions by asking, one day after another, whether that day is a rest day.
 * IsRest combines a fourteen-day pattern with the exception list, and the counting methods walk
 * over it. GetWorkDate adds the result of GetDays, which hands positive lengths to a forward walk
 * and negative ones to a backward walk. Dates are day serials whose fraction is the time of day,
 * and one out of range is raised as an error.
 */
#include "literalcalendar.h"

#include "base/dayserial.h"
#include "base/vberror.h"
#include "base/vbnumbers.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace varo {

namespace {

double checkedDate(double d)
{
    // The bounds lie one day outside the range, so a time on the last day still passes. The
    // negated test also turns away NaN, which fails both comparisons.
    static const double first = vb::toSerial(QDate(100, 1, 1));
    static const double last = vb::toSerial(QDate(9999, 12, 31));
    if (!(d > first - 1 && d < last + 1))
        throw VbError(VbError::Overflow);
    return d;
}

double datePart(double d)
{
    return std::trunc(d);
}

} // namespace

void LiteralCalendar::AddRestDay(double d)
{
    // IsRestDay also checks the range of the date, so an invalid one raises before the list is
    // touched.
    if (!IsRestDay(d))
        restDays.push_back(d);
}

void LiteralCalendar::RemoveRestDay(double d)
{
    const auto it = std::find_if(restDays.begin(), restDays.end(),
                                 [d](double item) { return datePart(item) == datePart(d); });
    if (it != restDays.end())
        restDays.erase(it);
}

bool LiteralCalendar::IsWeeklyRest(double d) const
{
    const auto serial = static_cast<long long>(vb::Round(checkedDate(d)));
    // Serial 8 gives index 0, 21 gives 13 and 22 gives 0 again. The remainder keeps the sign of
    // the dividend, so serial 7 gives -1 and raises.
    const long long index = (serial - 8) % 14;
    if (index < 0)
        throw VbError(VbError::SubscriptOutOfRange);
    return weeklyRest[static_cast<size_t>(index)];
}

bool LiteralCalendar::IsRest(double d) const
{
    bool flag = IsWeeklyRest(d);
    for (double item : restDays) {
        if (std::trunc(item) == std::trunc(d)) {
            // A listed day inverts the pattern, so an entry can also turn a weekly rest day into a
            // working day. Stopping at the first match keeps a duplicate entry from inverting it
            // back.
            flag = !flag;
            break;
        }
    }
    return flag;
}

bool LiteralCalendar::IsRestDay(double d) const
{
    checkedDate(d);
    return std::any_of(restDays.begin(), restDays.end(), [d](double item) { return datePart(item) == datePart(d); });
}

float LiteralCalendar::GetDays(double sd, float n, bool bnS) const
{
    checkedDate(sd);
    if (n == 0) {
        // Rest days that reach past the last date end with it, where the pattern works after them.
        static const double lastDay = vb::toSerial(QDate(9999, 12, 31));
        const bool patternWorks = std::find(weeklyRest.begin(), weeklyRest.begin() + 14, false) != weeklyRest.begin() + 14;
        int32_t c = 0;
        while (IsRest(sd + c)) {
            ++c;
            // Without this stop the next IsRest would raise for a date out of range. With a
            // pattern of rest days only, that error is left to come.
            if (patternWorks && std::trunc(sd) + c > lastDay)
                break;
        }
        return float(c);
    }
    return n > 0 ? forwardDays(sd, n, bnS) : backwardDays(sd, n);
}

float LiteralCalendar::forwardDays(double sd, float n, bool bnS) const
{
    const double end = sd + double(n);
    const bool boundary = end - std::trunc(end) == 0;
    // The part of the first day already gone is owed. From 10.5 with n = 1 and day 11 a rest day,
    // t runs -0.5, 0.5, 0.5, 1.5, and the result is 2, which leads to 12.5.
    float t = float(std::trunc(sd) - sd);
    int32_t c = 0;
    for (double day = std::trunc(sd);; day += 1) {
        if (IsRest(day))
            ++c;
        else
            t += 1;
        // An end at midnight would fall on the start of the next day, so with bnS the walk goes on
        // through the rest days there. From 10 with n = 2 and day 12 a rest day, the result is 3
        // instead of 2.
        if (bnS && boundary && IsRest(day + 1))
            continue;
        if (t >= n)
            break;
    }
    return float(double(n) + c);
}

float LiteralCalendar::backwardDays(double sd, float n) const
{
    // Going back, the part of the day already gone counts as work. From 10 with n = -1 and day 9 a
    // rest day, the walk ends at day 8 and returns -2.
    float t = float(sd - std::trunc(sd));
    int32_t c = 0;
    for (int32_t k = 1;; ++k) {
        if (IsRest(sd - k))
            ++c;
        else
            t += 1;
        if (std::fabs(n) <= t)
            break;
    }
    return float(double(n) - c);
}

double LiteralCalendar::GetWorkDate(double sd, float n, bool bnS) const
{
    return checkedDate(sd + double(GetDays(sd, n, bnS)));
}

float LiteralCalendar::GetWorkDays(double sd, double ed) const
{
    checkedDate(sd);
    checkedDate(ed);
    // Both end days count, so 10.25 to 12.5 spans 3.25 days, and one rest day between them leaves
    // 2.25.
    const float span = float(vb::Round((ed - sd + 1) * 100) / 100);
    int32_t rest = 0;
    for (double day = std::trunc(sd); day <= std::trunc(ed); day += 1) {
        if (IsRest(day))
            ++rest;
    }
    return float(double(span) - rest);
}

int LiteralCalendar::GetRestDays(double sd, float SngT, bool blnS, float planTime) const
{
    try {
        checkedDate(sd);
        // A fraction of a day mostly takes a whole one: 2.5 becomes 3, while 2.05 stays 2.
        const float padded = SngT + 0.9f;
        const double whole = std::floor(double(padded));
        // Negated so that NaN raises too, before the conversion to an integer.
        if (!(whole <= 2147483647.0))
            throw VbError(VbError::Overflow);
        if (whole < 0)
            throw VbError(VbError::InvalidArgument);
        const auto days = int32_t(whole);
        int16_t rest = 0;
        const auto countRest = [&rest] {
            if (rest == 32767)
                throw VbError(VbError::Overflow);
            ++rest;
        };
        int32_t k = 0;
        for (int32_t worked = 0; worked != days; ++k) {
            if (IsRest(sd + k))
                countRest();
            else
                ++worked;
        }
        // Rest days directly after the last worked day count as well, but only for work that has a
        // planned time.
        if (blnS && planTime > 0) {
            for (; IsRest(sd + k); ++k)
                countRest();
        }
        return rest;
    } catch (const VbError &) {
        return -1;
    }
}

} // namespace varo
