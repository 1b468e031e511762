#pragma once

#include <QHash>
#include <QSize>
#include <QString>
#include <functional>

namespace varo {

/*!
 * The font size of the numbers in the node circles of one network drawing:
 * the work font's size, or less for a number wider than the inside of its
 * circle or taller than the circle, so that no circle cuts its number.
 * Sizes are points, as the font takes them; extents are pixels of the
 * drawing's surface. A size is found once per number length and circle
 * box, the digits of a font being of one width.
 */
class NodeNumberSize
{
public:
    //! The extent of a text in the work font at a size in points.
    using Measure = std::function<QSize(const QString &text, double points)>;

    //! Numbers of \a points at most, in circles whose pen is \a pen pixels wide.
    NodeNumberSize(double points, int pen, Measure measure);

    //! The size of \a text in a circle drawn in the box \a circle.
    double of(const QString &text, QSize circle);

private:
    double m_points;
    int m_pen;
    Measure m_measure;
    QHash<quint64, double> m_sizes;
};

} // namespace varo
