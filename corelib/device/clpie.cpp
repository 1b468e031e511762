/*
 * Turns a list of whole numbers into pie sectors. GetData stores values and colours, endAngles
 * turns the values into running angles, and DrawPIe paints one sector from each end angle to the
 * next.
 */
#include "device/clpie.h"

#include "base/vberror.h"
#include "device/drawobject.h"

#include <cmath>
#include <limits>

namespace varo {

namespace {

constexpr double Pi = 3.14159265358979;
constexpr int SolidFill = 0;
constexpr gfx::Color Black = 0;
constexpr gfx::Color Red = 255;

int64_t checkedLong(int64_t value)
{
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        throw VbError(VbError::Overflow);
    return value;
}

} // namespace

void CLpiE::GetData(const std::vector<int32_t> &Mdata, const std::vector<int32_t> &Mcolor)
{
    m_data = Mdata;
    m_colors = Mcolor;
}

std::vector<float> CLpiE::endAngles() const
{
    std::vector<float> ends;
    if (m_data.size() < 2)
        return ends;
    if (m_colors.size() < m_data.size())
        throw VbError(VbError::SubscriptOutOfRange);
    // The running sum is checked at every step, so a partial sum beyond 32 bits raises overflow
    // even if later values would bring it back.
    int64_t total = 0;
    for (const int32_t value : m_data)
        total = checkedLong(total + value);
    if (total == 0)
        throw VbError(VbError::DivisionByZero);
    float end = 0;
    // Each share of the circle is added to the previous end: values 1 and 3 end at about 1.57 and
    // 6.28.
    for (const int32_t value : m_data) {
        end = float(end + double(checkedLong(int64_t(value) * 2)) * Pi / double(total));
        ends.push_back(end);
    }
    return ends;
}

void CLpiE::DrawPIe(DrawObject &myo) const
{
    // Computed before the fill style changes, so an error leaves the surface untouched.
    const std::vector<float> ends = endAngles();
    const int keptStyle = uint8_t(myo.FillStyle);
    myo.FillStyle = SolidFill;
    myo.ForeColor = Black;
    if (m_data.size() == 1) {
        // One value is the whole pie: its colour is never read.
        myo.FillColor = Red;
        myo.Circle(x, Y, R);
    } else {
        // Not 0, because the negated start must be below zero and -0.0 is not.
        float start = 1e-9f;
        for (size_t i = 0; i < ends.size(); ++i) {
            myo.FillColor = gfx::Color(m_colors[i]);
            if (std::fabs(start - ends[i]) > 0)
                myo.Circle(x, Y, R, std::nullopt, -double(start), -double(ends[i]));
            start = ends[i];
        }
    }
    myo.FillStyle = keptStyle;
}

} // namespace varo
