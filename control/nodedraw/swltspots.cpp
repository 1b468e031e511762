/*
 * Copies what the relation drawing reads of each work into one vector in list order, then indexes
 * that vector by work id. The index is either a plain table or a hash, chosen once from the range
 * of the ids, and find() tells which one is in use by whether the table is empty.
 */
#include "nodedraw/swltspots.h"

#include "base/prefetch.h"
#include "model/ctask.h"
#include "model/ctasks.h"
#include "nodedraw/swltgeometry.h"

#include <algorithm>

namespace varo {

namespace {

// Ids numbered in steps of ten or so still fit the table; sparser ones go to the hash.
constexpr int64_t denseSpread = 16;
constexpr int64_t denseSlack = 1024;

} // namespace

SwltSpots::SwltSpots(const CTasks &works)
{
    m_spots.reserve(size_t(works.Count()));
    // Starting at 0 keeps most from going negative, so an empty list still gets a table of one
    // unused entry.
    int32_t least = 0, most = 0;
    constexpr int ahead = 8;
    auto next = works.begin();
    for (int i = 0; i < ahead && next != works.end(); ++i)
        ++next;
    for (const CTaskPtr &work : works) {
        if (next != works.end()) {
            prefetch::line(&(*next)->Id);
            prefetch::line(&(*next)->Flow);
            prefetch::line(&(*next)->drawNum);
            prefetch::line(&(*next)->Cx2);
            ++next;
        }
        m_spots.push_back({QPoint(work->Cx2, work->Cy2), work.get(), work->join1, work->Cx2 >= 0 && work->Cy2 >= 0,
                           SwltGeometry::drawable(*work)});
        least = std::min(least, work->Id);
        most = std::max(most, work->Id);
    }
    // For 100 works the limit is 16 * 100 + 1024 = 2624: ids 0 to 2624 get a table, while an id of
    // 2625 or a negative one sends all to the hash.
    const bool dense = least >= 0 && int64_t(most) <= denseSpread * int64_t(m_spots.size()) + denseSlack;
    if (dense)
        m_dense.assign(size_t(most) + 1, -1);
    else
        m_sparse.reserve(qsizetype(m_spots.size()));
    for (size_t i = 0; i < m_spots.size(); ++i) {
        const int32_t id = m_spots[i].work->Id;
        // The first work of an id is the one the list finds under it.
        if (dense && m_dense[size_t(id)] < 0)
            m_dense[size_t(id)] = int32_t(i);
        else if (!dense && !m_sparse.contains(id))
            m_sparse.insert(id, int32_t(i));
    }
}

const SwltSpots::Spot *SwltSpots::find(int32_t id) const
{
    int32_t i = -1;
    // A dense table has at least one entry, so an empty one means the hash was filled.
    if (!m_dense.empty())
        i = id >= 0 && size_t(id) < m_dense.size() ? m_dense[size_t(id)] : -1;
    else
        i = m_sparse.value(id, -1);
    return i < 0 ? nullptr : &m_spots[size_t(i)];
}

} // namespace varo
