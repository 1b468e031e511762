#pragma once

#include "varo_core_export.h"

#include <cstdint>
#include <vector>

namespace varo {

class DrawObject;

/*!
 * A pie chart: a circle cut into filled sectors whose angles are
 * proportional to whole-number values, each in the colour at its index.
 * A host draws it on a picture of its own; no chart uses it.
 */
class VARO_CORE_EXPORT CLpiE
{
public:
    //! Radius in the surface's units.
    int16_t R = 0;
    //! Centre.
    int32_t Y = 0;
    int32_t x = 0;
    int32_t Id = 0;

    //! Keeps copies of the values and their colours (0x00BBGGRR).
    void GetData(const std::vector<int32_t> &Mdata, const std::vector<int32_t> &Mcolor);

    //! Draws the sectors counter-clockwise from 3 o'clock, outlined in black;
    //! a single value gives a full red disc and no values draw nothing. The
    //! fill style is kept. With two values or more, raises subscript out of
    //! range (9) with a colour missing, overflow (6) beyond 32 bits and
    //! division by zero (11) for a total of 0, all before anything is drawn.
    void DrawPIe(DrawObject &myo) const;

private:
    //! Sector end angles in radians, single precision as the pie counts them;
    //! none for fewer than two values.
    std::vector<float> endAngles() const;

    std::vector<int32_t> m_data;
    std::vector<int32_t> m_colors;
};

} // namespace varo
