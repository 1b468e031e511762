/*
 * Renumbers nodes in works and dummy works, and searches breadth-first for a second route between
 * a work's two nodes. The search shares a queue and a set of seen ids with appendSuccessors, which
 * feeds it the successors of each work taken off the queue.
 */
#include "dwltnodehelpers.h"

#include <QSet>
#include <deque>

namespace varo {

namespace {

//! The work ids a successor list names: the number each entry starts with.
void appendSuccessors(const QString &join1, std::deque<int32_t> &queue, QSet<int32_t> &seen)
{
    // Only entries closed by a semicolon count, as the last piece is skipped: "12;15" yields 12
    // alone, "12;15;" both. An entry without leading digits fails toInt and is dropped.
    const QList<QStringView> entries = QStringView(join1).split(u';');
    for (qsizetype i = 0; i + 1 < entries.size(); ++i) {
        const QStringView entry = entries[i];
        qsizetype digits = 0;
        while (digits < entry.size() && entry[digits].isDigit())
            ++digits;
        bool ok = false;
        const int32_t id = entry.left(digits).toInt(&ok);
        if (ok && !seen.contains(id)) {
            seen.insert(id);
            queue.push_back(id);
        }
    }
}

} // namespace

void DwltNodeHelpers::ReplaceTaskNode(CTasks &works, int32_t oldNode, int32_t newNode)
{
    for (const CTaskPtr &w : works) {
        if (w->Ns == oldNode)
            w->Ns = newNode;
        // A separate test, not an else, so a work with the old number at both ends gets both
        // replaced.
        if (w->Ne == oldNode)
            w->Ne = newNode;
    }
}

void DwltNodeHelpers::ReplaceFworkNode(CFworks &dummies, int32_t oldNode, int32_t newNode)
{
    for (const CFworkPtr &f : dummies) {
        if (f->S == oldNode)
            f->S = newNode;
        if (f->E == oldNode)
            f->E = newNode;
    }
}

bool DwltNodeHelpers::HasParallelWork(const CTasks &works, const CFworks &dummies, const CTask &work)
{
    std::deque<int32_t> queue;
    QSet<int32_t> seen;
    for (const CTaskPtr &w : works)
        if (w->Ns == work.Ns && !seen.contains(w->Id)) {
            seen.insert(w->Id);
            queue.push_back(w->Id);
        }
    // A single work leaving the start node, normally the given one itself, leaves no room for a
    // parallel route.
    if (queue.size() <= 1)
        return false;
    // Nodes from which a dummy work runs into the work's end node.
    QSet<int32_t> dummyStarts;
    for (const CFworkPtr &f : dummies)
        if (f->E == work.Ne)
            dummyStarts.insert(f->S);
    // The given work is in the queue too and counts once when it reaches its own end node, so a
    // parallel route shows only at the second hit.
    int count = 0;
    while (count < 2) {
        if (queue.empty())
            return false;
        const CTaskPtr w = works.itemByNumber(double(queue.front()));
        queue.pop_front();
        // A successor list may name an id that is not in the list of works; such an id is passed
        // over.
        if (!w)
            continue;
        if (w->Ne == work.Ne) {
            ++count;
            continue;
        }
        if (!w->join1.isEmpty())
            appendSuccessors(w->join1, queue, seen);
        // Ending where a dummy work into the end node starts is a hit as well, though the
        // successors queued above are still walked.
        if (dummyStarts.contains(w->Ne))
            ++count;
    }
    return true;
}

} // namespace varo
