/*
 * Builds a random plan from one seed and copies plans so that two calculations can start from
 * equal data. Generation first fixes the first day and the calendar, then grows the work tree in
 * preorder, and afterwards adds relations, entries without a work and the list order. The later
 * steps rely on the preorder numbers in m_nodes. All draws come from one random engine, so adding,
 * removing or moving a draw changes the plans that existing seeds give.
 */
#include "plangenerator.h"

#include "base/dayserial.h"

#include <QDate>
#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace varo {

namespace {

// Good for one plan: m_nodes and m_index are filled while plan() runs and not cleared, so a second
// plan needs a new object.
class Generator
{
public:
    explicit Generator(uint32_t seed) : m_random(seed) {}

    GeneratedPlan plan()
    {
        GeneratedPlan plan;
        plan.tasks = std::make_shared<CTasks>();
        plan.project = std::make_shared<CProject>();
        plan.calendar = std::make_shared<CCalendar>();
        // The first day varies over 14 days, so that plans begin at different places in the
        // two-week rest cycle.
        m_firstDay = vb::toSerial(QDate(2024, 1, 1)) + pick(0, 13);
        // One plan in ten starts a quarter into the day; m_firstDay itself stays whole.
        plan.project->StartDate = m_firstDay + (chance(0.1) ? 0.25 : 0.0);
        plan.project->keyChange = true;
        // Leftovers of a pretend earlier calculation, which the next one has to replace.
        plan.project->pjtime = plan.project->restTime = float(pick(0, 40));
        plan.project->endDate = m_firstDay + pick(0, 40);
        calendar(plan);
        const int topWorks = pick(3, 9);
        for (int i = 0; i < topWorks; ++i)
            addWork(nullptr, 1, false);
        // Needs the finished tree, since it reads where each subtree ends.
        relations();
        deletedWorks();
        list(plan);
        return plan;
    }

private:
    struct Node
    {
        CTaskPtr task;
        int last = 0; // preorder number of the last work of its subtree
        // False for a work that must stay without relations; its sub-works inherit this.
        bool related = true;
    };

    // Both limits can be drawn, hence the N - 1 in oneOf.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_random); }
    template<typename T, size_t N>
    T oneOf(const std::array<T, N> &values)
    {
        return values[size_t(pick(0, int(N) - 1))];
    }

    void calendar(GeneratedPlan &plan)
    {
        // One flag for each day of the two-week cycle; draw 0 leaves them all false, a calendar
        // without weekly rest.
        std::array<bool, 14> rest {};
        switch (pick(0, 3)) {
        case 1:
            // The same two days in both weeks: 0 and 6, then 7 and 13. The next case leaves out
            // 13, so its second week has one rest day.
            for (int i : {0, 6, 7, 13})
                rest[size_t(i)] = true;
            break;
        case 2:
            for (int i : {0, 6, 7})
                rest[size_t(i)] = true;
            break;
        case 3:
            for (bool &flag : rest)
                flag = chance(0.3);
            // The random flags could all be true; clearing one keeps at least one weekly working
            // day.
            rest[size_t(pick(0, 13))] = false;
            break;
        default:
            break;
        }
        // Both calendars get the same calls in the same order, otherwise the two calculations
        // would differ for reasons outside the schedule.
        for (size_t i = 0; i < rest.size(); ++i) {
            plan.calendar->SetWeeklyRest(int16_t(i), rest[i]);
            plan.literalCalendar.weeklyRest[i] = rest[i];
        }
        const int exceptions = pick(0, 12);
        for (int i = 0; i < exceptions; ++i) {
            // Days from 5 before the first day to 120 after it; one in ten carries half a day, and
            // a day may be drawn twice.
            const double day = m_firstDay + pick(-5, 120) + (chance(0.1) ? 0.5 : 0.0);
            plan.calendar->AddRestDay(day);
            plan.literalCalendar.AddRestDay(day);
        }
    }

    float duration() { return oneOf<float, 12>({1, 2, 3, 4, 5, 8, 10, 0.5f, 1.5f, 2.25f, 0.3f, 1.7f}); }
    // One value in five is a number of sevenths, mostly not exact in a float.
    float oldTime() { return chance(0.8) ? float(pick(0, 30)) : float(pick(0, 300)) / 7.0f; }

