#pragma once

#include <cstdint>

namespace varo {

class PrintSet;
struct PageTarget;

/*!
 * The line widths and spacing of the page frame in target pixels. On
 * pictures the base line is 2 pixels and the frame offset is unscaled; on
 * paper the base line is 30 twips in printer pixels and the offset follows
 * the drawing scale.
 */
struct FrameUnits
{
    //! Base line width b.
    int32_t base = 2;
    //! Frame unit U: half the base line.
    int32_t unit = 1;
    //! Frame offset A: how far the outer line lies outside the inner one.
    int32_t offset = 3;
    //! The thick pen, BorderLineWeight + 1 units; the thin pen is one unit.
    int32_t thick = 1;

    //! The frame's units for \a print's BorderLineWeight on \a target at drawing scale \a s.
    static FrameUnits of(const PrintSet &print, const PageTarget &target, float s);
};

} // namespace varo
