#pragma once

#include <cstdint>
#include <vector>

namespace arroplot {

/*!
 * Events and points merged into one another: each element points towards the
 * one it was merged into, and find() gives the element that is finally drawn,
 * halving the path on the way. Merging always hangs a root under a target, so
 * no element can point at one that was merged away without being followed.
 */
class DisjointSets
{
public:
    //! \a count elements, each on its own.
    void reset(std::size_t count)
    {
        m_parent.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            m_parent[i] = int32_t(i);
    }

    int32_t find(int32_t element)
    {
        while (m_parent[std::size_t(element)] != element) {
            m_parent[std::size_t(element)] = m_parent[std::size_t(m_parent[std::size_t(element)])];
            element = m_parent[std::size_t(element)];
        }
        return element;
    }

    bool isRoot(int32_t element) const { return m_parent[std::size_t(element)] == element; }

    //! Merges the root \a root into \a target.
    void attach(int32_t root, int32_t target) { m_parent[std::size_t(root)] = target; }

private:
    std::vector<int32_t> m_parent;
};

} // namespace arroplot
