#pragma once

#include "device/printtypes.h"

#include <QPoint>
#include <cstdint>

namespace varo {

/*!
 * The page being composed and where it lies on its target, in target
 * pixels: the page of the grid, its page record and drawable size from the
 * page model, the page origin (left edge of the drawable area, top of the
 * content below the title band) and the body origin, and the scales of
 * the pass.
 */
struct PageSpot
{
    //! Page column and row in the page grid.
    int16_t c = 0;
    int16_t r = 0;
    //! Composed in the thumbnail pass (from the buffers) rather than drawn whole.
    bool thumbnail = false;
    //! The thumbnail's corner, the zoom view's printer offsets, or (0, 0) on paper.
    QPoint base;
    //! Page origin: left edge of the drawable area and top of the content.
    int32_t xa = 0;
    int32_t ya = 0;
    //! Body origin: (xa + P.OffsetPagePicX, ya + P.OffsetPagePicY).
    int32_t x0 = 0;
    int32_t y0 = 0;
    PicType P;
    Size S;
    //! Body width: S.cx less the remark block when it stands at the right.
    int32_t w = 0;
    //! The drawing scale of the pass (PFDSX).
    float s = 1;
    //! The scale of fonts and text notes: PFDSX on pictures, drawPFDSX on paper.
    float fx = 1;
};

} // namespace varo
