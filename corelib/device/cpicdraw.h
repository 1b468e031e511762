#pragma once

#include "varo_core_export.h"

#include <cstdint>

namespace varo {

class DrawObject;
struct CPic;

/*!
 * Draws picture notes on a picture: the drawing member of CPic, which keeps
 * only the note's data. The picture goes through the picture's surface, so
 * it reaches the window, the printer and the metafile alike.
 */
class VARO_CORE_EXPORT CPicDraw
{
public:
    //! Draws \a pic with its top-left at (x, Y) in device pixels, its size
    //! scaled by \a fx and rounded. A note without a picture draws nothing.
    static void PicOut(const CPic &pic, DrawObject &myo, int32_t x, int32_t Y, float fx);
};

} // namespace varo
