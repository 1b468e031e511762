// The schedule calculation with the drawing times (CalcKeyPath without
// saving) on generated plans of 1,000 to 100,000 works: blocks of a summary
// with four sub-summaries of eight works each, about two relations per work
// of all four types with lags, in sections of 20 blocks that run side by
// side (a plan of some seven years), on a two-week rest pattern (Sundays, every
// other Saturday) with about thirty holidays a year.
// Counters: plan_MB, the heap the generated plan takes; plan_rss_MB, what
// building it added to the process's resident size (run one size alone for
// an exact figure: memory freed by a smaller run is used again); rss_MB, the
// resident size with the plan built; peak_rss_MB, its peak after the
// calculations.
#include "base/dayserial.h"
#include "schedule/schedulecalc.h"

#include <QDate>
#include <QFile>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <map>
#include <random>
#include <vector>

namespace varo {

namespace {

constexpr int GroupWorks = 8;
constexpr int Years = 10;
constexpr int SectionBlocks = 20; // blocks of 37 works

// A figure of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double statusMegabytes(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(QByteArray(key + ':')))
            return line.mid(key.size() + 1).trimmed().split(' ').front().toDouble() / 1024.0;
    }
    return 0;
}

double heapMegabytes()
{
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

class PlanBuilder
{
public:
    ScheduleModel build(int works)
    {
        m_order.reserve(size_t(works));
        ScheduleModel model {std::make_shared<CTasks>(), std::make_shared<CProject>(), calendar(), nullptr};
        model.Project->StartDate = m_start;
        while (int(m_nodes.size()) < works)
            addBlock(works);
        relate();
        for (const CTaskPtr &task : m_order)
            model.Tasks->Add(task);
        return model;
    }

private:
    struct Node
    {
        CTaskPtr task;
        int last; // position of the last work of its subtree
        int block;
    };

    std::shared_ptr<CCalendar> calendar()
    {
        auto calendar = std::make_shared<CCalendar>();
        for (int16_t i : {0, 6, 7})
            calendar->SetWeeklyRest(i, true);
        std::uniform_int_distribution<int> day(0, 365 * Years);
        for (int i = 0; i < 30 * Years; ++i)
            calendar->AddRestDay(m_start + day(m_random));
        return calendar;
    }

    CTaskPtr add(const CTaskPtr &parent, float planTime)
    {
        auto task = std::make_shared<CTask>();
        task->Id = int32_t(m_order.size() + 1);
        task->Name = QStringLiteral("W%1").arg(task->Id);
        task->PlanTime = planTime;
        task->BLevel = int16_t(parent ? parent->BLevel + 1 : 1);
        task->kind = parent ? 一般工作 : 摘要工作;
        if (parent) {
            task->setParent(parent);
            parent->childTasks->Add(task);
            parent->kind = 摘要工作;
        }
        m_order.push_back(task);
        m_nodes.push_back({task, int(m_nodes.size()), m_blocks});
        return task;
    }

    // A summary, four sub-summaries, and eight works in a chain in each;
    // the last block is cut at \a works.
    void addBlock(int works)
    {
        std::uniform_int_distribution<int> days(1, 10);
        const size_t summary = m_nodes.size();
        const CTaskPtr top = add(nullptr, 0);
        for (int group = 0; group < 4 && int(m_nodes.size()) < works; ++group) {
            const size_t sub = m_nodes.size();
            const CTaskPtr middle = add(top, 0);
            CTaskPtr previous;
            for (int work = 0; work < GroupWorks && int(m_nodes.size()) < works; ++work) {
                const CTaskPtr task = add(middle, float(days(m_random)));
                if (previous)
                    link(previous, task, QStringLiteral("FS"), 0);
                previous = task;
            }
            m_nodes[sub].last = int(m_nodes.size()) - 1;
        }
        m_nodes[summary].last = int(m_nodes.size()) - 1;
        ++m_blocks;
    }

    void link(const CTaskPtr &from, const CTaskPtr &to, QString type, float lag)
    {
        from->addJoin1(QString::number(to->Id), type, lag);
        to->addJoin(QString::number(from->Id), type, lag);
    }

    // Besides the chains, each work runs on to one work a little further
    // on, past its own subtree: mostly finish-start, with lags.
    void relate()
    {
        static const QString types[] = {QStringLiteral("FS"), QStringLiteral("SS"), QStringLiteral("FF"),
                                        QStringLiteral("SF")};
        std::uniform_int_distribution<int> ahead(1, 40);
        std::uniform_int_distribution<int> kind(0, 9);
        std::uniform_int_distribution<int> lag(-2, 3);
        for (const Node &node : m_nodes) {
            const auto target = size_t(node.last + ahead(m_random));
            if (target >= m_nodes.size() || m_nodes[target].block / SectionBlocks != node.block / SectionBlocks)
                continue;
            const int k = kind(m_random);
            link(node.task, m_nodes[target].task, types[k < 6 ? 0 : k - 6], float(lag(m_random)));
        }
    }

    std::mt19937 m_random {42};
    double m_start = vb::toSerial(QDate(2024, 1, 1));
    std::vector<CTaskPtr> m_order;
    std::vector<Node> m_nodes;
    int m_blocks = 0;
};

void CalcKeyPath(benchmark::State &state)
{
    const auto works = int(state.range(0));
    const double heapBefore = heapMegabytes();
    const double residentBefore = statusMegabytes("VmRSS");
    const ScheduleModel model = PlanBuilder().build(works);
    // The benchmark runs more than once; later plans reuse the memory of earlier ones.
    static std::map<int, double> firstResident;
    firstResident.try_emplace(works, statusMegabytes("VmRSS") - residentBefore);
    state.counters["plan_MB"] = heapMegabytes() - heapBefore;
    state.counters["plan_rss_MB"] = firstResident[works];
    state.counters["rss_MB"] = statusMegabytes("VmRSS");
    ScheduleCalc calc(model);
    for (auto _ : state)
        benchmark::DoNotOptimize(calc.CalcKeyPath(false));
    state.counters["peak_rss_MB"] = statusMegabytes("VmHWM");
    state.counters["project_days"] = model.Project->restTime;
}

BENCHMARK(CalcKeyPath)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace varo
