#pragma once

#include <cstdint>

namespace varo {

//! A straight line of the double-code network drawing, in device pixels.
struct CSLine
{
    //! Number within its set; the set keys it by its decimal text.
    int32_t Id = 0;
    int32_t X1 = 0;
    int32_t X2 = 0;
    int32_t Y1 = 0;
    int32_t Y2 = 0;
    //! Pen style; node-box edges use 9.
    uint8_t S = 0;
    int32_t c = 0;
    int16_t W = 0;
    int32_t Ns = 0;
    int32_t Ne = 0;
};

} // namespace varo
