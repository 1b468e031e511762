#include "schedule/networkcalculation.h"

#include "base/prompt.h"
#include "base/vberror.h"
#include "model/cproject.h"
#include "schedule/networktimes.h"
#include "schedule/passgraphbuilder.h"
#include "schedule/planrows.h"

#include <utility>

namespace {

// A cycle too long to read whole is cut after this many works.
constexpr size_t shownCycleWorks = 8;

QString cycleText(const PlanRows &rows, const std::vector<int32_t> &nodes)
{
    QStringList works;
    for (int32_t node : nodes) {
        if (node < rows.listCount()) {
            const CTask &task = rows.task(node);
            works.append(QString::number(task.Id) + u'[' + task.Name + u']');
        }
    }
    if (works.size() > qsizetype(shownCycleWorks)) {
        works.resize(qsizetype(shownCycleWorks));
        works.append(QStringLiteral("…"));
    } else {
        works.append(works.front());
    }
    return works.join(QStringLiteral(" → "));
}

void requireParents(const PassGraphBuilder &builder, const std::vector<uint8_t> &reached, int32_t listCount)
{
    for (int32_t row = 0; row < listCount; ++row) {
        if (reached[size_t(row)] && builder.handsOnWithoutParent(row))
            throw VbError(VbError::ObjectNotSet);
    }
}

} // namespace

NetworkCalculation::NetworkCalculation(CTasks &tasks, CProject &project, const CCalendar &calendar)
    : m_tasks(tasks), m_project(project), m_calendar(calendar)
{
}

NetworkCalculation::~NetworkCalculation() = default;

bool NetworkCalculation::run(int32_t startId)
{
    if (m_tasks.Count() == 0)
        return false;
    m_rows = std::make_unique<PlanRows>(m_tasks);
    const PassGraphBuilder forward(*m_rows, false);
    const PassGraphBuilder backward(*m_rows, true);
    const PassGraph forwardGraph = forward.build();
    const PassGraph backwardGraph = backward.build();
    const std::optional<std::vector<int32_t>> forwardOrder = forwardGraph.order();
    if (!forwardOrder)
        return reportCycle(forwardGraph);
    const std::optional<std::vector<int32_t>> backwardOrder = backwardGraph.order();
    if (!backwardOrder)
        return reportCycle(backwardGraph);
    const std::vector<uint8_t> forwardReached = forwardGraph.reachedFrom(forward.initialQueue(startId));
    const std::vector<uint8_t> backwardReached = backwardGraph.reachedFrom(backward.initialQueue(0));
    requireParents(forward, forwardReached, m_rows->listCount());
    requireParents(backward, backwardReached, m_rows->listCount());

    m_times = std::make_unique<NetworkTimes>(*m_rows, m_rows->takeTimes(), m_project, m_calendar);
    m_times->prepare();
    for (int32_t node : *forwardOrder) {
        if (node < m_rows->listCount() && forwardReached[size_t(node)])
            m_times->computeForward(node);
    }
    const float duration = m_times->projectEnd();
    for (int32_t node : *backwardOrder) {
        if (node < m_rows->listCount() && backwardReached[size_t(node)])
            m_times->computeBackward(node, duration);
    }
    m_pjtime = duration;
    m_restTime = duration;
    return m_times->finish();
}

void NetworkCalculation::draw(const CTasksPtr &tasks, const CCalendarPtr &calendar)
{
    m_drawnTime = m_times->computeDrawing();
    m_endDate = m_drawnTime >= 1 ? m_project.StartDate + double(m_drawnTime) - 1 : m_project.StartDate;
    m_drawnTasks = tasks;
    m_drawnCalendar = calendar;
}

// Both parts write restTime (and the works' drwES and drwEF): exchanged
// together, only the drawing part does, so that every call stays its own inverse.
void NetworkCalculation::exchange(bool network, bool drawing)
{
    m_times->exchange(network, drawing);
    if (network) {
        std::swap(m_project.keyChange, m_keyChange);
        std::swap(m_project.pjtime, m_pjtime);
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

bool NetworkCalculation::reportCycle(const PassGraph &graph) const
{
    Prompt::current().message(QStringLiteral("网络有回路！\n") + cycleText(*m_rows, graph.cycle()));
    return false;
}
