#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace varo {

/*!
 * The count box of a time ruler: one label every Interval units. The text
 * is read by its leading number (Val); the box corrects 0 and anything
 * above the spinner's maximum as it is typed, and only a text rounding
 * (half to even) to 1..Max gives an interval.
 */
class VARO_CHART_EXPORT RulerCount
{
public:
    static constexpr int16_t Max = 160;

    //! The text the box shows instead of \a text ("1" for 0, Max for more); none when it stands.
    static std::optional<QString> corrected(const QString &text);
    //! The interval \a text stands for; none when it rounds below 1 or above Max.
    static std::optional<int16_t> interval(const QString &text);
};

} // namespace varo
