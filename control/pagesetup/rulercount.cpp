/*
 * Reads a ruler's count text, either to correct it while it is typed or to turn it into an
 * interval.
 */
#include "rulercount.h"

#include "base/vbnumbers.h"

namespace varo {

std::optional<QString> RulerCount::corrected(const QString &text)
{
    const double value = vb::Val(text);
    if (value == 0)
        return u"1"_qs;
    if (value > Max)
        return QString::number(Max);
    return std::nullopt;
}

std::optional<int16_t> RulerCount::interval(const QString &text)
{
    // Rounding comes before the range test: 160.4 gives 160, 0.4 gives none.
    const double value = vb::Round(vb::Val(text));
    if (!(value >= 1 && value <= Max))
        return std::nullopt;
    return int16_t(value);
}

} // namespace varo
