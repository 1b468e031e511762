#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <array>
#include <cstdint>

namespace varo {

class CProject;
class PrintSet;

/*!
 * The printed date window of the other-settings dialog. Its offsets are
 * calendar days from the project's start day: the first printed day and
 * the day after the last. Without a window the whole drawn plan prints,
 * restTime calendar days (the plan's duration in working days would cut
 * off its rest days).
 */
class VARO_CHART_EXPORT DateWindow
{
public:
    //! The window stored in \a printSet (for the kinds that keep one) over \a project.
    DateWindow(const PrintSet &printSet, const CProject &project);

    //! The first and the last printed day, day serials.
    double firstDay() const { return m_first; }
    double lastDay() const { return m_last; }
    //! The remark block's period cells (its entries 11 to 16): "总工期", the
    //! number of days, "开始日期", the first day, "结束日期", the last day.
    std::array<QString, 6> summary() const;

    //! The offsets stored for the picked \a first and \a last days: each
    //! kept within 0 and the drawn length of \a project.
    static std::pair<int32_t, int32_t> offsets(double first, double last, const CProject &project);

private:
    double m_first;
    double m_last;
    QString m_days;
};

} // namespace varo
