#pragma once

#include "neighbourclasses.h"

#include <array>
#include <cstdint>
#include <vector>

namespace arroplot {

/*!
 * Answers, for the finish-to-start relations of one merge group, whether
 * drawing the two ends a and b of a relation as one node would imply a
 * dependency the relations do not have: it does unless every event that
 * enters a or b (S) has a relation to every event that a or b leaves to (T),
 * both taken without a and b themselves.
 *
 * Checking S x T pair by pair costs the product of their sizes for every
 * relation, which is cubic in a large complete group. Events with the same
 * successors answer alike, so each event keeps its predecessors by their
 * successor class, and a class is checked once per relation; whether one
 * class's successors hold another's is worked out once per pair of classes.
 */
class MergeSafety
{
public:
    //! The group's distinct (from, to) event pairs with from != to, sorted; events below \a eventCount.
    void assign(const std::vector<std::pair<int32_t, int32_t>> &pairs, std::size_t eventCount);
    bool mergeIsSafe(int32_t a, int32_t b);

private:
    //! A successor class among an event's predecessors: how many of them it holds, the first two.
    struct SourceClass
    {
        int32_t successorClass;
        int32_t count;
        std::array<int32_t, 2> members;
    };

    void listSourceClasses();
    //! True when every successor of \a event but a and b is a successor of the class.
    bool covers(int32_t successorClass, int32_t event, int32_t a, int32_t b);

    NeighbourClasses m_successors;
    NeighbourClasses m_predecessors;
    std::vector<std::pair<int32_t, int32_t>> m_reversed;
    //! By local number in m_predecessors.
    std::vector<std::size_t> m_sourceBegin;
    std::vector<SourceClass> m_sources;
};

} // namespace arroplot
