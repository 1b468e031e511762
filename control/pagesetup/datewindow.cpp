/*
 * Turns the stored day offsets, or the whole drawn plan when no window is set, into a first and a
 * last printed day, and turns picked days back into offsets. Both directions count from the start
 * day without its time, so they must share startDay().
 */
#include "datewindow.h"

#include "base/dayserial.h"
#include "base/vbnumbers.h"
#include "device/printset.h"
#include "model/cproject.h"
#include "model/drawingend.h"

#include <algorithm>

namespace varo {

namespace {

//! The serial of the project's start day, its time of day dropped.
double startDay(const CProject &project)
{
    return vb::toSerial(vb::serialToDate(project.StartDate));
}

QString formatted(double serial)
{
    return vb::serialToDate(serial).toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

DateWindow::DateWindow(const PrintSet &printSet, const CProject &project)
{
    const double start = startDay(project);
    if (printSet.blnTimeRegion()) {
        m_first = start + printSet.StartTimeRegion();
        // The end offset is exclusive: offsets 0 and 10 print ten days, the last being start + 9.
        m_last = start + printSet.EndTimeRegion() - 1;
        m_days = QString::number(printSet.EndTimeRegion() - printSet.StartTimeRegion());
    } else {
        m_first = start;
        m_last = DrawingEnd(project) - 1;
        m_days = vb::singleText(project.restTime);
    }
}

std::array<QString, 6> DateWindow::summary() const
{
    return {QStringLiteral("总工期"), m_days,           QStringLiteral("开始日期"),
            formatted(m_first),     QStringLiteral("结束日期"), formatted(m_last)};
}

std::pair<int32_t, int32_t> DateWindow::offsets(double first, double last, const CProject &project)
{
    const double start = startDay(project);
    // Not below 0, because std::clamp needs an upper bound no smaller than the lower.
    const double length = std::max(0.0, vb::Round(project.restTime));
    const auto within = [length](double day) { return vb::CLng(std::clamp(vb::Round(day), 0.0, length)); };
    // Picking start + 4 to start + 9 gives 4 and 10, if the plan is that long.
    return {within(first - start), within(last - start + 1)};
}

} // namespace varo
