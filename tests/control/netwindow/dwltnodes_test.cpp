#include "netwindow/dwlteditmodes.h"
#include "netwindow/dwltnodehelpers.h"

#include "dwltfixture.h"

#include <gtest/gtest.h>

namespace varo {

namespace {

//! Works given as (id, start node, end node, successor list).
struct Net
{
    CTaskPtr add(int32_t id, int32_t ns, int32_t ne, const char *join1 = "")
    {
        auto w = std::make_shared<CTask>();
        w->Id = id;
        w->Ns = ns;
        w->Ne = ne;
        w->join1 = QString::fromLatin1(join1);
        works.Add(w);
        return w;
    }
    bool parallel(const CTaskPtr &w) const { return DwltNodeHelpers::HasParallelWork(works, dummies, *w); }

    CTasks works;
    CFworks dummies;
};

} // namespace

TEST(DwltNodeHelpers, ParallelWorksThroughWorksChainsAndDummies)
{
    Net alone;
    EXPECT_FALSE(alone.parallel(alone.add(1, 1, 2)));

    Net twins;
    auto a = twins.add(1, 1, 2);
    twins.add(2, 1, 2);
    EXPECT_TRUE(twins.parallel(a));

    Net chain; // A 1->3 beside B 1->2 then C 2->3
    auto longA = chain.add(1, 1, 3);
    chain.add(2, 1, 2, "3;");
    chain.add(3, 2, 3);
    EXPECT_TRUE(chain.parallel(longA));

    Net dummy; // A 1->3 beside B 1->2 and a dummy work 2->3
    auto viaDummy = dummy.add(1, 1, 3);
    dummy.add(2, 1, 2);
    dummy.dummies.Add(3, 2, 1, 0, QString());
    EXPECT_TRUE(dummy.parallel(viaDummy));

    Net apart; // B leads elsewhere, its successor entry with a lag type
    auto single = apart.add(1, 1, 3);
    apart.add(2, 1, 2, "3SS2;");
    apart.add(3, 2, 4);
    EXPECT_FALSE(apart.parallel(single));
}

TEST(DwltNodeHelpers, LoopsAndDiamondChainsEndQuickly)
{
    Net loop; // B and C name each other as successors and never reach node 9
    auto a = loop.add(1, 1, 9);
    loop.add(2, 1, 2, "3;");
    loop.add(3, 2, 3, "2;");
    EXPECT_FALSE(loop.parallel(a));

    // Thirty diamonds in a row: each level's two works lead to both works of the next,
    // 2^30 paths to the end that a walk without memory would follow one by one,
    // never ending within the test's run. The speed is the benchmark's.
    Net diamonds;
    auto target = diamonds.add(1, 1, 999);
    int32_t id = 10;
    for (int level = 0; level < 30; ++level) {
        const QString next = QString::number(id + 2) + u';' + QString::number(id + 3) + u';';
        diamonds.add(id, level == 0 ? 1 : 100 + level, 101 + level, qPrintable(next));
        diamonds.add(id + 1, level == 0 ? 1 : 100 + level, 101 + level, qPrintable(next));
        id += 2;
    }
    EXPECT_FALSE(diamonds.parallel(target));
}

TEST(DwltNodeHelpers, RenumberingANodeChangesBothEnds)
{
    Net net;
    auto loop = net.add(1, 5, 5);
    auto other = net.add(2, 4, 6);
    net.dummies.Add(5, 5, 1, 0, QString());
    DwltNodeHelpers::ReplaceTaskNode(net.works, 5, 7);
    DwltNodeHelpers::ReplaceFworkNode(net.dummies, 5, 7);
    EXPECT_EQ(std::make_pair(loop->Ns, loop->Ne), std::make_pair(7, 7));
    EXPECT_EQ(std::make_pair(other->Ns, other->Ne), std::make_pair(4, 6));
    const CFworkPtr f = net.dummies.Item(1);
    EXPECT_EQ(std::make_pair(f->S, f->E), std::make_pair(7, 7));
}

TEST(DwltEditModes, SettersSetTheModeAndClearTheSelection)
{
    DwltFixture f;
    int clears = 0;
    DwltEditModes modes(f.view, [&] { ++clears; });
    struct Case
    {
        std::function<void()> call;
        工作状态 mode;
        操作类型 nowWork;
        int clears;
    };
    f.view.NowWork = 正在移动;
    const Case cases[] = {
        {[&] { modes.DwltAddWork(true, true); }, 可增加虚工作, 正在移动, 1}, // NowWork left as it was
        {[&] { modes.DwltAddWork(true, false); }, 可增加工作, 正在移动, 2},
        {[&] { modes.DwltMoveTaskName(true); }, 移动工作名称, 正在移动, 3},
        {[&] { modes.DwltAddWork(false, true); }, 移动, 空类型, 4},
        {[&] { f.view.NowWork = 区域选择; modes.SetAddWorkMode(); }, 可增加工作, 空类型, 4},
        {[&] { modes.DwltMoveTaskName(false); }, 移动, 空类型, 5},
        {[&] { modes.DwltDefault(); }, 移动, 空类型, 6},
    };
    for (const Case &c : cases) {
        c.call();
        EXPECT_EQ(f.view.WorkOper, c.mode);
        EXPECT_EQ(f.view.NowWork, c.nowWork);
        EXPECT_EQ(clears, c.clears);
    }
}

} // namespace varo
