/*
 * Builds a directed graph with two nodes per work, its start and its finish, and answers cycle and
 * reachability questions on it. The constructor does all the linking and then computes the
 * components once, so onOneCycle only compares two numbers, while leadsTo searches the graph at
 * each call. Works that were not read have no node, and questions about them give false.
 */
#include "planevents.h"

#include "strongcomponents.h"

namespace arroplot {

PlanEvents::PlanEvents(const LayoutState &state)
{
    // Every work needs its index before the first link, because link drops an edge whose work is
    // not found.
    for (const auto &[work, block] : state.workBlocks)
        m_indexOf.try_emplace(work, int32_t(m_indexOf.size()));
    m_next.resize(2 * m_indexOf.size());
    for (const auto &[work, block] : state.workBlocks) {
        link(work, true, work, false);
        if (block != 0) {
            link(block, true, work, true);
            link(work, false, block, false);
        }
    }
    for (const auto &relation : state.planRelations) {
        const bool fromStart = relation.type == StartStart || relation.type == StartFinish;
        const bool toStart = relation.type == FinishStart || relation.type == StartStart;
        link(relation.predId, fromStart, relation.succId, toStart);
    }
    m_component = LowestOfComponents(m_next);
}

int32_t PlanEvents::node(int32_t work, bool start) const
{
    const auto it = m_indexOf.find(work);
    // The work with index 3 has its start at node 6 and its finish at node 7.
    return it == m_indexOf.end() ? -1 : 2 * it->second + (start ? 0 : 1);
}

void PlanEvents::link(int32_t from, bool fromStart, int32_t to, bool toStart)
{
    const int32_t a = node(from, fromStart), b = node(to, toStart);
    if (a >= 0 && b >= 0 && a != b)
        m_next[std::size_t(a)].push_back(b);
}

bool PlanEvents::onOneCycle(int32_t from, bool fromStart, int32_t to, bool toStart) const
{
    const int32_t a = node(from, fromStart), b = node(to, toStart);
    return a >= 0 && b >= 0 && m_component[std::size_t(a)] == m_component[std::size_t(b)];
}

bool PlanEvents::leadsTo(int32_t from, bool fromStart, int32_t to, bool toStart) const
{
    const int32_t a = node(from, fromStart), b = node(to, toStart);
    if (a < 0 || b < 0)
        return false;
    // Marking nodes as they are pushed makes the search end on cycles too. An event leads to
    // itself.
    std::vector<char> seen(m_next.size(), 0);
    std::vector<int32_t> todo {a};
    seen[std::size_t(a)] = 1;
    while (!todo.empty()) {
        const int32_t n = todo.back();
        todo.pop_back();
        if (n == b)
            return true;
        for (int32_t m : m_next[std::size_t(n)]) {
            if (!seen[std::size_t(m)]) {
                seen[std::size_t(m)] = 1;
                todo.push_back(m);
            }
        }
    }
    return false;
}

} // namespace arroplot
