#pragma once

#include "varo_chart_export.h"

#include <optional>

namespace varo {

/*!
 * The zoom steps of the single-code window, in single precision: a tenth
 * a step, up to 1.5 and down to just under 0.3.
 */
class VARO_CHART_EXPORT SwltZoom
{
public:
    //! One step in; at or past 1.5 the zoom becomes 1.5.
    static float zoomedIn(float zoom);
    //! One step out, or none at 0.3 and below.
    static std::optional<float> zoomedOut(float zoom);
};

} // namespace varo
