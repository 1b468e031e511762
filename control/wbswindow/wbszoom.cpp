/*
 * Multiplies or divides a zoom by 1.5 and clamps it, so 8 goes to 10 and 0.25 to 0.2.
 */
#include "wbswindow/wbszoom.h"

#include <algorithm>

namespace varo {

float WbsZoom::zoomedIn(float zoom)
{
    return std::min(zoom * 1.5f, Largest);
}

float WbsZoom::zoomedOut(float zoom)
{
    const float z = zoom / 1.5f;
    return z <= Smallest ? Smallest : z;
}

} // namespace varo
