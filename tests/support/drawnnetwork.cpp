/*
 * Works out from node numbers and dummy works which arrows a double-code network joins, and from
 * day positions which arrows miss their nodes. DrawnAsArrow is the filter shared by the arrow list
 * and the position check. The arrow list is what DrawnDependencies then searches.
 */
#include "drawnnetwork.h"

#include "netdraw/expandedsummary.h"

#include <map>
#include <utility>

namespace varo {

bool DrawnAsArrow(const CTask &work)
{
    return work.drawNum != 0 && !IsExpanded(work);
}

std::vector<DrawnArrow> DrawnArrows(const CTasks &works)
{
    std::vector<DrawnArrow> arrows;
    for (const CTaskPtr &work : works)
        if (DrawnAsArrow(*work))
            arrows.push_back({work->Id, work->Ns, work->Ne});
    return arrows;
}

std::set<DrawnDependency> DrawnDependencies(const std::vector<DrawnArrow> &arrows, const CFworks &dummies)
{
    std::multimap<int32_t, int32_t> next;
    for (const CFworkPtr &dummy : dummies)
        next.emplace(dummy->S, dummy->E);
    // Maps each node to the arrows touching it, with 0 for an arrow's start and 1 for its end.
    std::multimap<int32_t, std::pair<int32_t, int>> endsAt;
    for (const DrawnArrow &arrow : arrows) {
        endsAt.emplace(arrow.start, std::pair(arrow.id, 0));
        endsAt.emplace(arrow.end, std::pair(arrow.id, 1));
    }
    std::set<DrawnDependency> found;
    for (const DrawnArrow &arrow : arrows)
        for (const int side : {0, 1}) {
            // Holds the starting node too, so arrows sharing a node are joined without a dummy. It
            // also ends the walk if dummies form a loop.
            std::set<int32_t> reached;
            std::vector<int32_t> todo {side == 0 ? arrow.start : arrow.end};
            while (!todo.empty()) {
                const int32_t node = todo.back();
                todo.pop_back();
                if (!reached.insert(node).second)
                    continue;
                for (auto [it, last] = next.equal_range(node); it != last; ++it)
                    todo.push_back(it->second);
            }
            for (const int32_t node : reached)
                for (auto [it, last] = endsAt.equal_range(node); it != last; ++it)
                    if (it->second.first != arrow.id)
                        found.emplace(arrow.id, it->second.first, side * 2 + it->second.second);
        }
    return found;
}

QStringList WorksOffTheirNodes(const CTasks &works, const CNodes &nodes)
{
    QStringList off;
    for (const CTaskPtr &work : works) {
        if (!DrawnAsArrow(*work))
            continue;
        const CNodePtr start = nodes.Item(QString::number(work->Ns));
        const CNodePtr end = nodes.Item(QString::number(work->Ne));
        // The start must match exactly, while the end node may lie later: a work from 3 to 5
        // passes with nodes at 3 and 6, but not at 4 and 6. A missing node also counts as off.
        if (!start || !end || start->Nx != work->drwPS || end->Nx < work->drwPF)
            off << work->Name;
    }
    return off;
}

} // namespace varo
