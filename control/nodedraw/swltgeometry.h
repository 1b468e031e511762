#pragma once

#include "model/ctask.h"
#include "nodedraw/swltflowblock.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <cstdint>

namespace varo {

struct SwltScene;

/*!
 * Where single-code boxes fall on the target: the box size at the page
 * model's scale and each work's top-left corner, from its position at zoom 1
 * less the view's offsets. Shared by the lines, boxes and shadows.
 */
class SwltGeometry
{
public:
    //! The scene's own scale from the network's corner when it has one, else its page model's scale and offsets.
    explicit SwltGeometry(const SwltScene &scene);

    float scale() const { return m_scale; }
    int32_t w() const { return m_w; }
    int32_t h() const { return m_h; }
    QPoint corner(const CTask &work) const;
    //! The corner of a box at \a at, zoom-1 pixels.
    QPoint corner(QPoint at) const;
    //! As corner, whole pixels held unbounded: a box far off the target at a
    //! large scale lies beyond 32 bits.
    QPointF wideCorner(QPoint at) const;
    //! True when the box at \a corner lies wholly outside \a area (edges touching count as inside).
    bool outside(QPoint corner, QSize area) const;

    /*!
     * The part of the plan, zoom-1 pixels, that can show on \a area with
     * \a reach pixels around it: boxes whose corners lie beyond it are
     * passed over before anything is rounded.
     */
    QRect reachable(QSize area, int reach) const;

    //! A work with a grid row that is no flow piece: it has a box and lines.
    static bool drawable(const CTask &work) { return work.drawNum != 0 && work.Flow != NetworkHiddenWork; }

private:
    SwltGeometry(float scale, int32_t offsetX, int32_t offsetY, QSize boxAtZoom1);

    float m_scale;
    int32_t m_offsetX;
    int32_t m_offsetY;
    int32_t m_w;
    int32_t m_h;
    QSize m_box;
};

} // namespace varo
