#pragma once

#include "varo_chart_export.h"

namespace varo {

//! The zoom steps of the WBS window: a factor of 1.5 a step, from 0.2 up to 10.
class VARO_CHART_EXPORT WbsZoom
{
public:
    static constexpr float Largest = 10;
    static constexpr float Smallest = 0.2f;

    static float zoomedIn(float zoom);
    static float zoomedOut(float zoom);
};

} // namespace varo
