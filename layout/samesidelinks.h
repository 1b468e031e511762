#pragma once

#include "disjointsets.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace arroplot {

/*!
 * The "same side as" pointers of a batch of sibling branches, where one call
 * can redirect every branch pointing at one branch to another. Branches
 * pointing at the same branch share a set whose root holds the target, so a
 * redirection merges two sets instead of passing over the batch. A branch
 * that is pointed elsewhere leaves its set by taking a fresh element.
 */
class SameSideLinks
{
public:
    //! \a count branches pointing nowhere (-1), room for \a pointings calls of point().
    SameSideLinks(std::size_t count, std::size_t pointings);

    int32_t target(std::size_t branch);
    void point(std::size_t branch, int32_t target);
    //! Every branch pointing at \a from points at \a to instead.
    void redirect(int32_t from, int32_t to);

private:
    int32_t join(int32_t element, int32_t target);

    DisjointSets m_sets;
    std::vector<int32_t> m_elementOf;
    //! Per root element: the branch its set points at.
    std::vector<int32_t> m_target;
    //! Per target: an element of the set pointing at it.
    std::unordered_map<int32_t, int32_t> m_setOf;
    int32_t m_nextElement = 0;
};

} // namespace arroplot
