#pragma once

#include <cstdint>

namespace varo {

/*! A point of two 32-bit coordinates (pixels), held and passed by value. */
struct POINTAPI
{
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const POINTAPI &) const = default;
};

} // namespace varo
