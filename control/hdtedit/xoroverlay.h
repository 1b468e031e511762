#pragma once

#include "varo_chart_export.h"

#include "model/rect.h"

#include <cstdint>
#include <vector>

namespace varo {

//! One mark drawn on the canvas with an XOR pen.
struct XorMark
{
    enum Shape : uint8_t { Outline, Filled };
    Shape shape = Outline;
    //! Window pixels; an outline runs along the rectangle's edges.
    RECT rect;
    //! 0x00BBGGRR.
    int32_t colour = 0xFFFFFF;
    //! 0 solid, 2 dotted.
    int16_t style = 0;
    int16_t width = 1;
    bool operator==(const XorMark &) const = default;
};

/*!
 * The selection marks and drag shadows standing on the canvas picture.
 * An XOR pen erases what it draws a second time, so drawing a mark that
 * stands removes it; the canvas paints what is left over its picture with
 * an XOR raster operation. A redraw of the picture starts it empty.
 */
class VARO_CHART_EXPORT XorOverlay
{
public:
    void draw(const XorMark &mark);
    const std::vector<XorMark> &marks() const { return m_marks; }
    void clear() { m_marks.clear(); }

private:
    std::vector<XorMark> m_marks;
};

} // namespace varo
