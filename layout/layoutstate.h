#pragma once

#include "layoutrecords.h"
#include "rowoverlaps.h"

#include <unordered_map>
#include <vector>

namespace arroplot {

//! The tables that live for a whole layout call: output points and lines, pending relations.
struct LayoutState
{
    std::vector<LayoutPoint> points;
    std::vector<LayoutLine> lines;
    std::vector<PendingRelation> pending;
    //! For each work id, its first output line, for finding summary arrows.
    std::unordered_map<int32_t, int32_t> firstLineOfWork;
    //! The output lines by row, for splicing.
    RowOverlaps lineRows;

    void appendLine(const LayoutLine &line)
    {
        firstLineOfWork.try_emplace(line.workId, int32_t(lines.size()));
        lines.push_back(line);
    }
};

} // namespace arroplot
