// The schedule calculation with the drawing times (CalcKeyPath without
// saving) on generated plans of 1,000 to 100,000 works: blocks of a summary
// with four sub-summaries of eight works each, about two relations per work
// of all four types with lags, in sections of 20 blocks that run side by
// side (a plan of some seven years), on a two-week rest pattern (Sundays, every
// other Saturday) with about thirty holidays a year.
// The same plan also goes through a bare array CPM (BareCpm below): its
// time is the counter bare_cpm_ms, and x_bare_cpm says how many times
// longer the calculation takes.
// Counters: plan_MB, the heap the generated plan takes; plan_rss_MB, what
// building it added to the process's resident size (run one size alone for
// an exact figure: memory freed by a smaller run is used again); rss_MB, the
// resident size with the plan built; peak_rss_MB, its peak after the
// calculations; scratch_MB, the memory the calculation keeps between runs.
#include "base/dayserial.h"
#include "schedule/schedulecalc.h"

#include <QDate>
#include <QFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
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

// A relation between two works by their place in the plan (their id - 1).
struct Link
{
    int32_t from;
    int32_t to;
    int type; // FS, SS, FF, SF
    float lag;
};

/*!
 * The critical path method at its barest, as the yardstick for the
 * calculation: durations and relations in flat arrays, the works numbered
 * in an order where every relation runs forward (as the generated plans
 * number them), one forward and one backward pass, no calendar, no summaries.
 */
class BareCpm
{
public:
    BareCpm(const std::vector<float> &durations, const std::vector<Link> &links)
        : m_duration(durations), m_es(durations.size()), m_ef(durations.size()), m_ls(durations.size()),
          m_lf(durations.size())
    {
        m_in = byWork(links, &Link::to, &Link::from, m_inBegin);
        m_out = byWork(links, &Link::from, &Link::to, m_outBegin);
    }

    //! The project end.
    float run()
    {
        const auto n = int32_t(m_duration.size());
        float end = 0;
        for (int32_t w = 0; w < n; ++w) {
            float es = 0;
            for (int32_t i = m_inBegin[size_t(w)]; i < m_inBegin[size_t(w) + 1]; ++i) {
                const Edge &e = m_in[size_t(i)];
                const float p = e.type == 1 || e.type == 3 ? m_es[size_t(e.other)] : m_ef[size_t(e.other)];
                const float back = e.type >= 2 ? m_duration[size_t(w)] : 0;
                es = std::max(es, p + e.lag - back);
            }
            m_es[size_t(w)] = es;
            m_ef[size_t(w)] = es + m_duration[size_t(w)];
            end = std::max(end, m_ef[size_t(w)]);
        }
        for (int32_t w = n - 1; w >= 0; --w) {
            float lf = end;
            for (int32_t i = m_outBegin[size_t(w)]; i < m_outBegin[size_t(w) + 1]; ++i) {
                const Edge &e = m_out[size_t(i)];
                const float s = e.type >= 2 ? m_lf[size_t(e.other)] : m_ls[size_t(e.other)];
                const float ahead = e.type == 1 || e.type == 3 ? m_duration[size_t(w)] : 0;
                lf = std::min(lf, s - e.lag + ahead);
            }
            m_lf[size_t(w)] = lf;
            m_ls[size_t(w)] = lf - m_duration[size_t(w)];
        }
        return end;
    }

private:
    struct Edge
    {
        int32_t other;
        int32_t type;
        float lag;
    };

    // The links grouped by one end, each naming the other.
    std::vector<Edge> byWork(const std::vector<Link> &links, int32_t Link::*own, int32_t Link::*other,
                             std::vector<int32_t> &begin) const
    {
        begin.assign(m_duration.size() + 1, 0);
        for (const Link &link : links)
            ++begin[size_t(link.*own) + 1];
        for (size_t i = 1; i < begin.size(); ++i)
            begin[i] += begin[i - 1];
        std::vector<int32_t> next(begin.begin(), begin.end() - 1);
        std::vector<Edge> edges(links.size());
        for (const Link &link : links)
            edges[size_t(next[size_t(link.*own)]++)] = {link.*other, link.type, link.lag};
        return edges;
    }

