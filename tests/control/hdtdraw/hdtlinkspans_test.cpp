#include "hdtplan.h"

#include "device/recordingsurface.h"
#include "hdtdraw/drawhdt.h"
#include "hdtdraw/hdttable.h"

#include <set>
#include <utility>

namespace varo {

namespace {

/*!
 * The small plan continued to 200 works in rows 1 to 200, scrolled so that
 * rows 100 to 107 fill the 240-pixel screen. The drawing keeps its index of
 * relation-line rows between drawings while the change set stays.
 */
class HdtLinkSpansTest : public HdtPlan
{
protected:
    HdtLinkSpansTest()
    {
        for (int32_t id = 8; id <= 200; ++id)
            add(id, float(id % 20), float(id % 20 + 2), 1);
        view->OffsetY = 99 * 30;
    }

    //! The (successor, predecessor) pairs whose lines a window drawing registered.
    std::set<std::pair<int32_t, int32_t>> drawnLinks()
    {
        view->mDJXRectCol.RemoveAll();
        gfx::RecordingSurface surface;
        MoxMeta meta;
        meta.GetHDC(&surface);
        HdtScene withChanges = scene();
        withChanges.changes = &changes;
        DrawHdt(withChanges, *view, nullptr, meta, RECT{0, 0, 640, 240}, 0);
        std::set<std::pair<int32_t, int32_t>> links;
        const LinkLineRegistry &registry = view->mDJXRectCol;
        for (int32_t i = 1; i <= registry.GetDJXCount(); ++i)
            links.emplace(registry.GetDJXSTaskID(i), registry.GetDJXETaskID(i));
        return links;
    }

    WorkChanges changes;
};

} // namespace

TEST_F(HdtLinkSpansTest, LinesCrossingTheScreenAreDrawnFromWorksOffIt)
{
    work(150).join = u"50;"_qs;
    work(130).join = u"120;"_qs;
    work(30).join = u"20;"_qs;
    work(103).join = u"180;"_qs;
    work(104).join = u"999;"_qs;
    const std::set<std::pair<int32_t, int32_t>> expected {{150, 50}, {103, 180}};
    EXPECT_EQ(drawnLinks(), expected);
}

// The index of the last drawing stays only while the change set reports no
// change and the lists stay as they were.
TEST_F(HdtLinkSpansTest, ALineThatNowCrossesTheScreenIsDrawn)
{
    ASSERT_TRUE(drawnLinks().empty());

    // A relation added and reported.
    work(190).join = u"40;"_qs;
    changes.mark(190);
    EXPECT_EQ(drawnLinks(), (std::set<std::pair<int32_t, int32_t>> {{190, 40}}));

    // Rows 101 to 108 collapsed under row 100: the works below move up eight
    // rows, so the line from 113 to 200 now starts on the screen.
    work(200).join = u"113;"_qs;
    changes.mark(200);
    EXPECT_EQ(drawnLinks().count({200, 113}), 0u);
    for (int32_t id = 101; id <= 108; ++id) {
        work(id).HdtRow = -1;
        shown.Remove(id);
    }
    for (int32_t id = 109; id <= 200; ++id)
        work(id).HdtRow = id - 8;
    EXPECT_EQ(drawnLinks().count({200, 113}), 1u);

}

TEST_F(HdtLinkSpansTest, RowsNumberedForAPrintAreIndexedAgain)
{
    for (int32_t id = 101; id <= 110; ++id)
        work(id).HdtRow = 1000 + id;
    work(160).join = u"105;"_qs;
    changes.markAll();
    ASSERT_EQ(drawnLinks().count({160, 105}), 0u);

    NumberHdtPrintRows(*view, shown);
    ASSERT_EQ(work(105).HdtRow, 105);
    EXPECT_EQ(drawnLinks().count({160, 105}), 1u);
}

} // namespace varo
