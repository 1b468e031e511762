#pragma once

#include "varo_core_export.h"

#include <QPoint>
#include <QSize>
#include <cstdint>

class QImage;

namespace varo::gfx {

//! How a block copy combines the source with the destination, by GDI's codes.
enum BlockRop : uint32_t {
    SRCCOPY = 0x00CC0020, //!< the source replaces the destination
    SRCAND = 0x008800C6,  //!< source AND destination: white leaves the destination as it was
};

/*!
 * Copies the block of \a size at \a from in \a source onto \a dest at \a at,
 * pixel for pixel, as GDI's BitBlt between two pictures. Only the part that
 * lies inside both pictures is copied; a block of no width or height copies
 * nothing. The source is read in the destination's pixel format; the two may
 * be the same picture, the blocks overlapping. Pictures of less than a byte
 * per pixel are left as they are.
 */
VARO_CORE_EXPORT void BitBlt(QImage &dest, QPoint at, QSize size, const QImage &source, QPoint from, BlockRop rop);

} // namespace varo::gfx
