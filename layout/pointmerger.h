#pragma once

#include "disjointsets.h"
#include "layoutblock.h"

#include <vector>

namespace arroplot {

/*!
 * Decides which events of a plain block are drawn as one point: the two
 * ends of every hidden link, and simple junctions where one work arrow meets
 * one zero-length FS, SS or FF relation. Merged events are kept as sets with
 * one root each, so every event resolves to a drawn point however the merges
 * were chained. Shared nodes of two work arrows on different rows take the
 * row their links fit; finally the points are numbered by x, then row.
 */
class PointMerger
{
public:
    explicit PointMerger(LayoutBlock &block) : m_block(block) {}

    void mergeCoincidentEvents();
    void classifyEvent(int32_t event);

private:
    void indexEventArrows();
    bool isMerged(int32_t event);
    void mergeHiddenLinks();
    void mergeJunctions();
    bool junctionTarget(int32_t event, int32_t &target);
    void rowsOfSharedNodes();
    void resolveMerges();
    void numberPoints();

    LayoutBlock &m_block;
    std::vector<std::vector<int32_t>> m_touching;
    DisjointSets m_sets;
    std::vector<char> m_dropped;
};

} // namespace arroplot
