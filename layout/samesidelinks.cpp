/*
 * Tracks where each branch points through disjoint sets, with the target kept at a set's root.
 * point gives the branch a fresh element and leaves the old one behind, so each call uses up one
 * of the pointings reserved in the constructor.
 */
#include "samesidelinks.h"

namespace arroplot {

SameSideLinks::SameSideLinks(std::size_t count, std::size_t pointings)
    : m_elementOf(count), m_target(count + pointings, -1)
{
    m_sets.reset(count + pointings);
    for (std::size_t b = 0; b < count; ++b)
        m_elementOf[b] = join(m_nextElement++, -1);
}

int32_t SameSideLinks::target(std::size_t branch)
{
    return m_target[std::size_t(m_sets.find(m_elementOf[branch]))];
}

void SameSideLinks::point(std::size_t branch, int32_t target)
{
    m_elementOf[branch] = join(m_nextElement++, target);
}

int32_t SameSideLinks::join(int32_t element, int32_t target)
{
    // \a element is a root of its own; it joins the set pointing at target, or starts it.
    m_target[std::size_t(element)] = target;
    const auto [it, fresh] = m_setOf.try_emplace(target, element);
    if (!fresh)
        m_sets.attach(element, m_sets.find(it->second));
    return element;
}

void SameSideLinks::redirect(int32_t from, int32_t to)
{
    const auto it = m_setOf.find(from);
    if (from == to || it == m_setOf.end())
        return;
    // The map may hold an element that is no longer a root, and only a root's target is read.
    const int32_t root = m_sets.find(it->second);
    m_setOf.erase(it);
    m_target[std::size_t(root)] = to;
    const auto [there, fresh] = m_setOf.try_emplace(to, root);
    if (!fresh)
        m_sets.attach(root, m_sets.find(there->second));
}

} // namespace arroplot
