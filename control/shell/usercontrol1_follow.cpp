// The grid and chart follow the document's change reports, and only them: a
// report marks what must be shown again, and one refresh, once control is
// back in the event loop, shows everything marked since. A show of the
// whole plan (ShowHDT) leaves nothing marked, so nothing is drawn twice; no
// refresh runs in the middle of a gesture or an operation.
#include "shell/usercontrol1.h"

#include "hdtdraw/taskgridrow.h"
#include "ui/eventguard.h"
#include "shell/taskgridwidget.h"

#include "state/sharedmodel.h"
#include "state/controlstate.h"
#include "model/ctasks.h"
#include "views/chdt.h"

namespace varo {

void UserControl1::followDocument()
{
    const auto mark = [this](auto change) { change(m_pending); };
    connect(m_state.get(), &PlanDocument::worksChanged, this, [mark](const QList<int32_t> &ids, bool all) {
        mark([&](PendingReports &pending) {
            pending.everything |= all;
            pending.works.unite(QSet<int32_t>(ids.begin(), ids.end()));
        });
    });
    // Works added, removed or moved change which rows the grid has.
    connect(m_state.get(), &PlanDocument::structureChanged, this,
            [mark] { mark([](PendingReports &pending) { pending.everything = true; }); });
    // New times change the dates of any shown row.
    connect(m_state.get(), &PlanDocument::timesChanged, this,
            [mark] { mark([](PendingReports &pending) { pending.allRows = true; }); });
    connect(m_state.get(), &PlanDocument::reported, this, &UserControl1::queueFlush);
}

void UserControl1::queueFlush()
{
    if (m_flushQueued)
        return;
    m_flushQueued = true;
    QMetaObject::invokeMethod(this, &UserControl1::flushReports, Qt::QueuedConnection);
}

void UserControl1::queueRefresh()
{
    m_pending.everything = true;
    queueFlush();
}

void UserControl1::viewChanged()
{
    m_pending.chart = true;
    queueFlush();
}

void UserControl1::flushReports()
{
    m_flushQueued = false;
    if (!m_pending.any() || !m_viewReady)
        return;
    if (m_pending.everything) {
        RefreshGridAndChart();
        return;
    }
    const PendingReports pending = std::exchange(m_pending, {});
    RunGuarded(
        [&] {
            if (pending.allRows || !pending.works.isEmpty())
                refillRows(pending.allRows ? QSet<int32_t>() : pending.works);
            hdtRedraw();
        },
        [this] { restCanvas(); });
}

// The rows of the works of \a ids, or every shown row for an empty set, from the works as they are now.
void UserControl1::refillRows(const QSet<int32_t> &ids)
{
    const CHDT &view = *m_state->printSet->mHDT;
    const CProject &project = *m_state->Project;
    const auto refill = [&](const CTask &work) {
        if (work.HdtRow >= 1 && work.HdtRow < m_grid->Rows())
            FillTaskGridRow(*m_grid, work, view, project, work.HdtRow, m_showXH);
    };
    m_grid->setRedraw(false);
    if (ids.isEmpty()) {
        for (const CTaskPtr &work : *m_model->ShownTasks)
            refill(*work);
    } else {
        for (const int32_t id : ids)
            if (const CTaskPtr work = m_state->Tasks->Item(QString::number(id)))
                refill(*work);
    }
    m_grid->setRedraw(true);
}

} // namespace varo
