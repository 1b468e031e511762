#pragma once

#include <cmath>

namespace varo {

//! A zoom factor the mappings can divide by: \a zoom when it is a positive
//! number, else 1 (the unscaled drawing).
inline float usableZoom(float zoom)
{
    return zoom > 0 && std::isfinite(zoom) ? zoom : 1;
}

} // namespace varo
