#pragma once

#include <QPoint>
#include <QSize>
#include <cstdint>

namespace varo {

class CTask;
class PrintSet;

/*!
 * Where single-code boxes fall on the target: the box size at the page
 * model's scale and each work's top-left corner, from its position at zoom 1
 * less the view's offsets. Shared by the lines, boxes and shadows.
 */
class SwltGeometry
{
public:
    SwltGeometry(const PrintSet &page, QSize boxAtZoom1);

    float scale() const { return m_scale; }
    int32_t w() const { return m_w; }
    int32_t h() const { return m_h; }
    QPoint corner(const CTask &work) const;
    //! True when the box at \a corner lies wholly outside \a area (edges touching count as inside).
    bool outside(QPoint corner, QSize area) const;

    //! A work with a grid row that is no flow piece: it has a box and lines.
    static bool drawable(const CTask &work);

private:
    float m_scale;
    int32_t m_offsetX;
    int32_t m_offsetY;
    int32_t m_w;
    int32_t m_h;
};

} // namespace varo
