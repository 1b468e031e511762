#pragma once

#include "device/drawobject.h"
#include "netwindow/dwltnetworkops.h"
#include "state/controlstate.h"
#include "views/cdwlt.h"

#include <QString>
#include <memory>

namespace varo {

/*!
 * A plan of \a works works in one chain (work i from node i to node i + 1,
 * three days each, work i on row i) with a network whose layout places a
 * node at each end and whose drawing draws each arrow as a line: enough for
 * the window to have something to show, scroll and find.
 */
struct ChainNetwork
{
    explicit ChainNetwork(ControlState &state, int works = 20) : m_state(state)
    {
        state.Project->StartDate = 45292;
        state.Project->restTime = float(3 * works);
        state.Project->pjtime = float(3 * works);
        state.DaysBeforeStart = 1;
        CDWLT &view = *state.printSet->mDWLT;
        view.RowHeight = 300;
        view.TimeRulerHeight = 1.5f;
        view.setStartDate(45292);
        view.RulerSet->Ruler(0)->setStartDate(45292);
        view.RulerSet->Ruler(0)->setUnitX(20);
        view.mTasks = state.Tasks;
        view.dNodes = state.dNodes;
        view.dFws = state.dFws;
        for (int i = 1; i <= works; ++i) {
            auto w = std::make_shared<CTask>();
            w->Id = i;
            w->Ns = i;
            w->Ne = i + 1;
            w->drwPS = float(3 * (i - 1));
            w->drwPF = float(3 * i);
            w->drawY = i;
            w->drawNum = i;
            w->FT = i % 2 == 0 ? 0 : 1;
            w->WBS = QString::number(i).rightJustified(3, u'0');
            state.Tasks->Add(w);
        }
    }

    DwltNetworkOps network()
    {
        DwltNetworkOps n;
        n.RegenerateDwlt = [this] {
            ++regenerated;
            if (failure != DwltLayoutFailure::None)
                return failure;
            CDWLT &view = *m_state.printSet->mDWLT;
            view.dNodes->Clear();
            for (const CTaskPtr &w : *m_state.Tasks) {
                QString key = QString::number(w->Ns);
                if (!view.dNodes->Item(key))
                    view.dNodes->Add(w->drwPS, float(w->drawY), key)->Visible = 1;
                key = QString::number(w->Ne);
                if (!view.dNodes->Item(key))
                    view.dNodes->Add(w->drwPF, float(w->drawY), key)->Visible = 1;
            }
            return DwltLayoutFailure::None;
        };
        n.UpdateDwltLayout = [this] { ++updated; };
        n.DrawDwlt = [this](CDWLT &view, DrawObject &target, MoxMeta &, const RECT &, DwltNetworkOps::Mode mode) {
            ++drawn;
            lastMode = mode;
            for (const CTaskPtr &w : *view.mTasks) {
                w->Visible = 1;
                RECT r;
                view.GetObjectRect(r, QString::number(w->Id), 实工作);
                target.DrawWidth = 2;
                target.Line(r.Left, r.Top, r.Right, r.Bottom, 0x000000);
            }
        };
        return n;
    }

    //! What the layout answers; anything but None leaves the nodes as they were.
    DwltLayoutFailure failure = DwltLayoutFailure::None;
    int regenerated = 0;
    int updated = 0;
    int drawn = 0;
    DwltNetworkOps::Mode lastMode = DwltNetworkOps::Window;

private:
    ControlState &m_state;
};

} // namespace varo