    void addWork(const CTaskPtr &parent, int depth, bool flowChild)
    {
        auto task = std::make_shared<CTask>();
        task->Id = int32_t(m_nodes.size() + 1) * 10;
        task->Name = QStringLiteral("W%1").arg(task->Id);
        task->BLevel = int16_t(depth);
        // Kept as an index because the recursion appends to m_nodes, which can move its elements
        // and would leave a reference dangling.
        const auto index = int(m_nodes.size());
        // Stored before the children are made, since each child looks up its parent's related
        // flag.
        m_nodes.push_back({task, index, !flowChild && !(parent && !m_nodes[size_t(m_index[parent.get()])].related)});
        m_index.insert(task.get(), index);
        if (parent) {
            task->setParent(parent);
            parent->childTasks->Add(task);
        }
        // Must come before summary and leaf: window() may clear the constraint date set here or
        // replace it with its own end.
        data(*task, depth, flowChild);
        // The chance of children is 0.45, 0.225 and 0.15 on levels 1 to 3, and level 4 has none.
        const int children = depth < 4 && chance(0.45 / depth) ? pick(1, 5) : 0;
        // Only middle children can get a high Flow: of five children the second to fourth, of two
        // children neither.
        for (int i = 0; i < children; ++i)
            addWork(task, depth + 1, i > 0 && i < children - 1 && chance(0.25));
        // A leaf gets its own index; a work at index 2 with three works below it gets 5.
        m_nodes[size_t(index)].last = int(m_nodes.size()) - 1;
        if (children > 0)
            summary(*task);
        else
            leaf(*task);
    }

    void data(CTask &task, int depth, bool flowChild)
    {
        task.Flow = flowChild ? int16_t(oneOf<int, 2>({10, 15})) : int16_t(chance(0.1) ? pick(1, 2) : 0);
        if (depth == 1 && chance(0.1))
            task.Flow = int16_t(oneOf<int, 2>({20, 25}));
        task.TES = oldTime();
        task.TEF = oldTime();
        task.TLS = oldTime();
        task.TLF = oldTime();
        task.FF = oldTime();
        task.FT = oldTime();
        task.drwES = task.drwEF = task.drwLS = oldTime();
        if (chance(0.15)) {
            task.percent1 = oneOf<float, 4>({10, 50, 100, 33.3f});
            // About a third of the started works get TES 0, so that the case of a started work
            // without an earlier start occurs too.
            task.TES = chance(0.7) ? oldTime() : 0;
        }
        if (chance(0.2)) {
            task.forceType = int16_t(pick(1, 2));
            task.forceTime = m_firstDay + pick(0, 50);
        }
    }

    // A window long enough for its children, mostly; without dates now and
    // then, a few of those keeping a constraint date as their window's end.
    void window(CTask &task, bool withChildren)
    {
        task.kind = 工作计划;
        if (chance(0.2)) {
            if (chance(0.8)) {
                task.forceType = 0;
                task.forceTime = 0;
            }
            return;
        }
        task.forceTime1 = m_firstDay + pick(0, 30);
        // A length of 0 gives a window of a single day. Children can still outgrow theirs, which
        // makes the calculation fail.
        task.forceTime = task.forceTime1 + (withChildren ? pick(10, 60) : pick(0, 12));
    }

    void summary(CTask &task)
    {
        task.PlanTime = duration();
        const int kind = pick(0, 99);
        if (kind < 15)
            window(task, true);
        else
            task.kind = kind < 40 ? 一般工作 : 摘要工作;
    }

    // Draws of 30 and above change nothing, so seven leaves in ten keep the kind a new CTask has.
    void leaf(CTask &task)
    {
        task.PlanTime = duration();
        const int kind = pick(0, 99);
        if (kind < 10) {
            task.kind = 里程碑;
            task.PlanTime = 0;
        } else if (kind < 20) {
            task.kind = 辅助工作;
        } else if (kind < 30) {
            window(task, false);
        }
    }

