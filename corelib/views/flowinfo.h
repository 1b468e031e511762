#pragma once

#include "base/vbnumbers.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace varo::flowinfo {

//! The whole-number value of item \a index (0-based) of a ","-separated
//! FlowInfo text; 0 when the item is missing or holds no number. Read
//! leniently and held in 64 bits, so the drawing never fails on stored text.
inline int64_t item(const QString &flowInfo, int index)
{
    const QStringList items = flowInfo.split(u',');
    if (index >= items.size())
        return 0;
    const double value = std::trunc(vb::Val(items[index]));
    constexpr double limit = 2147483647.0;
    return int64_t(std::isfinite(value) ? std::clamp(value, -limit, limit) : 0);
}

//! Whether a ","-separated FlowInfo text has item \a index (0-based).
inline bool hasItem(const QString &flowInfo, int index)
{
    return index < flowInfo.count(u',') + 1;
}

} // namespace varo::flowinfo
