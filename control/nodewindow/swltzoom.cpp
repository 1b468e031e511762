#include "nodewindow/swltzoom.h"

namespace varo {

namespace {

constexpr float Largest = 1.5f;
constexpr float Smallest = 0.3f;
//! The step is a double added to the single zoom: 1 + 5 steps gives 1.5000001, not 1.5.
constexpr double Step = 0.1;

} // namespace

float SwltZoom::zoomedIn(float zoom)
{
    return Largest > zoom ? float(double(zoom) + Step) : Largest;
}

std::optional<float> SwltZoom::zoomedOut(float zoom)
{
    if (Smallest >= zoom)
        return std::nullopt;
    return float(double(zoom) - Step);
}

} // namespace varo
