/*
 * Paints a note's picture at a given point, its width and height scaled and rounded half to even:
 * 2.5 becomes 2.
 */
#include "device/cpicdraw.h"

#include "device/drawobject.h"
#include "views/cpic.h"

#include <cmath>

namespace varo {

void CPicDraw::PicOut(const CPic &pic, DrawObject &myo, int32_t x, int32_t Y, float fx)
{
    if (!pic.pic || pic.pic->isNull())
        return;
    const auto scaled = [fx](float size) { return int(std::nearbyint(double(size) * double(fx))); };
    myo.PaintPicture(*pic.pic, x, Y, scaled(pic.Pwidth), scaled(pic.Pheight));
}

} // namespace varo
