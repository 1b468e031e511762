#pragma once

#include "model/ctask.h"
#include "base/idtable.h"

#include <QSet>
#include <QString>
#include <vector>

namespace varo {

class CTasks;

/*!
 * The loop check behind CTasks::lineJC: would a new relation from S to E
 * close a loop? It walks the successor lists breadth first from E and fails
 * when a work it reaches is in the family of S (S, its ancestors and its
 * descendants), or when that work, a summary above it or a sub-work below it
 * has a successor in that family.
 *
 * The walk goes on through those successors too: a work reached pushes the
 * span of every summary above it, whose relations then bind their own
 * successors, and a summary reached binds every work below it. So a loop
 * that passes through the relations of summaries, at any depth, is found.
 *
 * Each work is handled once, at its last entry in the queue, so the walk ends
 * on every plan, even one that already holds a loop, and every list is read
 * at most twice. Works are looked up by id in the collection asked; a missing
 * one raises error 5. Per-id state sits in a flat table that each thread
 * keeps from one check to the next and that a check empties only where its
 * walk wrote, so a check costs little more than reading each reached work
 * once, whatever the size of the plan: building a plan relation by relation
 * costs what the walks visit.
 */
class LoopCheck
{
public:
    LoopCheck(const CTasks &tasks, const CTask &start);
    LoopCheck(const LoopCheck &) = delete;
    LoopCheck &operator=(const LoopCheck &) = delete;
    ~LoopCheck();

    //! True when a relation from the start work to the work \a endId closes no loop.
    bool allows(const QString &endId);

private:
    //! What the walk knows of one id.
    struct Seen
    {
        int pending = 0; // its entries still in the queue
        bool handled = false;
        bool successorsRead = false; // its successors miss the start's family and are queued
        bool subtreeRead = false;    // so are those of every work below it
        bool ancestorsRead = false;  // so are those of every summary above it
    };

    //! The walk's working storage, handed from one check to the next.
    struct Workspace
    {
        IdTable<Seen> seen;
        std::vector<int32_t> written; // the ids the walk filed in seen
        std::vector<double> queue;
    };

    static Workspace &spareWorkspace();

    void prefetchAhead(size_t head) const;
    bool handle(double id);
    bool ancestorsReachStart(const CTask &task);
    bool subtreeReachesStart(const CTask &task);
    bool successorsReachStart(int32_t memberId);
    bool queueSuccessor(QStringView entry);
    Seen &seen(double id);
    Seen &seenWork(int32_t id);
    bool inFamily(double id) const;
    const CTask &lookUp(double id) const;

    const CTasks &m_tasks;
    QSet<int32_t> m_startFamily;
    Workspace m_work;
    Seen m_notAnId; // shared by every number in a list that is no 32-bit id
};

} // namespace varo
