#pragma once

#include <QHash>
#include <QPoint>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace varo {

class CTask;
class CTasks;

/*!
 * Every work's box position at zoom 1, found by the work's id without
 * touching the work: the relation drawing looks up one successor per
 * relation of a large plan, most of them far from the target, so the
 * look-ups run over a small table of their own, which also holds what the
 * drawing reads of each predecessor. Built for one drawing, during which
 * the works do not change.
 */
class SwltSpots
{
public:
    struct Spot
    {
        //! Cx2, Cy2.
        QPoint at;
        const CTask *work = nullptr;
        //! The work's successor list (join1), as long as the drawing lasts.
        QStringView successors;
        //! The work has a place (no negative position).
        bool placed = false;
        //! The work has a box and lines (SwltGeometry::drawable).
        bool drawable = false;
    };

    explicit SwltSpots(const CTasks &works);
    //! The work whose id is \a id; null when the list holds none.
    const Spot *find(int32_t id) const;
    //! The works in the list's order.
    const std::vector<Spot> &spots() const { return m_spots; }

private:
    std::vector<Spot> m_spots;
    //! Spot positions by id when the ids are few and small enough for a table, else by hash.
    std::vector<int32_t> m_dense;
    QHash<int32_t, int32_t> m_sparse;
};

} // namespace varo
