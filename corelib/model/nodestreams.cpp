/*
 * Writes each network arrow, work or dummy work, as comma-ended text entries into the lists of the
 * nodes at both its ends. All lists are emptied first, then filled by appending.
 */
#include "model/nodestreams.h"

#include "model/cfworks.h"
#include "model/cnodes.h"
#include "model/ctasks.h"

namespace varo {

namespace {

void append(QString &stream, const QString &sign, int32_t number)
{
    stream += sign + QString::number(number) + u',';
}

// Appends the arrow from node \a start to node \a end, carrying \a id, to both nodes' lists.
void addArrow(CNodes &nodes, int32_t start, int32_t end, int32_t id, const QString &sign)
{
    if (const CNodePtr from = nodes.Item(QString::number(start))) {
        append(from->outNodSteam, sign, end);
        append(from->outWkSteam, sign, id);
    }
    if (const CNodePtr to = nodes.Item(QString::number(end))) {
        append(to->inNodSteam, sign, start);
        append(to->inWkSteam, sign, id);
    }
}

} // namespace

void BuildNodeStreams(const CTasks &tasks, CNodes &nodes, const CFworks &dummyWorks)
{
    // Entries are only appended below, so a rebuild without this clearing would list every arrow
    // twice.
    for (const CNodePtr &node : nodes) {
        node->inNodSteam.clear();
        node->inWkSteam.clear();
        node->outNodSteam.clear();
        node->outWkSteam.clear();
    }
    for (const CTaskPtr &work : tasks) {
        if (work->Ns >= 1)
            addArrow(nodes, work->Ns, work->Ne, work->Id, QString());
    }
    // The sign marks node numbers as well as ids: dummy 3 from node 5 to node 8 gives node 5 the
    // entries "-8," and "-3,".
    for (const CFworkPtr &dummy : dummyWorks)
        addArrow(nodes, dummy->S, dummy->E, dummy->Id, QStringLiteral("-"));
}

} // namespace varo
