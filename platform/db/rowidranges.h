#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace varo {

//! The rowids \a first to \a last split into \a parts ranges of about one size, each from its first to its last rowid.
inline std::vector<std::pair<int64_t, int64_t>> rowidRanges(int64_t first, int64_t last, int64_t parts)
{
    std::vector<std::pair<int64_t, int64_t>> ranges;
    const int64_t step = (last - first) / parts + 1;
    for (int64_t part = 0; part < parts; ++part) {
        const int64_t from = first + part * step;
        ranges.emplace_back(from, part + 1 == parts ? last : from + step - 1);
    }
    return ranges;
}

} // namespace varo
