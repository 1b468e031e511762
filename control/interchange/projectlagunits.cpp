#include "interchange/projectlagunits.h"

#include "msproject/msplink.h"
#include "msproject/mspproject.h"

namespace varo {

namespace {

constexpr double kMinutesPerElapsedDay = 24 * 60;

} // namespace

float ProjectLagUnits::workDays(double minutes) const
{
    return float(minutes / m_project.MinutesPerDay);
}

float ProjectLagUnits::lagDays(const MspLink &link, float predecessorDays) const
{
    if (link.lagFormat == MspLink::Percent || link.lagFormat == MspLink::ElapsedPercent)
        return float(link.lag / 100 * predecessorDays);
    const double minutes = link.linkLag(m_project) / 10;
    // Each elapsed unit is numbered one above its unit of work time.
    const bool elapsed = link.lagFormat % 2 == 0;
    return elapsed ? float(minutes / kMinutesPerElapsedDay) : workDays(minutes);
}

} // namespace varo
