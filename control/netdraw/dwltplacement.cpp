/*
 * Moves the nodes of a network to the current drawing times of its works, or creates them when
 * there are none yet. A first pass resets tags, colours and end positions and collects the highest
 * row and node number; only then are the works placed one by one, because each builds on those
 * values. Numbering follows placement, and UpdateDwltLayout rebuilds the node streams last.
 */
#include "netdraw/dwltplacement.h"

#include "device/printset.h"
#include "model/cfworks.h"
#include "model/cnodes.h"
#include "model/cproject.h"
#include "model/nodestreams.h"
#include "model/ctasks.h"
#include "netdraw/dwltnodenumbers.h"
#include "netdraw/expandedsummary.h"
#include "views/cdwlt.h"

#include <algorithm>
#include <cmath>

namespace varo {

namespace {

class NodePlacer
{
public:
    NodePlacer(const CTasks &works, CNodes &nodes, CFworks &dummies, const PrintSet &print)
        : m_works(works), m_nodes(nodes), m_dummies(dummies), m_print(print), m_existing(nodes.Count())
    {
    }

    void place()
    {
        for (const CNodePtr &node : m_nodes) {
            node->Tag = 1;
            node->Visible = 1;
            node->color = m_print.WYBC;
        }
        // placeWork only ever moves an end node to the right, so the old positions must all be
        // cleared before the first work is placed; otherwise a shortened work would leave its node
        // where it was.
        for (const CTaskPtr &work : m_works)
            if (const CNodePtr end = node(work->Ne))
                end->Nx = 0;
        m_maxRow = std::max(m_nodes.GetMaxY(), m_dummies.GetMaxY());
        m_maxId = m_nodes.GetMaxID();
        for (const CTaskPtr &work : m_works)
            m_maxRow = std::max(m_maxRow, work->drawY);
        for (const CTaskPtr &work : m_works)
            if (work->drawNum != 0 && !IsExpanded(*work))
                placeWork(work);
        for (const CNodePtr &node : m_nodes)
            node->Text = QString::number(node->n);
        for (const CFworkPtr &dummy : m_dummies)
            for (int32_t n : {dummy->S, dummy->E})
                if (const CNodePtr used = node(n))
                    used->Tag = 0;
    }

private:
    CNodePtr node(int32_t n) const { return m_nodes.Item(QString::number(n)); }

    CNodePtr add(float x, int32_t row, int32_t n, bool replace = false)
    {
        QString key = QString::number(n);
        m_nodes.Add(x, float(row), key, replace);
        const CNodePtr added = node(n);
        if (added) {
            added->color = m_print.WYBC;
            m_maxId = std::max(m_maxId, n);
        }
        return added;
    }

    void placeWork(const CTaskPtr &task)
    {
        CTask &work = *task;
        const bool followed = !m_works.getJoin1(task, false, nullptr).isEmpty();
        const bool openEnded = !followed && m_print.TStyle() == 1;
        // With drwPF 10 and drwFF 3 the end node goes to 13. An open-ended work or one without
        // duration puts it at 10.
        float endX = openEnded ? work.drwPF : std::abs(work.drwFF) + work.drwPF;
        if (work.PlanTime == 0)
            endX = work.drwPF;
        // Only a work with both numbers 0 is new. With 40 as the highest number it gets nodes 41
        // and 42 on a fresh row; one missing or negative number alone leaves the work out.
        if (work.Ns < 1 || work.Ne < 1) {
            if (work.Ns != 0 || work.Ne != 0)
                return;
            work.drawY = ++m_maxRow;
            work.Ns = m_maxId + 1;
            add(work.drwPS, work.drawY, work.Ns);
            work.Ne = work.Ns + 1;
            add(endX, work.drawY, work.Ne);
        } else if (m_existing > 0) {
            // Tests the count taken before placing began, so nodes added during this run do not
            // change how later works are treated.
            const CNodePtr start = node(work.Ns), end = node(work.Ne);
            if (!start || !end)
                return;
            start->Nx = work.drwPS;
            start->Tag = 0;
            if (work.drwPS == 0) {
                start->Ny = work.drawY;
                start->Visible = 1;
            }
            // Works can share an end node, and the latest end wins in either order: 13 and 15 give
            // 15.
            if (endX > end->Nx)
                end->Nx = endX;
            end->Tag = 0;
            if (openEnded)
                end->Ny = work.drawY;
        } else {
            add(work.drwPS, work.drawY, work.Ns);
            add(endX, work.drawY, work.Ne, followed);
        }
        if (work.FT == 0)
            for (int32_t n : {work.Ns, work.Ne})
                if (const CNodePtr critical = node(n))
                    critical->color = m_print.WGJC;
    }

    const CTasks &m_works;
    CNodes &m_nodes;
    CFworks &m_dummies;
    const PrintSet &m_print;
    int32_t m_existing;
    int32_t m_maxRow = 0;
    int32_t m_maxId = 0;
};

} // namespace

bool PlaceDwltNodes(const CTasks &works, CNodes &nodes, CFworks &dummies, const PrintSet &print)
{
    NodePlacer(works, nodes, dummies, print).place();
    return OrderDwltNodeNumbers(works, nodes, dummies);
}

bool UpdateDwltLayout(CDWLT &view, const PrintSet &print, CProject &project)
{
    const bool numbered = PlaceDwltNodes(*view.mTasks, *view.dNodes, *view.dFws, print);
    BuildNodeStreams(*view.mTasks, *view.dNodes, *view.dFws);
    // Cleared even when the numbering reports a cycle, as the nodes have been moved by then.
    project.DwltChange = false;
    return numbered;
}

} // namespace varo
