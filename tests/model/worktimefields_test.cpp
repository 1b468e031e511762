/*
 * Checks that the member lists of worktimefields carry values between works without mixing them
 * up. A source work is filled through the lists, its values are taken and assigned to or exchanged
 * with another work, and the two are compared. A second test does the same from a DrawingTimes.
 */
#include "model/worktimefields.h"

#include <gtest/gtest.h>
#include <type_traits>

namespace varo {
namespace {

// Every listed member is taken and given back, in the list's order, and
// nothing outside the lists is touched.
TEST(WorkTimeFields, ValuesTakenFromOneWorkGiveAnotherTheSameMembers)
{
    CTask source;
    float next = 1;
    // Floats get running numbers, so two members swapped on the way would differ; members of
    // another type get 摘要工作.
    const auto number = [&next](auto &member) {
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(member)>, float>)
            member = next++;
        else
            member = 摘要工作;
    };
    std::apply([&](auto... m) { (number(source.*m), ...); }, worktimefields::network);
    std::apply([&](auto... m) { (number(source.*m), ...); }, worktimefields::drawing);
    // This member is in neither list, so the target must keep its 0.
    source.percent1 = 0.5f;

    CTask target;
    worktimefields::assign(target, worktimefields::network, worktimefields::valuesOf(source, worktimefields::network));
    worktimefields::assign(target, worktimefields::drawing, worktimefields::valuesOf(source, worktimefields::drawing));
    EXPECT_EQ(worktimefields::valuesOf(target, worktimefields::network),
              worktimefields::valuesOf(source, worktimefields::network));
    EXPECT_EQ(worktimefields::valuesOf(target, worktimefields::drawing),
              worktimefields::valuesOf(source, worktimefields::drawing));
    EXPECT_EQ(target.kind, 摘要工作);
    EXPECT_EQ(target.percent1, 0);

    // The values of a fresh work go in and the target's former ones come out. Only the drawing
    // members change: drwCF falls to 0 while TES, a network member, stays.
    auto drawn = worktimefields::valuesOf(CTask(), worktimefields::drawing);
    worktimefields::exchange(target, worktimefields::drawing, drawn);
    EXPECT_EQ(drawn, worktimefields::valuesOf(source, worktimefields::drawing));
    EXPECT_EQ(target.drwCF, 0);
    EXPECT_EQ(target.TES, source.TES);
}

// The drawn start and finish begin as the early ones.
TEST(WorkTimeFields, DrawingTimesGiveTheDrawnStartAndFinishAsTheEarlyOnes)
{
    // The seven numbers differ, so a value that lands in the wrong member shows in the comparison.
    DrawingTimes times;
    times.drwES = 3;
    times.drwEF = 8;
    times.drwLS = 4;
    times.drwLF = 9;
    times.drwFF = 1;
    times.waitTime1 = 2;
    times.drwCF = 5;
    CTask work;
    worktimefields::assign(work, worktimefields::drawing, worktimefields::drawingValues(times));
    EXPECT_EQ(std::tuple(work.drwES, work.drwEF, work.drwLS, work.drwLF, work.drwFF, work.drwPS, work.drwPF,
                         work.waitTime1, work.drwCF),
              std::tuple(3.0f, 8.0f, 4.0f, 9.0f, 1.0f, 3.0f, 8.0f, 2.0f, 5.0f));
}

} // namespace
} // namespace varo
