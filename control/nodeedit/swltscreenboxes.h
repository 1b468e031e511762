#pragma once

#include "model/ctask.h"
#include "model/rect.h"
#include "varo_chart_export.h"

#include <QPoint>
#include <QSize>
#include <cstdint>
#include <vector>

namespace varo {

class CTasks;

/*!
 * Where the works' boxes stand on the single-code canvas at a zoom and the
 * view's offsets (zoom-1 pixels). Rectangles are canvas pixels with right
 * and bottom outside, as the platform's point-in-rectangle test has them.
 * Only shown works are hit or caught; a work later in the list lies on top.
 */
class VARO_CHART_EXPORT SwltScreenBoxes
{
public:
    SwltScreenBoxes(float zoom, int32_t offsetX, int32_t offsetY, QSize box);

    float zoom() const { return m_zoom; }
    //! \a work's box on the canvas.
    RECT box(const CTask &work) const;
    //! The middle 80 % of \a box in each direction: a press there drags, on the rest it draws a relation.
    RECT inner(const RECT &box) const;
    //! A drag outline whose top-left corner is (\a left, \a top), a box wide and high.
    RECT outline(int32_t left, int32_t top) const;
    //! The topmost shown work of \a works whose box holds \a at, null when none; \a rc receives its box.
    CTaskPtr hit(const CTasks &works, QPoint at, RECT &rc) const;
    //! The shown works of \a works, in list order, whose boxes meet the band between the corners \a a and \a b.
    std::vector<CTaskPtr> inBand(const CTasks &works, QPoint a, QPoint b) const;

    static bool contains(const RECT &r, QPoint at);

private:
    float m_zoom;
    int32_t m_offsetX;
    int32_t m_offsetY;
    QSize m_box;
};

} // namespace varo
