/*
 * Computes a plan's times in side storage and swaps them into the works and the project only on
 * request. run() builds the rows, puts a forward and a backward graph in order, and feeds the
 * resulting row lists to one times object. draw(), exchange() and markChanged() work on that
 * object, so run() has to have created it first. findCycle() shares the ordering step and stops
 * there.
 */
#include "schedule/networkcalculation.h"

#include "base/prompt.h"
#include "base/vberror.h"
#include "model/cproject.h"
#include "schedule/networktimes.h"
#include "schedule/passgraphbuilder.h"
#include "schedule/planrows.h"

#include <utility>

namespace varo {

namespace {

// A cycle too long to read whole is cut after this many works.
constexpr size_t shownCycleWorks = 8;

QString cycleText(const PlanRows &rows, const std::vector<int32_t> &nodes)
{
    QStringList works;
    for (int32_t node : nodes) {
        // Nodes from listCount() on have no list row, so there is no work to name for them.
        if (node < rows.listCount()) {
            const CTask &task = rows.task(node);
            works.append(QString::number(task.Id) + u'[' + task.Name + u']');
        }
    }
    // Nine works show as eight and an ellipsis; works 1, 2, 3 close the loop by repeating the
    // first, as 1 → 2 → 3 → 1.
    if (works.size() > qsizetype(shownCycleWorks)) {
        works.resize(qsizetype(shownCycleWorks));
        works.append(QStringLiteral("…"));
    } else if (!works.isEmpty()) {
        works.append(works.front());
    }
    return works.join(QStringLiteral(" → "));
}

void showCycle(const PlanRows &rows, const std::vector<int32_t> &nodes)
{
    Prompt::current().message(QStringLiteral("网络有回路！\n") + cycleText(rows, nodes));
}

} // namespace

NetworkCalculation::NetworkCalculation(CTasks &tasks, CProject &project, const CCalendar &calendar,
                                       CalcScratch &scratch)
    : m_session(scratch), m_scratch(scratch), m_tasks(tasks), m_project(project), m_calendar(calendar)
{
}

NetworkCalculation::~NetworkCalculation() = default;

bool NetworkCalculation::run(int32_t startId)
{
    if (m_tasks.Count() == 0)
        return false;
    m_rows = std::make_unique<PlanRows>(m_tasks, m_scratch);
    // Both graphs are put in order before either tells what it found (a
    // cycle, a missing parent), as a message may start another calculation
    // in this scratch.
    const PassGraphBuilder forwardBuilder(*m_rows, false, m_scratch);
    const PassOrder forwardPass = orderOf(forwardBuilder, startId);
    const PassGraphBuilder backwardBuilder(*m_rows, true, m_scratch);
    const PassOrder backwardPass = orderOf(backwardBuilder, 0);
    const std::optional<LargeVector<int32_t>> forward = passRows(forwardBuilder, forwardPass);
    if (!forward)
        return false;
    const std::optional<LargeVector<int32_t>> backward = passRows(backwardBuilder, backwardPass);
    if (!backward)
        return false;
    m_times = std::make_unique<NetworkTimes>(*m_rows, m_rows->takeTimes(), m_project, m_calendar);
    // Has to precede the passes, which read the one-day length it gives auxiliary works.
    m_times->prepare();
    for (int32_t row : *forward)
        m_times->computeForward(row);
    // Known only once the forward rows are done, and the late finish each backward row starts
    // from. With an end of 15, a work of 4 days without successors that finishes early at 12 gets
    // late finish 15, late start 11 and total float 3.
    const float duration = m_times->projectEnd();
    for (int32_t row : *backward)
        m_times->computeBackward(row, duration);
    m_pjtime = duration;
    m_restTime = duration;
    m_overrun = !m_times->finish();
    // Checked after finish(), which can still lengthen auxiliary works, and before anything
    // reaches the project.
    m_times->requireFinite();
    // Holding the project's own value makes the later swap of keyChange change nothing.
    if (m_overrun)
        m_keyChange = m_project.keyChange;
    return !m_overrun;
}

bool NetworkCalculation::findCycle()
{
    if (m_tasks.Count() == 0)
        return false;
    m_rows = std::make_unique<PlanRows>(m_tasks, m_scratch);
    for (const bool backward : {false, true}) {
        const PassGraphBuilder builder(*m_rows, backward, m_scratch);
        const PassOrder pass = orderOf(builder, 0);
        if (!pass.order) {
            showCycle(*m_rows, pass.cycle);
            return true;
        }
    }
    return false;
}

NetworkCalculation::PassOrder NetworkCalculation::orderOf(const PassGraphBuilder &builder, int32_t startId) const
{
    const PassGraph graph = builder.build();
    PassOrder pass {graph.order(), {}, std::nullopt};
    // Either cycle or reached is filled, never both; passRows() reads reached only after it has
    // seen an order.
    if (!pass.order)
        pass.cycle = graph.cycle();
    else
        pass.reached = graph.reachedFrom(builder.initialQueue(startId));
    return pass;
}

// The list rows a pass computes, in the order of its graph; none, after the
// message, when the graph holds a cycle.
std::optional<LargeVector<int32_t>> NetworkCalculation::passRows(const PassGraphBuilder &builder,
                                                                const PassOrder &pass) const
{
    if (!pass.order) {
        showCycle(*m_rows, pass.cycle);
        return std::nullopt;
    }
    LargeVector<int32_t> rows {ScratchAllocator<int32_t>(m_scratch)};
    rows.reserve(pass.order->size());
    for (int32_t node : *pass.order) {
        if (node >= m_rows->listCount() || !(*pass.reached)[size_t(node)])
            continue;
        // Tested after the filter, so a missing parent raises an error only for a work this pass
        // computes.
        if (builder.handsOnWithoutParent(node))
            throw VbError(VbError::ObjectNotSet);
        rows.push_back(node);
    }
    return rows;
}

void NetworkCalculation::draw(const CTasksPtr &tasks, const CCalendarPtr &calendar)
{
    // Reads the computed times, so it belongs before an exchange of the network times, which
    // leaves the works' former ones there.
    m_drawnTime = m_times->computeDrawing();
    m_endDate = m_project.endDateFor(m_drawnTime);
    m_drawnTasks = tasks;
    m_drawnCalendar = calendar;
}

void NetworkCalculation::markChanged(bool network, bool drawing, WorkChanges &changes) const
{
    m_times->markChanged(network, drawing, changes);
}

// Both parts write restTime (and the works' drwES and drwEF): exchanged
// together, only the drawing part does, so that every call stays its own inverse.
void NetworkCalculation::exchange(bool network, bool drawing)
{
    m_times->exchange(network, drawing);
    if (network) {
        std::swap(m_project.keyChange, m_keyChange);
        std::swap(m_project.pjtime, m_pjtime);
        // With restTime 10, m_restTime 15 and m_drawnTime 18, swapping in both parts would give
        // 18, then 15 on the second call instead of 10.
        if (!drawing)
            std::swap(m_project.restTime, m_restTime);
    }
    if (drawing) {
        std::swap(m_project.restTime, m_drawnTime);
        std::swap(m_project.endDate, m_endDate);
        std::swap(m_project.Tasks, m_drawnTasks);
        std::swap(m_project.Calendar, m_drawnCalendar);
    }
}

} // namespace varo
