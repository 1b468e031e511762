#pragma once

#include "layoutrecords.h"
#include "splicedrows.h"

#include <unordered_map>
#include <utility>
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
    //! The rows of the output lines and points while blocks are spliced; written into them after the last.
    SplicedRows rows;
    //! Every relation read, and every work read with its block's id: the plan as given, for
    //! telling a cycle the plan itself makes from one the layout would make.
    std::vector<PendingRelation> planRelations;
    std::vector<std::pair<int32_t, int32_t>> workBlocks;

    void appendLine(const LayoutLine &line)
    {
        firstLineOfWork.try_emplace(line.workId, int32_t(lines.size()));
        lines.push_back(line);
    }

    /*!
     * Keeps the points \a keeps (asked of each old number) in their order,
     * numbered anew, their ident too; answers each old point's new number,
     * -1 for one dropped. The lines are left to the caller to renumber.
     */
    template<typename Keeps>
    std::vector<int32_t> keepPoints(Keeps keeps)
    {
        std::vector<int32_t> position(points.size(), -1);
        std::vector<LayoutPoint> kept;
        kept.reserve(points.size());
        for (std::size_t p = 0; p < points.size(); ++p) {
            if (!keeps(p))
                continue;
            position[p] = int32_t(kept.size());
            kept.push_back(points[p]);
            kept.back().ident = position[p];
        }
        points.swap(kept);
        return position;
    }
};

} // namespace arroplot
