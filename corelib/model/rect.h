#pragma once

#include <cstdint>

namespace varo {

/*! A rectangle of four 32-bit coordinates, held and passed by value. */
struct RECT
{
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    bool operator==(const RECT &) const = default;
};

} // namespace varo
