#pragma once

#include "nodedraw/swltflowblock.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace varo {

class CTask;
class CTasks;

/*!
 * The placement of one work of the single-code layout and of everything
 * reached from it (AuToSwlt2), walked with a stack of its own: each entry
 * is one work under way, with what it has placed so far. Grid cells go
 * into Cx2 (column) and Cy2 (row) of the works of the plan it is given.
 */
class SwltPlacement
{
public:
    explicit SwltPlacement(const CTasks &plan) : m_plan(plan) {}

    //! Places \a work at \a cell and raises \a reached to the last row and column used.
    void place(CTask &work, SwltGridCell cell, SwltGridCell &reached);

    SwltPlacement(const SwltPlacement &) = delete;
    SwltPlacement &operator=(const SwltPlacement &) = delete;

private:
    enum class Stage { Children, Links, Successors };

    struct Visit
    {
        CTask *work = nullptr;
        SwltGridCell cell;
        //! The largest row and column used from the work on.
        SwltGridCell used;
        Stage stage = Stage::Children;
        bool childrenPlaced = false;
        int32_t nextChild = 1;
        std::vector<CTask *> successors;
        size_t nextSuccessor = 0;
        int32_t successorColumn = 0;
        int32_t placedSuccessors = 0;
        int32_t firstRow = 0;
        int32_t lastRow = 0;
        //! The successor whose placement is under way.
        CTask *pending = nullptr;
    };

    void begin(CTask &work, SwltGridCell cell);
    //! Goes on with the top visit; false when it is done.
    bool advance(Visit &visit);
    bool placeChildren(Visit &visit);
    void placeLinks(Visit &visit);
    bool placeSuccessors(Visit &visit);
    void takeSuccessorRow(Visit &visit);
    std::vector<CTask *> successorsOf(const CTask &work) const;
    //! What the caller of the top visit passed to be raised: the visit below it, or the outer caller's.
    SwltGridCell &callerReached();

    const CTasks &m_plan;
    std::vector<Visit> m_visits;
    SwltGridCell *m_outerReached = nullptr;
};

} // namespace varo
