#include "netedit/virtask.h"

#include "base/vbnumbers.h"
#include "model/ctasks.h"
#include "model/nodestreams.h"
#include "views/cdwlt.h"

#include <cmath>

namespace varo {

namespace {

//! Works taken by the first walk and, in time style 0, by the dummy-work walk.
bool drawnOrdinary(const CTask &work)
{
    return work.drawNum >= 1 && work.Flow < 10;
}

//! The highest end node among works drawn further right than every work before them; -1 when none.
int32_t finalNode(const CTasks &plan)
{
    double end = -1;
    int32_t node = -1;
    for (const CTaskPtr &work : plan) {
        if (!drawnOrdinary(*work) || work->drwPF < end)
            continue;
        end = vb::Round(std::fabs(work->drwFF) + work->drwPF);
        if (work->Ne <= node)
            continue;
        node = work->Ne;
    }
    return node;
}

/*!
 * A successor entry tied to the work's finish: an FS entry or a bare id. The
 * empty piece after the last ";" is no entry, so a work whose successors all
 * start or finish otherwise still gets its end dummy.
 */
bool hasFinishStartSuccessor(const QString &join1)
{
    const QStringList entries = join1.split(u';', Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        if (entry.contains(QStringLiteral("FS")))
            return true;
        if (!entry.contains(u'F') && !entry.contains(u'S') && !entry.contains(u','))
            return true;
    }
    return false;
}

class DummyAdder
{
public:
    DummyAdder(CDWLT &view, int32_t colour) : m_view(view), m_colour(colour) {}

    void add(int32_t end, int32_t start, int32_t row, uint8_t vertical)
    {
        for (const CFworkPtr &dummy : *m_view.dFws) {
            if (dummy->S == start && dummy->E == end)
                return;
        }
        if (m_view.dFws->Add(end, start, row, m_colour, QStringLiteral("0"), vertical))
            ++m_added;
    }
    CNodePtr node(int32_t number) const { return m_view.dNodes->Item(QString::number(number)); }
    int32_t added() const { return m_added; }

private:
    CDWLT &m_view;
    int32_t m_colour;
    int32_t m_added = 0;
};

void startDummy(const CTask &work, DummyAdder &adder)
{
    if (!work.join.isEmpty() || work.BLevel != 1 || work.Ns == 1)
        return;
    const CNodePtr first = adder.node(1);
    const CNodePtr start = adder.node(work.Ns);
    if (!first || !start || first->Nx == start->Nx)
        return;
    adder.add(work.Ns, 1, work.drawY - 1, 0);
}

void endDummy(const CTask &work, int32_t final, DummyAdder &adder)
{
    if (work.Ne == final || hasFinishStartSuccessor(work.join1) || work.BLevel < 2)
        return;
    const CTaskPtr parent = work.Parent();
    if (!parent || work.Ne == parent->Ne)
        return;
    const CNodePtr to = adder.node(parent->Ne);
    const CNodePtr from = adder.node(work.Ne);
    if (!to || !from)
        return;
    adder.add(parent->Ne, work.Ne, work.drawY, to->Nx == from->Nx ? 1 : 0);
}

} // namespace

int32_t VirTask(const CTasks &plan, CDWLT &view, int32_t colour)
{
    const int32_t final = finalNode(plan);
    DummyAdder adder(view, colour);
    const bool byTime = view.TStyle == 0;
    for (const CTaskPtr &work : plan) {
        if (byTime) {
            if (!drawnOrdinary(*work))
                continue;
            startDummy(*work, adder);
        } else if (work->drawNum == 0 || work->Flow == 99) {
            continue;
        }
        endDummy(*work, final, adder);
    }
    BuildNodeStreams(plan, *view.dNodes, *view.dFws);
    return adder.added();
}

} // namespace varo