    // Forward in outline order, past the predecessor's own subtree.
    void relations()
    {
        // Three attempts for every two works; attempts that hit an unrelated work or the end of
        // the outline are dropped.
        const int count = int(m_nodes.size()) * 3 / 2;
        for (int i = 0; i < count; ++i) {
            const int from = pick(0, int(m_nodes.size()) - 1);
            // If the work at index 2 has its last sub-work at 5, the target lies between 6 and 18.
            // A target after the subtree is neither a sub-work nor an ancestor, and no cycle can
            // arise.
            const int first = m_nodes[size_t(from)].last + 1;
            if (first >= int(m_nodes.size()) || !m_nodes[size_t(from)].related)
                continue;
            const int to = pick(first, std::min(int(m_nodes.size()) - 1, first + 12));
            if (!m_nodes[size_t(to)].related)
                continue;
            QString type = oneOf<QString, 7>({QStringLiteral("FS"), QStringLiteral("FS"), QStringLiteral("FS"), QStringLiteral("FS"), QStringLiteral("SS"), QStringLiteral("FF"), QStringLiteral("SF")});
            const float lag = chance(0.5) ? 0 : oneOf<float, 10>({1, 2, 5, -1, -3, 0.5f, -0.5f, 1.5f, 0.25f, 0.3f});
            const CTaskPtr &a = m_nodes[size_t(from)].task;
            const CTaskPtr &b = m_nodes[size_t(to)].task;
            // Both ends are written with the same type and lag, because the forward pass reads
            // join and the backward pass join1.
            a->addJoin1(QString::number(b->Id), type, lag);
            b->addJoin(QString::number(a->Id), type, lag);
        }
    }

    void deletedWorks()
    {
        for (const Node &node : m_nodes) {
            if (!node.related)
                continue;
            CTask &task = *node.task;
            // Written to one side only, as no partner exists. Ids count up in tens, so 9950 would
            // need a 995th work.
            if (chance(0.08))
                task.join += oneOf<QString, 3>({QStringLiteral("9990;"), QStringLiteral("9980SS2;"), QStringLiteral("9970FF-1;")});
            if (chance(0.08))
                task.join1 += oneOf<QString, 2>({QStringLiteral("9960;"), QStringLiteral("9950SF1;")});
            if (chance(0.02))
                task.join1 += u';'; // an empty piece
        }
    }

    // The work list in outline order, as a plan is loaded, or shuffled, as edits leave it.
    void list(GeneratedPlan &plan)
    {
        std::vector<CTaskPtr> order;
        for (const Node &node : m_nodes)
            order.push_back(node.task);
        // Shuffles a separate vector; m_nodes stays in outline order.
        if (chance(0.25))
            std::shuffle(order.begin(), order.end(), m_random);
        for (const CTaskPtr &task : order)
            plan.tasks->Add(task);
    }

    std::mt19937 m_random;
    double m_firstDay = 0;
    std::vector<Node> m_nodes;
    QHash<const CTask *, int> m_index;
};

} // namespace

GeneratedPlan GeneratedPlan::generate(uint32_t seed)
{
    return Generator(seed).plan();
}

GeneratedPlan GeneratedPlan::copy() const
{
    GeneratedPlan copied;
    copied.tasks = std::make_shared<CTasks>();
    copied.project = std::make_shared<CProject>();
    // The calendar object is shared by both plans, while the literal calendar is a copy of its
    // own.
    copied.calendar = calendar;
    copied.literalCalendar = literalCalendar;
    QHash<const CTask *, CTaskPtr> copies;
    for (auto it = tasks->begin(); it != tasks->end(); ++it) {
        const CTaskPtr &original = *it;
        auto task = std::make_shared<CTask>();
        task->CopyTask(original);
        task->FF = original->FF;
        task->FT = original->FT;
        task->drwCF = original->drwCF;
        copies.insert(original.get(), task);
        QString key = it.key();
        copied.tasks->Add(task, key);
    }
    // A second pass, because in a shuffled list a parent may come after its children; by now each
    // listed work has its copy.
    for (const CTaskPtr &original : *tasks) {
        const CTaskPtr &task = copies.value(original.get());
        if (const CTaskPtr parent = original->Parent())
            task->setParent(copies.value(parent.get()));
        for (auto child = original->childTasks->begin(); child != original->childTasks->end(); ++child) {
            QString key = child.key();
            task->childTasks->Add(copies.value(child->get()), key);
        }
    }
    const CProject &p = *project;
    CProject &q = *copied.project;
    q.StartDate = p.StartDate;
    q.keyChange = p.keyChange;
    q.pjtime = p.pjtime;
    q.restTime = p.restTime;
    q.endDate = p.endDate;
    return copied;
}

} // namespace varo
