#pragma once

#include "varo_chart_export.h"

#include "model/rect.h"

#include <cstdint>
#include <vector>

class QImage;

namespace varo {

//! One mark drawn on the canvas with an XOR pen.
struct XorMark
{
    enum Shape : uint8_t { Outline, Filled };
    Shape shape = Outline;
    //! Window pixels; an outline runs along the rectangle's edges, both corners included.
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
 * stands removes it. The canvas XORs onto its picture what changed since
 * it last painted (takeUnpainted); a redrawn picture starts it empty.
 */
class VARO_CHART_EXPORT XorOverlay
{
public:
    void draw(const XorMark &mark);
    //! The marks standing now.
    const std::vector<XorMark> &marks() const { return m_marks; }
    //! The picture was drawn afresh: no mark stands on it.
    void clear();
    //! The marks to XOR onto the picture so that it shows marks(): those added or
    //! removed since the last call.
    std::vector<XorMark> takeUnpainted();

private:
    std::vector<XorMark> m_marks;
    std::vector<XorMark> m_painted;
};

//! XORs \a marks onto \a picture (a raster image: XOR needs the raster engine).
VARO_CHART_EXPORT void PaintXorMarks(QImage &picture, const std::vector<XorMark> &marks);

} // namespace varo
