// Layout of generated plans, one benchmark per plan shape that has cost quadratic time before:
// - Plan: parallel streams of works, each linked to the next work of its stream and to a later
//   work of the neighbouring stream (about two relations per work), plus a few summaries;
// - OneBlock: the same streams in a single block;
// - HalfWithoutPredecessor: every second work opens the network and feeds one chained work;
// - ManySiblings: one work with every other work as its successor, each a branch of its own;
// - LinkedSiblings: the same siblings, every second one also preceding the next;
// - CrossBlockRelations: a sub-network whose every work is tied to a work of the main block;
// - ManyBlocks: a chain of summaries, each expanded into a small sub-network;
// - PushingSplices: equal summaries after one work, each expanded into parallel works, so that
//   every splice pushes the rows of the earlier ones apart;
// - CompleteGroup: every one of n predecessors ends where every one of n successors starts, all
//   linked without a gap (n x n relations);
// - TwoPredecessorGroup: the same with 2 predecessors and n successors;
// - RepeatedRelation: one zero-gap relation written n times.
#include "layoutengine.h"

#include <benchmark/benchmark.h>

#include <functional>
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

void appendBlock(std::string &text, int id, const std::vector<Work> &works)
{
    text += std::to_string(id) + " 0 0\r\n";
    for (const auto &w : works)
        appendWork(text, w);
    text += "-1 -1 -1 -1\r\n";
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

int streamCountFor(int works)
{
    return std::max(4, works / 200);
}

std::string plan(int workCount)
{
    std::mt19937 random(12345);
    const int summaries = 3;
    const int subWorks = std::max(4, workCount / 100);
    const int mainWorks = workCount - summaries * subWorks;
    const int streamCount = streamCountFor(mainWorks);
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
        appendBlock(blocks, id, sub);
    }
    std::string text;
    appendBlock(text, 0, main);
    return text + blocks + "-1\r\n";
}

std::string oneBlock(int workCount)
{
    std::mt19937 random(12345);
    std::string text;
    appendBlock(text, 0, streams(workCount, streamCountFor(workCount), 1, 0, random));
    return text + "-1\r\n";
}

std::string halfWithoutPredecessor(int workCount)
{
    // Work 2k + 1 opens the network and feeds work 2k + 2, which follows work 2k in a chain.
    std::vector<Work> works;
    for (int k = 0; 2 * k + 1 < workCount; ++k) {
        const int chained = 2 * k + 2;
        works.push_back(Work {2 * k + 1, 10 * k, 5 + k % 5, {chained}});
        works.push_back(Work {chained, 10 * (k + 1), 10, {}});
        if (k > 0)
            works[works.size() - 3].successors.push_back(chained);
    }
    std::string text;
    appendBlock(text, 0, works);
    return text + "-1\r\n";
}

std::string manySiblings(int workCount)
{
    std::vector<Work> works {Work {1, 0, 10, {}}};
    for (int id = 2; id <= workCount; ++id) {
        works.front().successors.push_back(id);
        works.push_back(Work {id, 10 + id % 97, 10 + id % 13, {}});
    }
    std::string text;
    appendBlock(text, 0, works);
    return text + "-1\r\n";
}

std::string linkedSiblings(int workCount)
{
    // The relations between siblings tie their branches to one side.
    std::vector<Work> works {Work {1, 0, 10, {}}};
    for (int id = 2; id <= workCount; ++id) {
        works.front().successors.push_back(id);
        works.push_back(Work {id, 10 + id % 97, 10 + id % 13, {}});
        if (id % 2 == 0 && id < workCount)
            works.back().successors.push_back(id + 1);
    }
    std::string text;
    appendBlock(text, 0, works);
    return text + "-1\r\n";
}

std::string crossBlockRelations(int workCount)
{
    // The main block's streams and one summary; every work of its sub-network follows a work of
    // the main block and precedes another.
    std::mt19937 random(12345);
    const int subWorks = workCount / 2;
    const int mainWorks = workCount - subWorks - 1;
    std::vector<Work> main = streams(mainWorks, streamCountFor(mainWorks), 1, 0, random);
    std::vector<Work> sub = streams(subWorks, streamCountFor(subWorks), 2000000, 0, random);
    int finish = 0;
    for (std::size_t i = 0; i < sub.size(); ++i) {
        finish = std::max(finish, sub[i].start + sub[i].duration);
        main[i % main.size()].successors.push_back(sub[i].id);
        sub[i].successors.push_back(main[(i * 7 + 3) % main.size()].id);
    }
    main.push_back(Work {1000000, 0, finish, {}});
    std::string text;
    appendBlock(text, 0, main);
    appendBlock(text, 1000000, sub);
    return text + "-1\r\n";
}

