#pragma once

#include "memoryworkstore.h"

#include <QHash>
#include <QList>
#include <QString>

namespace varo {

class CProject;
class CTask;
class CTasks;
class LiteralCalendar;

/*!
 * The schedule calculation and the drawing times done the slow way, as the
 * routines describe them: queues kept as texts, a work taken at its last
 * occurrence and computed again each time a queue brings it back (its last
 * computation counting), relation lists parsed as texts on every visit, and
 * a calendar that walks day by day. The reference the fast calculation is
 * compared with. Test code only.
 *
 * A fixed window's free float is the room before its successors, while its
 * late finish stays the project's end: a window whose float ran to the
 * project's end was drawn past the start of its successors. The room is not
 * clipped where a successor's late start less the lag lies past the end,
 * and it is kept within 0 and the window's total float.
 *
 * It departs from the letter in three more places, each where the literal result
 * depends on how often a work happens to be computed within one pass, not
 * on the plan; there it follows what the rule means, as the fast code does:
 *  - A started work (percent1 > 0) keeps the early start it had before the
 *    calculation. Read literally, its first computation in a pass would
 *    freeze an early start taken from predecessors that are not final yet.
 *  - The backward pass counts as "the first successor" the first entry that
 *    names an existing work of a known type. Literally, an entry naming no
 *    work is deleted at the work's first computation, so whether it shifts
 *    the count depends on whether the work is computed again.
 *  - A kind-4 work without window dates is no window (an ordinary work of
 *    one day); literally it would count a window from day serial 0.
 * Unknown relation types add no candidate.
 *
 * A work other than a summary that the forward pass computes loses the
 * entries naming no work from its successors too, not only from its
 * predecessors: the backward pass never reaches a work whose successors are
 * all missing, and its lists would disagree.
 */
class LiteralSchedule
{
public:
    LiteralSchedule(CTasks &tasks, CProject &project, const LiteralCalendar &calendar);

    bool CalcKeyPath(bool save);
    bool CalcNetworkTimes(bool save);
    void UpdateProjectEndDate();

    //! The works saved by the last calculation, as they were when saved.
    QList<MemoryWorkStore::Record> saved;

private:
    void forward(CTask &w);
    void backward(CTask &w, float end);
    bool lastPass(bool save);
    void constrainStart(CTask &w);
    void dropOwnMissing(CTask &w);
    void CalDrwTime();

    CTasks &W;
    CProject &P;
    const LiteralCalendar &C;
    QHash<const CTask *, float> m_startedTES;
};

} // namespace varo
