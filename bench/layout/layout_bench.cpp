// Layout of generated plans: parallel streams of works, each work linked to the next work of
// its stream and to a later work of the neighbouring stream (about two relations per work),
// plus a few expanded summaries whose sub-networks are spliced into their arrows.
#include "layoutengine.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

struct Work
{
    int id;
    int start; // tenths of a day
    int duration;
    std::vector<int> successors;
};

std::string real(int tenths)
{
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

void appendWork(std::string &text, const Work &work)
{
    text += std::to_string(work.id) + ' ' + real(work.start) + ' ' + real(work.duration) + ' ';
    text += std::to_string(work.successors.size()) + ' ';
    for (std::size_t i = 0; i < work.successors.size(); ++i)
        text += "1 ";
    for (int s : work.successors)
        text += std::to_string(s) + ' ';
    for (std::size_t i = 0; i < work.successors.size(); ++i)
        text += "0.0 ";
    text += "\r\n";
}

//! Streams of works starting at \a origin; ids from \a firstId on.
std::vector<Work> streams(int count, int streamCount, int firstId, int origin, std::mt19937 &random)
{
    std::vector<std::vector<int>> byStream(static_cast<std::size_t>(streamCount));
    std::vector<Work> works;
    std::vector<int> clock(static_cast<std::size_t>(streamCount), origin);
    for (int i = 0; i < count; ++i) {
        const int s = i % streamCount;
        Work work {firstId + i, clock[std::size_t(s)], 10 * (1 + int(random() % 5)), {}};
        clock[std::size_t(s)] += work.duration + (random() % 4 == 0 ? 10 : 0);
        byStream[std::size_t(s)].push_back(i);
        works.push_back(work);
    }
    for (int s = 0; s < streamCount; ++s) {
        const auto &mine = byStream[std::size_t(s)];
        const auto &next = byStream[std::size_t((s + 1) % streamCount)];
        std::size_t cursor = 0;
        for (std::size_t k = 0; k < mine.size(); ++k) {
            Work &work = works[std::size_t(mine[k])];
            if (k + 1 < mine.size())
                work.successors.push_back(works[std::size_t(mine[k + 1])].id);
            const int finish = work.start + work.duration;
            while (cursor < next.size() && works[std::size_t(next[cursor])].start < finish)
                ++cursor;
            if (streamCount > 1 && cursor < next.size() && random() % 2 == 0)
                work.successors.push_back(works[std::size_t(next[cursor])].id);
        }
    }
    return works;
}

std::string generatePlan(int workCount)
{
    std::mt19937 random(12345);
    const int summaries = 3;
    const int subWorks = std::max(4, workCount / 100);
    const int mainWorks = workCount - summaries * subWorks;
    const int streamCount = std::max(4, mainWorks / 200);
    std::vector<Work> main = streams(mainWorks, streamCount, 1, 0, random);
    std::string blocks;
    for (int k = 0; k < summaries; ++k) {
        // Each summary follows a work of the first stream and spans its sub-network.
        Work &before = main[std::size_t(k * streamCount * 10 % mainWorks)];
        const int origin = before.start + before.duration;
        const std::vector<Work> sub = streams(subWorks, 4, 2000000 + k * 100000, origin, random);
        int finish = origin;
        for (const auto &w : sub)
            finish = std::max(finish, w.start + w.duration);
        const int id = 1000000 + k;
        before.successors.push_back(id);
        const int after = main[std::size_t((k * streamCount * 10 + 7 * streamCount) % mainWorks)].id;
        main.push_back(Work {id, origin, finish - origin, {after}});
        blocks += std::to_string(id) + " 0 0\r\n";
        for (const auto &w : sub)
            appendWork(blocks, w);
        blocks += "-1 -1 -1 -1\r\n";
    }
    std::string text = "0 0 0\r\n";
    for (const auto &w : main)
        appendWork(text, w);
    text += "-1 -1 -1 -1\r\n" + blocks + "-1\r\n";
    return text;
}

void BM_LayoutPlan(benchmark::State &state)
{
    const std::string input = generatePlan(int(state.range(0)));
    for (auto _ : state) {
        arroplot::LayoutEngine engine;
        benchmark::DoNotOptimize(engine.run(input));
        benchmark::DoNotOptimize(engine.resultText());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LayoutPlan)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