    std::vector<float> m_duration, m_es, m_ef, m_ls, m_lf;
    std::vector<int32_t> m_inBegin, m_outBegin;
    std::vector<Edge> m_in, m_out;
};

// Seconds per run of \a run, over at least a fifth of a second.
template<typename Run>
double secondsPerRun(Run run)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    int runs = 0;
    do {
        run();
        ++runs;
    } while (Clock::now() - start < std::chrono::milliseconds(200));
    return std::chrono::duration<double>(Clock::now() - start).count() / runs;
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

    //! The plan's durations and relations for the bare CPM.
    BareCpm bare() const
    {
        std::vector<float> durations;
        for (const CTaskPtr &task : m_order)
            durations.push_back(task->PlanTime);
        return BareCpm(durations, m_links);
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
        auto task = CTask::create();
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
                    link(previous, task, 0, 0);
                previous = task;
            }
            m_nodes[sub].last = int(m_nodes.size()) - 1;
        }
        m_nodes[summary].last = int(m_nodes.size()) - 1;
        ++m_blocks;
    }

    void link(const CTaskPtr &from, const CTaskPtr &to, int type, float lag)
    {
        static const QString types[] = {QStringLiteral("FS"), QStringLiteral("SS"), QStringLiteral("FF"),
                                        QStringLiteral("SF")};
        QString text = types[type];
        from->addJoin1(QString::number(to->Id), text, lag);
        to->addJoin(QString::number(from->Id), text, lag);
        m_links.push_back({from->Id - 1, to->Id - 1, type, lag});
    }

    // Besides the chains, each work runs on to one work a little further
    // on, past its own subtree: mostly finish-start, with lags.
    void relate()
    {
        std::uniform_int_distribution<int> ahead(1, 40);
        std::uniform_int_distribution<int> kind(0, 9);
        std::uniform_int_distribution<int> lag(-2, 3);
        for (const Node &node : m_nodes) {
            const auto target = size_t(node.last + ahead(m_random));
            if (target >= m_nodes.size() || m_nodes[target].block / SectionBlocks != node.block / SectionBlocks)
                continue;
            const int k = kind(m_random);
            link(node.task, m_nodes[target].task, k < 6 ? 0 : k - 6, float(lag(m_random)));
        }
    }

    std::mt19937 m_random {42};
    double m_start = vb::toSerial(QDate(2024, 1, 1));
    std::vector<CTaskPtr> m_order;
    std::vector<Node> m_nodes;
    std::vector<Link> m_links;
    int m_blocks = 0;
};

void CalcKeyPath(benchmark::State &state)
{
    const auto works = int(state.range(0));
    const double heapBefore = heapMegabytes();
    const double residentBefore = statusMegabytes("VmRSS");
    PlanBuilder builder;
    const ScheduleModel model = builder.build(works);
    // The benchmark runs more than once; later plans reuse the memory of earlier ones.
    static std::map<int, double> firstResident;
    firstResident.try_emplace(works, statusMegabytes("VmRSS") - residentBefore);
    state.counters["plan_MB"] = heapMegabytes() - heapBefore;
    state.counters["plan_rss_MB"] = firstResident[works];
    state.counters["rss_MB"] = statusMegabytes("VmRSS");
    ScheduleCalc calc(model);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(calc.CalcKeyPath(false));
    const double calcSeconds = std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations());
    state.counters["peak_rss_MB"] = statusMegabytes("VmHWM");
    state.counters["scratch_MB"] = double(model.Scratch->capacity()) / (1024.0 * 1024.0);
    BareCpm bare = builder.bare();
    const double bareSeconds = secondsPerRun([&] { benchmark::DoNotOptimize(bare.run()); });
    state.counters["bare_cpm_ms"] = bareSeconds * 1000;
    state.counters["x_bare_cpm"] = calcSeconds / bareSeconds;
    state.counters["project_days"] = model.Project->restTime;
}

BENCHMARK(CalcKeyPath)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The bare CPM alone on the same plans.
void BareCpmPasses(benchmark::State &state)
{
    PlanBuilder builder;
    builder.build(int(state.range(0)));
    BareCpm bare = builder.bare();
    for (auto _ : state)
        benchmark::DoNotOptimize(bare.run());
}

BENCHMARK(BareCpmPasses)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace varo
