/*
 * Gives the nodes consecutive shown numbers by taking, again and again, a node whose incoming
 * arrows have all been used up. The arrows are pairs of node numbers gathered from the dummy works
 * and the works; the sort turns them into positions in one list of nodes. Texts are written only
 * once the sort has reached every node.
 */
#include "netdraw/dwltnodenumbers.h"

#include "model/cfworks.h"
#include "model/cnodes.h"
#include "model/ctasks.h"
#include "netdraw/expandedsummary.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <queue>
#include <tuple>

namespace varo {

namespace {

//! Which free node comes next: unused last, then leftmost, highest, lowest point number.
struct Later
{
    const std::vector<CNodePtr> *nodes;
    bool operator()(size_t a, size_t b) const
    {
        const CNode &x = *(*nodes)[a], &y = *(*nodes)[b];
        // The priority queue keeps its greatest element on top, so > turns the order round and
        // brings the smallest tuple up first; false sorts before true, which holds Tag 1 nodes
        // back.
        return std::tuple(x.Tag == 1, x.Nx, x.Ny, x.n) > std::tuple(y.Tag == 1, y.Nx, y.Ny, y.n);
    }
};

} // namespace

bool NumberDwltNodesByArrows(CNodes &nodes, const std::vector<DwltArrow> &arrows)
{
    std::vector<CNodePtr> list(nodes.begin(), nodes.end());
    QHash<int32_t, size_t> index;
    index.reserve(qsizetype(list.size()));
    for (size_t i = 0; i < list.size(); ++i)
        index.insert(list[i]->n, i);
    std::vector<std::vector<size_t>> next(list.size());
    std::vector<int32_t> incoming(list.size(), 0);
    for (const auto &[from, to] : arrows) {
        const auto a = index.constFind(from), b = index.constFind(to);
        if (a == index.constEnd() || b == index.constEnd() || *a == *b)
            continue;
        // A repeated arrow is stored twice and counted twice, so the countdown below still reaches
        // zero exactly once.
        next[*a].push_back(*b);
        ++incoming[*b];
    }
    std::priority_queue<size_t, std::vector<size_t>, Later> free(Later{&list});
    for (size_t i = 0; i < list.size(); ++i)
        if (incoming[i] == 0)
            free.push(i);
    std::vector<size_t> order;
    order.reserve(list.size());
    while (!free.empty()) {
        const size_t i = free.top();
        free.pop();
        order.push_back(i);
        for (size_t j : next[i])
            if (--incoming[j] == 0)
                free.push(j);
    }
    // Nodes on a cycle or behind one never count down to zero: with arrows 1-2, 2-3 and 3-2 only
    // node 1 gets into the order, 1 of 3, and nothing is written.
    if (order.size() != list.size())
        return false;
    for (size_t k = 0; k < order.size(); ++k)
        list[order[k]]->Text = QString::number(k + 1);
    return true;
}

std::vector<DwltArrow> DwltArrows(const CTasks &works, const CFworks &dummies)
{
    std::vector<DwltArrow> arrows;
    arrows.reserve(size_t(works.Count() + dummies.Count()));
    for (const CFworkPtr &dummy : dummies)
        arrows.emplace_back(dummy->S, dummy->E);
    // An expanded summary counts here only once its first child has a grid row, not while that
    // child is drawn without one.
    for (const CTaskPtr &work : works)
        if (work->Ns >= 1 && work->Ne >= 1 && FirstChildRow(*work) <= 0)
            arrows.emplace_back(work->Ns, work->Ne);
    return arrows;
}

bool NumberDwltNodes(const CTasks &works, CNodes &nodes, const CFworks &dummies)
{
    return NumberDwltNodesByArrows(nodes, DwltArrows(works, dummies));
}

bool OrderDwltNodeNumbers(const CTasks &works, CNodes &nodes, CFworks &dummies)
{
    QStringList orphans;
    for (const CFworkPtr &dummy : dummies)
        if (!nodes.Item(QString::number(dummy->S)) || !nodes.Item(QString::number(dummy->E)))
            orphans << QString::number(dummy->Id);
    // Removal waits until the walk is over, so the collection does not change under its own
    // iterators.
    for (const QString &key : orphans)
        dummies.Remove(key);
    return NumberDwltNodes(works, nodes, dummies);
}

} // namespace varo
