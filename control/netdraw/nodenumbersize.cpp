#include "netdraw/nodenumbersize.h"

#include <algorithm>
#include <utility>

namespace varo {

namespace {

// A font's pixel sizes are whole numbers: past the proportional size, a
// twentieth of the work font's size a step, never below a point.
constexpr int Steps = 20;
constexpr double Smallest = 1;

} // namespace

NodeNumberSize::NodeNumberSize(double points, int pen, Measure measure)
    : m_points(points), m_pen(pen), m_measure(std::move(measure))
{
}

double NodeNumberSize::of(const QString &text, QSize circle)
{
    const quint64 key = quint64(text.size()) << 32 | quint64(quint16(circle.width())) << 16 | quint16(circle.height());
    const auto known = m_sizes.constFind(key);
    if (known != m_sizes.cend())
        return *known;
    const int room = std::max(circle.width() - 2 * m_pen, 0);
    const auto fits = [&](QSize extent) { return extent.width() <= room && extent.height() <= circle.height(); };
    double points = m_points;
    QSize extent = m_measure(text, points);
    if (extent.width() > room) {
        points = std::max(Smallest, points * room / extent.width());
        extent = m_measure(text, points);
    }
    for (int step = 0; step < Steps && points > Smallest && !fits(extent); ++step) {
        points = std::max(Smallest, points - m_points / Steps);
        extent = m_measure(text, points);
    }
    m_sizes.insert(key, points);
    return points;
}

} // namespace varo
