/*
 * Checks that BuildNodeStreams fills each node's four comma-ended lists of neighbouring nodes and
 * works from the tasks and dummy works.
 */
#include "model/cfworks.h"
#include "model/cnodes.h"
#include "model/ctasks.h"
#include "model/nodestreams.h"

#include <gtest/gtest.h>

namespace varo {
namespace {

TEST(BuildNodeStreams, ListsTheWorksAndDummyWorksAtEachNodeAndPassesOverMissingNodes)
{
    CNodes nodes;
    for (const char *k : {"1", "2", "3"}) {
        QString key = QString::fromLatin1(k);
        // Old text that must be replaced, not added to.
        nodes.Add(0, 0, key)->outWkSteam = QStringLiteral("stale,");
    }
    CTasks tasks;
    // Work 30 starts at node 0, which does not exist, and is not listed at node 3. Work 40 ends at
    // the absent node 8 but still appears in node 3's outgoing lists.
    for (const auto &[id, ns, ne] : {std::tuple(10, 1, 2), std::tuple(20, 2, 3), std::tuple(30, 0, 3), std::tuple(40, 3, 8)}) {
        auto work = std::make_shared<CTask>();
        work->Id = id;
        work->Ns = ns;
        work->Ne = ne;
        tasks.Add(work);
    }
    CFworks dummies;
    // The end node comes first, so this runs from 1 to 3. Dummy works show up with negated
    // numbers, as -3 and -1 at node 1.
    dummies.Add(3, 1, 0, 0, QStringLiteral("FS"));

    BuildNodeStreams(tasks, nodes, dummies);
    const auto streams = [&](const char *key) {
        const CNodePtr n = nodes.Item(QString::fromLatin1(key));
        return QStringList({n->inNodSteam, n->inWkSteam, n->outNodSteam, n->outWkSteam});
    };
    EXPECT_EQ(streams("1"), QStringList({QString(), QString(), QStringLiteral("2,-3,"), QStringLiteral("10,-1,")}));
    EXPECT_EQ(streams("2"), QStringList({QStringLiteral("1,"), QStringLiteral("10,"), QStringLiteral("3,"), QStringLiteral("20,")}));
    EXPECT_EQ(streams("3"), QStringList({QStringLiteral("2,-1,"), QStringLiteral("20,-1,"), QStringLiteral("8,"), QStringLiteral("40,")}));
}

} // namespace
} // namespace varo
