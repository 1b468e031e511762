#pragma once

#include "varo_chart_export.h"

namespace varo {

class MspProject;
struct MspLink;

/*!
 * Turns a Microsoft Project project's durations and lags into the plan's
 * working days, with the minutes of a working day, week and month its
 * options give. The project must outlive it.
 */
class VARO_CHART_EXPORT ProjectLagUnits
{
public:
    explicit ProjectLagUnits(const MspProject &project) : m_project(project) {}

    //! Working days of \a minutes of work time.
    float workDays(double minutes) const;
    /*!
     * Working days of \a link's lag. Elapsed time counts in calendar days
     * of 24 hours, which the plan takes as working days; a percentage is of
     * \a predecessorDays, the predecessor's duration in working days.
     */
    float lagDays(const MspLink &link, float predecessorDays) const;

private:
    const MspProject &m_project;
};

} // namespace varo
