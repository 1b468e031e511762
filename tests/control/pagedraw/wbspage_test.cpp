// The WBS tree's printed pages: each page draws its cut-out of the tree.
#include "pagedrawfixture.h"

#include "qstringprinter.h"

#include "device/drawobject.h"
#include "device/recordingsurface.h"
#include "pagedraw/pagebody.h"
#include "pagedraw/pagespot.h"
#include "pagedraw/pagetarget.h"
#include "wbsdraw/wbslayout.h"

#include <QList>

namespace varo {

namespace {

class WbsPage : public PageDrawFixture
{
protected:
    CTask &box(int32_t id, int32_t left, int32_t top)
    {
        const CTaskPtr work = CTask::create();
        work->Id = id;
        work->Name = u"工作"_qs;
        work->BLevel = 1;
        work->Left = left;
        work->Top = top;
        work->Right = left + 36;
        work->Bottom = top + 48;
        works->Add(work);
        return *work;
    }
};

// The boxes stand at their layout places: page 1 shows the box that lies
// beyond the first page's width and the project box, not the box of page 0,
// and the view's offsets come back after the page.
TEST_F(WbsPage, APageDrawsItsCutOutOfTheTree)
{
    set.Flag = 画WBS树;
    pass.SavedFlag = 画WBS树;
    set.PnumX = 2;
    project.Name = u"办公楼"_qs;
    PageSpot spot;
    spot.c = 1;
    PlacePage(set, pass, spot);
    const int32_t cut = spot.P.OffsetMainPicX;
    ASSERT_GT(cut, 200);
    works->Clear();
    box(11, 20, 50);
    box(12, cut + 100, 50);
    WbsProjectBox() = RECT{cut + 300, 20, cut + 360, 48};

    gfx::RecordingSurface surface;
    DrawObject obj(&surface);
    PageTarget target{obj, nullptr, QSize(900, 1200)};
    DrawPageBody(set, plan(), charts(), pass, target, spot);

    const auto frames = surface.calls(u"rectangle"_qs);
    ASSERT_EQ(frames.size(), 2);
    const int32_t top = spot.y0 + 50 - spot.P.OffsetMainPicY;
    EXPECT_EQ(frames[0].args, (QList<int>{spot.x0 + 100, top, spot.x0 + 137, top + 49}));
    EXPECT_EQ(frames[1].args.first(), spot.x0 + 300);
    const auto texts = surface.calls(u"drawText"_qs);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0].text, u"办公楼"_qs);
    EXPECT_FALSE(surface.calls(u"clip"_qs).isEmpty()) << "the body is clipped to the page";
    EXPECT_EQ(set.OffsetX(), 0);
    EXPECT_EQ(set.OffsetY(), 0);
}

} // namespace

} // namespace varo
