#include "schedule/networktimes.h"

#include "base/prefetch.h"
#include "base/prompt.h"
#include "base/vberror.h"
#include "model/ccalendar.h"
#include "model/cproject.h"
#include "model/drawingtimes.h"
#include "model/relationentry.h"
#include "schedule/planrows.h"
#include "schedule/workchanges.h"

#include <QStringList>
#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <utility>

namespace varo {

namespace {

constexpr int predecessorsList = 0;
constexpr int successorsList = 1;

// Works named in the message on unmet finish constraints; the others are counted.
constexpr size_t shownUnmetWorks = 10;

QString workLabel(const CTask &task)
{
    return QStringLiteral("工作") + QString::number(task.Id) + u'[' + task.Name + u']';
}

struct LateCandidate
{
    float TLF;
    float FF;
};

// The late finish and free float that successor \a s allows work \a t;
// none for an unknown type.
std::optional<LateCandidate> lateCandidate(const RelationEntry &relation, const WorkTimes &s, const WorkTimes &t)
{
    const float lag = relation.lag;
    switch (relation.type) {
    case RelationEntry::FinishStart: return LateCandidate {s.TLS - lag, s.TES - t.TEF - lag};
    case RelationEntry::StartStart: return LateCandidate {s.TLS - lag + t.PlanTime, s.TES - t.TES - lag};
    case RelationEntry::FinishFinish: return LateCandidate {s.TLF - lag, s.TEF - t.TEF - lag};
    case RelationEntry::StartFinish: return LateCandidate {s.TLF - lag + t.PlanTime, s.TEF - t.TES - lag};
    case RelationEntry::Unknown: break;
    }
    return std::nullopt;
}

} // namespace

NetworkTimes::NetworkTimes(const PlanRows &rows, LargeVector<WorkTimes> times, const CProject &project,
                           const CCalendar &calendar)
    : m_rows(rows),
      m_calendar(calendar),
      m_startDate(project.StartDate),
      m_times(std::move(times)),
      m_drawn(m_times.get_allocator())
{
}

void NetworkTimes::prepare()
{
    for (int32_t row = 0; row < m_rows.listCount(); ++row) {
        WorkTimes &t = m_times[size_t(row)];
        if (t.kind == 一般工作 && m_rows.hasChildren(row))
            t.kind = 摘要工作;
        if (t.kind == 辅助工作)
            t.PlanTime = 1;
    }
}

void NetworkTimes::computeForward(int32_t row)
{
    const PlanRows::Work &work = m_rows.work(row);
    WorkTimes &t = m_times[size_t(row)];
    if (work.fixedWindow) {
        forwardWindow(row);
        removeOwnMissing(row);
        return;
    }
    if (work.hasWindowKind)
        t.PlanTime = 1; // a window without dates: an ordinary work of one day
    // A started work keeps the early start of the previous calculation.
    if (!(work.percent1 > 0))
        t.TES = 0;
    if (t.TES > 0) {
        t.TEF = t.TES + t.PlanTime;
        constrainStart(row);
    } else if (m_rows.hasChildren(row)) {
        const Span span = childrenSpan(row, false);
        t.TES = span.first;
        t.TEF = span.last;
        t.PlanTime = t.TEF - t.TES;
    } else {
        startFromPredecessors(row);
        t.TEF = t.TES + t.PlanTime;
        constrainStart(row);
    }
    if (!m_rows.hasChildren(row))
        removeOwnMissing(row);
}

float NetworkTimes::projectEnd() const
{
    float end = 0;
    for (int32_t row = 0; row < m_rows.listCount(); ++row) {
        const PlanRows::Work &work = m_rows.work(row);
        if (work.BLevel == 1 && work.Flow < 20 && m_times[size_t(row)].TEF > end)
            end = m_times[size_t(row)].TEF;
    }
    return end;
}

void NetworkTimes::requireFinite() const
{
    for (const WorkTimes &t : m_times) {
        for (float value : {t.PlanTime, t.TES, t.TEF, t.TLS, t.TLF, t.FF, t.FT}) {
            if (!std::isfinite(value))
                throw VbError(VbError::Overflow);
        }
    }
}

void NetworkTimes::computeBackward(int32_t row, float end)
{
    WorkTimes &t = m_times[size_t(row)];
    t.TLF = end;
    t.FF = end - t.PlanTime;
    // A fixed window keeps the project's end as its late finish, but its free
    // float is the room before its successors: the network draws the float
    // after the window and ends its arrow there. That room is taken whole,
    // as the clip to the end would take the room of a window whose successor
    // may start within the lag of the end, and kept within 0 and its total
    // float, as a successor's window may open before this one closes.
    const bool window = m_rows.work(row).fixedWindow;
    const bool summary = !window && m_rows.hasChildren(row);
    if (summary) {
        const Span span = childrenSpan(row, true);
        t.TLS = span.first;
        t.TLF = span.last;
    }
    // The first successor sets the late finish and free float, the others
    // can only lower them; entries naming no work, or of no known type, are no successors.
    bool first = true;
    std::vector<double> missing;
    m_rows.forEachGatheredEntry(row, true, [&](const PlanRows::Entry &entry) {
        if (entry.row < 0) {
            missing.push_back(entry.relation.id);
            return;
        }
        const std::optional<LateCandidate> late = lateCandidate(entry.relation, m_times[size_t(entry.row)], t);
        if (!late)
            return;
        float tlf = late->TLF;
        float ff = late->FF;
        if (tlf > end && !window) {
            tlf = end;
            ff = 0;
        }
        if (!summary && !window && (first || tlf < t.TLF))
            t.TLF = tlf;
        if (first || ff < t.FF)
            t.FF = ff;
        first = false;
    });
    removeMissing(row, true, missing);
    if (!summary)
        t.TLS = t.TLF - t.PlanTime;
    t.FT = t.TLF - t.TEF;
    if (t.FF > t.FT)
        t.FF = t.FT;
    if (window && t.FF < 0)
        t.FF = 0;
}

bool NetworkTimes::finish()
{
    std::vector<int32_t> unmet; // works whose finish constraint is not met, in list order
    for (int32_t row = 0; row < m_rows.listCount(); ++row) {
        const PlanRows::Work &work = m_rows.work(row);
        WorkTimes &t = m_times[size_t(row)];
        if (work.fixedWindow) {
            if (m_rows.hasChildren(row) && overrunsWindow(row)) {
                reportUnmet(unmet);
                Prompt::current().message(workLabel(m_rows.task(row))
                                              + QStringLiteral("子工作的时间安排超出计划工期，请重新检查！"),
                                          Prompt::Warning);
                return false;
            }
        } else if (work.forceType == 2 && m_calendar.GetWorkDate(m_startDate, t.TEF - 1) > work.forceTime) {
            unmet.push_back(row);
        }
        if (t.kind == 辅助工作) {
            if (t.FF > 0) {
                t.PlanTime += t.FF;
                t.FF = 0;
            }
            t.FT = -1;
            t.TEF = t.TES + t.PlanTime;
        }
    }
    reportUnmet(unmet);
    return true;
}

// One message for all the works whose finish constraint is not met: a plan
// whose works lack their dates would otherwise stop the user once per work.
void NetworkTimes::reportUnmet(const std::vector<int32_t> &rows) const
{
    if (rows.empty())
        return;
    QStringList named;
    for (size_t i = 0; i < rows.size() && i < shownUnmetWorks; ++i)
        named.append(workLabel(m_rows.task(rows[i])));
    QString text = named.join(u'、');
    if (rows.size() > shownUnmetWorks)
        text += QStringLiteral("及另外") + QString::number(rows.size() - shownUnmetWorks) + QStringLiteral("个工作");
    Prompt::current().message(text + QStringLiteral("不满足强制约束时间!"), Prompt::Warning);
}

// The calendar is copied, as it grows a table of working days as it answers.
float NetworkTimes::computeDrawing()
{
    m_drawn.resize(size_t(m_rows.listCount()));
    CCalendar calendar;
    calendar.Copy(m_calendar);
    float latest = 0;
    for (int32_t row = 0; row < m_rows.listCount(); ++row) {
        const PlanRows::Work &work = m_rows.work(row);
        const WorkTimes &t = m_times[size_t(row)];
        const bool overWindow = work.fixedWindow && listEmptyAfter(row, false) && listEmptyAfter(row, true);
        const DrawingTimes::Source source {t.PlanTime,     t.TES,          t.TEF,          t.TLS,
                                           t.TLF,          t.FF,           work.percent1,  overWindow,
                                           work.forceTime, work.forceTime1,
                                           DrawingTimes::startNoEarlier(work.forceType, work.forceTime)};
        const DrawingTimes d = DrawingTimes::of(source, calendar, m_startDate);
        m_drawn[size_t(row)] = worktimefields::drawingValues(d);
        latest = std::max(latest, d.shownFinish(source, m_startDate));
    }
    return latest;
}

// The works lie about the heap: asking for a block of them at once overlaps
// the waits for memory, which take longer than the exchange itself.
void NetworkTimes::exchange(bool network, bool drawing)
{
    constexpr int32_t blockRows = 32;
    const int32_t end = m_rows.listCount();
    for (int32_t first = 0; first < end; first += blockRows) {
        const int32_t last = std::min(end, first + blockRows);
        for (int32_t row = first; row < last; ++row) {
            const CTask &task = m_rows.task(row);
            prefetch::range(&task.kind, &task.waitTime1 + 1, true);
        }
        for (int32_t row = first; row < last; ++row) {
            if (network)
                exchangeNetwork(row, !drawing);
            if (drawing)
                exchangeDrawing(row);
        }
    }
    if (!network)
        return;
    for (auto it = m_lists[predecessorsList].begin(); it != m_lists[predecessorsList].end(); ++it)
        m_rows.task(it.key()).join.swap(it.value());
    for (auto it = m_lists[successorsList].begin(); it != m_lists[successorsList].end(); ++it)
        m_rows.task(it.key()).join1.swap(it.value());
}

namespace {

// Stored values compare bit for bit: 0 and -0 are stored apart.
bool differ(float a, float b)
{
    return std::bit_cast<uint32_t>(a) != std::bit_cast<uint32_t>(b);
}

constexpr size_t drawnWaitTime = worktimefields::indexOf(worktimefields::drawing, &CTask::waitTime1);

bool networkDiffers(const CTask &task, const WorkTimes &t)
{
    return differ(task.PlanTime, t.PlanTime) || differ(task.TES, t.TES) || differ(task.TEF, t.TEF)
           || differ(task.TLS, t.TLS) || differ(task.TLF, t.TLF) || differ(task.FF, t.FF) || differ(task.FT, t.FT)
           || task.kind != t.kind;
}

} // namespace

// What the exchange put aside is what the works held before it.
void NetworkTimes::markChanged(bool network, bool drawing, WorkChanges &changes) const
{
    for (int32_t row = 0; row < m_rows.listCount(); ++row) {
        const CTask &task = m_rows.task(row);
        if ((network && networkDiffers(task, m_times[size_t(row)]))
            || (drawing && differ(task.waitTime1, std::get<drawnWaitTime>(m_drawn[size_t(row)]))))
            changes.markTimes(task.Id);
    }
    if (!network)
        return;
    for (auto it = m_lists[predecessorsList].begin(); it != m_lists[predecessorsList].end(); ++it) {
        if (m_rows.task(it.key()).join != it.value())
            changes.mark(m_rows.task(it.key()).Id);
    }
    for (auto it = m_lists[successorsList].begin(); it != m_lists[successorsList].end(); ++it) {
        if (m_rows.task(it.key()).join1 != it.value())
            changes.mark(m_rows.task(it.key()).Id);
    }
}

void NetworkTimes::exchangeNetwork(int32_t row, bool withDrawnStart)
{
    CTask &task = m_rows.task(row);
    WorkTimes &t = m_times[size_t(row)];
    std::swap(task.PlanTime, t.PlanTime);
    std::swap(task.TES, t.TES);
    std::swap(task.TEF, t.TEF);
    std::swap(task.TLS, t.TLS);
    std::swap(task.TLF, t.TLF);
    std::swap(task.FF, t.FF);
    std::swap(task.FT, t.FT);
    std::swap(task.kind, t.kind);
    if (withDrawnStart) {
        std::swap(task.drwES, t.drwES);
        std::swap(task.drwEF, t.drwEF);
    }
}

void NetworkTimes::exchangeDrawing(int32_t row)
{
    CTask &task = m_rows.task(row);
    worktimefields::exchange(task, worktimefields::drawing, m_drawn[size_t(row)]);
}

// A window's dates fix the work: it opens on forceTime1 and lasts its
// working days to forceTime.
void NetworkTimes::forwardWindow(int32_t row)
{
    const PlanRows::Work &work = m_rows.work(row);
    WorkTimes &t = m_times[size_t(row)];
    t.drwES = float(work.forceTime1 - m_startDate);
    t.TES = m_calendar.GetWorkDays(m_startDate, work.forceTime1 - 1);
    t.PlanTime = m_calendar.GetWorkDays(work.forceTime1, work.forceTime);
    t.TEF = t.TES + t.PlanTime;
    if (t.TES > 0)
        constrainStart(row);
    else
        t.drwEF = float(work.forceTime - m_startDate + 1);
}

// Start no earlier than forceTime: the work moves to that day when its
// early start, drawn in calendar days, comes before it.
void NetworkTimes::constrainStart(int32_t row)
{
    const PlanRows::Work &work = m_rows.work(row);
    if (work.forceType != 1)
        return;
    WorkTimes &t = m_times[size_t(row)];
    t.FF = 0;
    t.drwES = m_calendar.GetDays(m_startDate, t.TES, true);
    if (work.forceTime - m_startDate > double(t.drwES)) {
        t.drwES = float(work.forceTime - m_startDate);
        t.TES = m_calendar.GetWorkDays(m_startDate, m_startDate + double(t.drwES) - 1);
        t.TEF = t.TES + t.PlanTime;
    }
}

// The opening of the nearest window above the work, then the latest start
// its predecessors allow (its own, then those of each summary above it).
void NetworkTimes::startFromPredecessors(int32_t row)
{
    WorkTimes &t = m_times[size_t(row)];
    for (int32_t r = row; r >= 0; r = m_rows.parent(r)) {
        const PlanRows::Work &window = m_rows.work(r);
        if (window.fixedWindow) {
            t.drwES = float(window.forceTime1 - m_startDate);
            t.TES = m_calendar.GetWorkDays(m_startDate, window.forceTime1 - 1);
            break;
        }
    }
    std::vector<double> missing;
    m_rows.forEachGatheredEntry(row, false, [&](const PlanRows::Entry &entry) {
        if (entry.row < 0) {
            missing.push_back(entry.relation.id);
            return;
        }
        const WorkTimes &p = m_times[size_t(entry.row)];
        std::optional<float> candidate = entry.relation.earlyStart(p.TES, p.TEF, t.PlanTime);
        if (!candidate)
            return;
        if (*candidate < 0)
            *candidate = 0;
        if (*candidate > t.TES)
            t.TES = *candidate;
    });
    removeMissing(row, false, missing);
}

// Smallest start and largest finish (early or late) of the first child and
// every further child with Flow below 10.
NetworkTimes::Span NetworkTimes::childrenSpan(int32_t row, bool late) const
{
    const std::span<const PlanRows::Child> children = m_rows.children(row);
    auto startOf = [&](const WorkTimes &c) { return late ? c.TLS : c.TES; };
    auto finishOf = [&](const WorkTimes &c) { return late ? c.TLF : c.TEF; };
    const WorkTimes &firstChild = m_times[size_t(children.front().row)];
    Span span {startOf(firstChild), finishOf(firstChild)};
    for (const PlanRows::Child &child : children.subspan(1)) {
        if (m_rows.work(child.row).Flow >= 10)
            continue;
        const WorkTimes &c = m_times[size_t(child.row)];
        if (startOf(c) < span.first)
            span.first = startOf(c);
        if (finishOf(c) > span.last)
            span.last = finishOf(c);
    }
    return span;
}

// The children end after the window's last day, or need more working days than it has.
bool NetworkTimes::overrunsWindow(int32_t row) const
{
    const Span span = childrenSpan(row, false);
    return m_calendar.GetWorkDate(m_startDate, span.last - 1) > m_rows.work(row).forceTime
           || span.last - span.first > m_times[size_t(row)].PlanTime;
}

bool NetworkTimes::listEmptyAfter(int32_t row, bool successors) const
{
    const auto edited = m_lists[successors ? successorsList : predecessorsList].constFind(row);
    if (edited != m_lists[successors ? successorsList : predecessorsList].constEnd())
        return edited->isEmpty();
    return m_rows.work(row).emptyList[successors ? 1 : 0];
}

// Entries that name no work leave the work's own list, one RemoveJoin or
// RemoveJoin1 per entry met, as the relation edits do it; a list both passes
// edit is edited on from what the first left.
void NetworkTimes::removeMissing(int32_t row, bool successors, const std::vector<double> &ids)
{
    if (ids.empty())
        return;
    const CTask &task = m_rows.task(row);
    QHash<int32_t, QString> &lists = m_lists[successors ? successorsList : predecessorsList];
    const auto kept = lists.constFind(row);
    const QString list = kept != lists.constEnd() ? *kept : QString(successors ? task.join1 : task.join);
    CTask edited;
    edited.Id = task.Id;
    if (successors) {
        edited.join1 = list;
        for (double id : ids)
            edited.RemoveJoin1(RelationEntry::idText(id));
        lists.insert(row, edited.join1);
    } else {
        edited.join = list;
        for (double id : ids)
            edited.RemoveJoin(RelationEntry::idText(id));
        lists.insert(row, edited.join);
    }
}

// The forward pass drops the entries naming no work from both lists of a work
// it computes, but a summary's, which its children inherit: the backward pass
// never reaches a work whose successors are all missing, and its successor
// list would keep a relation to nothing that its predecessors lost.
void NetworkTimes::removeOwnMissing(int32_t row)
{
    for (const bool successors : {false, true}) {
        std::vector<double> missing;
        for (const PlanRows::Entry &entry : m_rows.entries(row, successors)) {
            if (entry.row < 0)
                missing.push_back(entry.relation.id);
        }
        removeMissing(row, successors, missing);
    }
}

} // namespace varo
