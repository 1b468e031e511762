/*
 * Copies the calculated values of a plan into plain data and finds where two such copies part. One
 * table of member pointers drives both the copying of the times and their names, so that position
 * m means the same member in each. The comparison goes through the works in list order and then
 * the project's own values, and stops at the first difference.
 */
#include "planstate.h"

#include "model/cproject.h"

#include <array>
#include <utility>

namespace varo {

namespace {

// The order here fixes the order of Work::times and of timeNames(). A new time member needs just a
// line here and a larger array size.
const std::array<std::pair<const char *, float CTask::*>, 16> timeMembers {{
    {"PlanTime", &CTask::PlanTime}, {"TES", &CTask::TES},         {"TEF", &CTask::TEF},
    {"TLS", &CTask::TLS},           {"TLF", &CTask::TLF},         {"FF", &CTask::FF},
    {"FT", &CTask::FT},             {"drwES", &CTask::drwES},     {"drwEF", &CTask::drwEF},
    {"drwLS", &CTask::drwLS},       {"drwLF", &CTask::drwLF},     {"drwFF", &CTask::drwFF},
    {"drwPS", &CTask::drwPS},       {"drwPF", &CTask::drwPF},     {"waitTime1", &CTask::waitTime1},
    {"drwCF", &CTask::drwCF},
}};

// Nine significant digits are enough to tell any two different floats apart, so a message does not
// show two unequal times as the same number.
QString number(double value)
{
    return QString::number(value, 'g', 9);
}

} // namespace

PlanState PlanState::of(const CTasks &tasks, const CProject &project)
{
    PlanState state;
    for (const CTaskPtr &task : tasks) {
        // Filled by position, in the order in which Work declares its fields. The empty braces are
        // the times, which the loop appends.
        Work work {task->Id, int32_t(task->kind), {}, task->join, task->join1};
        for (const auto &member : timeMembers)
            work.times.append((*task).*member.second);
        state.works.append(work);
    }
    state.keyChange = project.keyChange;
    state.pjtime = project.pjtime;
    state.restTime = project.restTime;
    state.endDate = project.endDate;
    return state;
}

const QStringList &PlanState::timeNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const auto &member : timeMembers)
            list.append(QString::fromLatin1(member.first));
        return list;
    }();
    return names;
}

QString firstDifference(const PlanState &a, const PlanState &b)
{
    // Checked first because the loop uses one index for both lists.
    if (a.works.size() != b.works.size())
        return QStringLiteral("works: %1 / %2").arg(a.works.size()).arg(b.works.size());
    for (qsizetype i = 0; i < a.works.size(); ++i) {
        const PlanState::Work &x = a.works[i];
        const PlanState::Work &y = b.works[i];
        const QString work = QStringLiteral("work %1 ").arg(x.Id);
        // Works are paired by position, not looked up by Id, so the same works in another order
        // count as a difference.
        if (x.Id != y.Id || x.kind != y.kind)
            return work + QStringLiteral("Id/kind: %1,%2 / %3,%4").arg(x.Id).arg(x.kind).arg(y.Id).arg(y.kind);
        for (qsizetype m = 0; m < x.times.size(); ++m) {
            // Compared exactly, without a tolerance.
            if (x.times[m] != y.times[m])
                return work + PlanState::timeNames()[m] + u": " + number(x.times[m]) + u" / " + number(y.times[m]);
        }
        if (x.join != y.join || x.join1 != y.join1)
            return work + u"lists: " + x.join + u" " + x.join1 + u" / " + y.join + u" " + y.join1;
    }
    if (a.keyChange != b.keyChange)
        return QStringLiteral("keyChange");
    // The message gives all three values of each side, in the order pjtime, restTime, endDate,
    // whichever of them differs.
    if (a.pjtime != b.pjtime || a.restTime != b.restTime || a.endDate != b.endDate)
        return u"project: " + number(a.pjtime) + u"," + number(a.restTime) + u"," + number(a.endDate) + u" / "
               + number(b.pjtime) + u"," + number(b.restTime) + u"," + number(b.endDate);
    return {};
}

} // namespace varo