std::string manyBlocks(int workCount)
{
    // A chain of summaries in the main block, each with a sub-network of a few parallel works.
    const int perBlock = 9;
    const int summaries = workCount / (perBlock + 1);
    std::vector<Work> main;
    std::string blocks;
    int nextId = summaries + 1;
    for (int k = 0; k < summaries; ++k) {
        const int id = k + 1;
        main.push_back(Work {id, 60 * k, 60, {}});
        if (k + 1 < summaries)
            main.back().successors.push_back(id + 1);
        std::vector<Work> sub;
        for (int j = 0; j < perBlock; ++j)
            sub.push_back(Work {nextId++, 60 * k + 10 * (j % 3), 30, {}});
        for (int j = 0; j + 3 < perBlock; ++j)
            sub[std::size_t(j)].successors.push_back(sub[std::size_t(j) + 3].id);
        appendBlock(blocks, id, sub);
    }
    std::string text;
    appendBlock(text, 0, main);
    return text + blocks + "-1\r\n";
}

std::string pushingSplices(int workCount)
{
    const int perBlock = 3;
    const int summaries = (workCount - 1) / (perBlock + 1);
    std::vector<Work> main {Work {1, 0, 10, {}}};
    std::string blocks;
    int nextId = summaries + 2;
    for (int k = 0; k < summaries; ++k) {
        const int id = k + 2;
        main.front().successors.push_back(id);
        main.push_back(Work {id, 10, 30, {}});
        std::vector<Work> sub;
        for (int j = 0; j < perBlock; ++j)
            sub.push_back(Work {nextId++, 10, 30, {}});
        appendBlock(blocks, id, sub);
    }
    std::string text;
    appendBlock(text, 0, main);
    return text + blocks + "-1\r\n";
}

//! \a predecessors works ending on day 1, each followed without a gap by all \a successors.
std::string completeGroup(int predecessors, int successors)
{
    std::vector<Work> works;
    for (int p = 1; p <= predecessors; ++p) {
        works.push_back(Work {p, 0, 10, {}});
        for (int s = 1; s <= successors; ++s)
            works.back().successors.push_back(predecessors + s);
    }
    for (int s = 1; s <= successors; ++s)
        works.push_back(Work {predecessors + s, 10, 10, {}});
    std::string text;
    appendBlock(text, 0, works);
    return text + "-1\r\n";
}

std::string squareGroup(int side)
{
    return completeGroup(side, side);
}

std::string twoPredecessorGroup(int successors)
{
    return completeGroup(2, successors);
}

std::string repeatedRelation(int copies)
{
    std::vector<Work> works {Work {1, 0, 10, std::vector<int>(std::size_t(copies), 2)}, Work {2, 10, 10, {}}};
    std::string text;
    appendBlock(text, 0, works);
    return text + "-1\r\n";
}

void runLayout(benchmark::State &state, const std::function<std::string(int)> &generate)
{
    const std::string input = generate(int(state.range(0)));
    for (auto _ : state) {
        arroplot::LayoutEngine engine;
        benchmark::DoNotOptimize(engine.run(input));
        benchmark::DoNotOptimize(engine.resultText());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

#define LAYOUT_SHAPE(name, generator)                                                                                  \
    void BM_##name(benchmark::State &state) { runLayout(state, generator); }                                          \
    BENCHMARK(BM_##name)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)

LAYOUT_SHAPE(Plan, plan);
LAYOUT_SHAPE(OneBlock, oneBlock);
LAYOUT_SHAPE(HalfWithoutPredecessor, halfWithoutPredecessor);
LAYOUT_SHAPE(ManySiblings, manySiblings);
LAYOUT_SHAPE(LinkedSiblings, linkedSiblings);
LAYOUT_SHAPE(CrossBlockRelations, crossBlockRelations);
LAYOUT_SHAPE(ManyBlocks, manyBlocks);

#define LAYOUT_SIZES(name, generator, small, medium, large)                                                            \
    void BM_##name(benchmark::State &state) { runLayout(state, generator); }                                          \
    BENCHMARK(BM_##name)->Arg(small)->Arg(medium)->Arg(large)->Unit(benchmark::kMillisecond)

// Works, except for the groups: predecessors (= successors) for CompleteGroup, successors for
// TwoPredecessorGroup, copies for RepeatedRelation; each time about 10,000, 40,000, 100,000 relations.
LAYOUT_SIZES(PushingSplices, pushingSplices, 10000, 40000, 100000);
LAYOUT_SIZES(CompleteGroup, squareGroup, 100, 200, 300);
LAYOUT_SIZES(TwoPredecessorGroup, twoPredecessorGroup, 5000, 20000, 50000);
LAYOUT_SIZES(RepeatedRelation, repeatedRelation, 10000, 40000, 100000);

} // namespace
