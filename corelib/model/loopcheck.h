#pragma once

#include "model/ctask.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <vector>

class CTasks;

/*!
 * The loop check behind CTasks::lineJC: would a new relation from S to E
 * close a loop? It walks the successor lists breadth first from E and fails
 * when a work it reaches, or a summary above or a sub-work below such a work,
 * leads into the family of S (S, its ancestors and its descendants).
 *
 * Each work is handled once, at its last entry in the queue, so the walk ends
 * on every plan, even one that already holds a loop. Family members' lists are
 * read once. Works are looked up by id in the collection asked; a missing one
 * raises error 5.
 */
class LoopCheck
{
public:
    LoopCheck(const CTasks &tasks, const CTask &start);

    //! True when a relation from the start work to the work \a endId closes no loop.
    bool allows(const QString &endId);

private:
    void enqueueSuccessors(const CTask &task);
    bool inFamily(double id) const;
    const CTask &lookUp(double id) const;
    bool familyReachesStart(const CTask &task);
    bool subtreeReachesStart(const CTask &task);
    bool successorsReachStart(const CTask &member);

    const CTasks &m_tasks;
    QSet<int32_t> m_startFamily;
    std::vector<double> m_queue;
    QHash<double, int> m_pending;
    QSet<double> m_handled;
    QSet<const CTask *> m_membersRead;
    QSet<const CTask *> m_subtreesRead;
};
