#include "interchange/projectlagunits.h"

#include "msproject/msplink.h"
#include "msproject/mspproject.h"

namespace varo {

namespace {

constexpr double kMinutesPerElapsedDay = 24 * 60;

} // namespace

ProjectLagUnits ProjectLagUnits::of(const MspProject &project)
{
    return {double(project.MinutesPerDay), double(project.MinutesPerWeek), double(project.DaysPerMonth)};
}

float ProjectLagUnits::workDays(double minutes) const
{
    return float(minutes / minutesPerDay);
}

float ProjectLagUnits::lagDays(double lag, int32_t format, float predecessorDays) const
{
    switch (format) {
    case MspLink::Minutes:
        return workDays(lag);
    case MspLink::Hours:
        return workDays(lag * 60);
    case MspLink::Weeks:
        return workDays(lag * minutesPerWeek);
    case MspLink::Months:
        return float(lag * daysPerMonth);
    case MspLink::ElapsedMinutes:
        return float(lag / kMinutesPerElapsedDay);
    case MspLink::ElapsedHours:
        return float(lag / 24);
    case MspLink::ElapsedWeeks:
        return float(lag * 7);
    case MspLink::ElapsedMonths:
        return float(lag * 30);
    case MspLink::Percent:
    case MspLink::ElapsedPercent:
        return float(lag / 100 * predecessorDays);
    default:
        return float(lag);
    }
}

} // namespace varo
