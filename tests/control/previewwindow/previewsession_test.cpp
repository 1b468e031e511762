// The page model a preview takes over at load and gives back at unload,
// member by member, for every chart kind the preview opens on.
#include "pagedrawfixture.h"
#include "printsetmembers.h"
#include "qstringprinter.h"

#include "device/pagemessages.h"
#include "previewwindow/previewsession.h"

#include <functional>

#include <gtest/gtest.h>

namespace varo {

namespace {

class PreviewSessionTest : public PageDrawFixture, public ::testing::WithParamInterface<DrawType>
{
protected:
    PreviewSessionTest()
    {
        set.Device = 窗体;
        set.Flag = GetParam();
        set.setOffsetY(40);
        for (TimeScaledView *view : {static_cast<TimeScaledView *>(hdt.get()), static_cast<TimeScaledView *>(dwlt.get()),
                                     static_cast<TimeScaledView *>(zyt.get())})
            view->setPFDSX(1.5f);
    }

    //! A preview that loads and unloads, running \a during while it is open.
    PrintSetMembers previewed(const std::function<void(PreviewSession &)> &during)
    {
        PreviewSession session(set, project, 1);
        EXPECT_EQ(set.Device, 打印预览);
        EXPECT_TRUE(set.PreviewAllPages);
        during(session);
        session.unload(hdt.get(), shown);
        return printSetMembers(set);
    }
};

// What a preview does while it is open (printing, zooming, another chart
// kind, a print date window) leaves nothing behind that a preview doing
// nothing would not: the chart windows draw under window rules again.
TEST_P(PreviewSessionTest, UnloadGivesBackWhatAnIdlePreviewWould)
{
    const PrintSetMembers idle = previewed([](PreviewSession &) {});
    EXPECT_EQ(set.Device, 窗体);
    EXPECT_FALSE(set.blnTimeRegion());

    set.setOffsetY(40);
    const PrintSetMembers busy = previewed([this](PreviewSession &) {
        set.setTimeRulerHeight(2.5f);
        set.setOffsetY(-300);
        set.setBlnTimeRegion(true);
        set.Flag = set.Flag == 横道图 ? 双代号 : 横道图;
        set.Device = 打印;
        set.PreviewPFDSX = 0.3f;
        set.setPFDSX(4);
    });
    QStringList changed = changedMembers(idle, busy);
    // The single-code network's, other prints' and WBS tree's openers put the preview scale back themselves.
    if (GetParam() == 单代号 || GetParam() == 其他 || GetParam() == 画WBS树)
        changed.removeIf([](const QString &member) { return member.startsWith(u"PreviewPFDSX:"_qs); });
    EXPECT_EQ(changed.join(u"; "_qs), QString());
    EXPECT_EQ(set.OffsetY(), 40);
}

INSTANTIATE_TEST_SUITE_P(ChartKinds, PreviewSessionTest, ::testing::Values(横道图, 单代号, 双代号, 资源图, 其他, 画WBS树),
                         [](const ::testing::TestParamInfo<DrawType> &info) {
                             return "Kind" + std::to_string(int(info.param));
                         });

// A preview whose page grid is refused while it loads (margins that leave no
// room, more page columns than can be numbered) does not open, and leaves
// the drawing target as it found it: chart kind, device and every zoom.
TEST_P(PreviewSessionTest, ALoadRefusedWhileCountingThePagesLeavesTheTargetAsItWas)
{
    if (GetParam() != 横道图 && GetParam() != 双代号)
        GTEST_SKIP() << "only the time-scaled charts count their pages at load";
    struct Case
    {
        const char *what;
        std::function<void()> arrange;
        QString says;
    };
    const Case cases[] = {
        {"margins", [this] { set.bLcm = set.bRcm = 11; }, pagemessages::noRoomAcross()},
        {"page columns", [this] { set.RulerSet()->Ruler(0)->setUnitX(2e6f); }, pagemessages::tooManyPages()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        const PrintSetMembers before = printSetMembers(set);
        try {
            PreviewSession session(set, project, 1);
            ADD_FAILURE() << "the preview loaded";
        } catch (const VbError &error) {
            EXPECT_EQ(error.description(), c.says);
        }
        EXPECT_EQ(set.Device, 窗体);
        EXPECT_EQ(set.Flag, GetParam());
        for (const TimeScaledView *view : {static_cast<TimeScaledView *>(hdt.get()),
                                           static_cast<TimeScaledView *>(dwlt.get()),
                                           static_cast<TimeScaledView *>(zyt.get())})
            EXPECT_FLOAT_EQ(view->PFDSX(), 1.5f);
        QStringList changed = changedMembers(before, printSetMembers(set));
        // What a load sets for the preview before it counts, the first printed day included: not the drawing target.
        changed.removeIf([](const QString &member) {
            return member.startsWith(u"PreviewPFDSX:"_qs) || member.startsWith(u"PreviewAllPages:"_qs)
                || member.startsWith(u"ShowNum"_qs) || member.startsWith(u"OffsetX()"_qs)
                || member.contains(u".LeftDay"_qs) || member.contains(u".OffsetX"_qs);
        });
        EXPECT_EQ(changed.join(u"; "_qs), QString());
        set.bLcm = set.bRcm = 1.5f;
        set.RulerSet()->Ruler(0)->setUnitX(20);
    }
}

class PrintWindowSession : public PageDrawFixture
{
};

// The other settings filter the shown works by the print date window, each
// time from the full list; at unload the bar chart gets every work and a
// row for each again.
TEST_F(PrintWindowSession, TheFullListComesBackNumberedForTheWindow)
{
    PreviewSession session(set, project, 1);
    set.setBlnTimeRegion(true);
    set.setStartTimeRegion(0);
    set.setEndTimeRegion(6);
    session.applyOtherSettings(hdt.get(), shown);
    const int32_t narrow = shown.Count();
    ASSERT_LT(narrow, 3);
    set.setEndTimeRegion(12);
    session.applyOtherSettings(hdt.get(), shown);
    EXPECT_GT(shown.Count(), narrow) << "the second window is cut from the full list";
    set.setEndTimeRegion(6);
    session.applyOtherSettings(hdt.get(), shown);
    ASSERT_EQ(shown.Count(), narrow);

    session.unload(hdt.get(), shown);
    EXPECT_EQ(shown.Count(), 3);
    EXPECT_EQ(hdt->Rows, 3);
    EXPECT_FALSE(set.blnTimeRegion());
}

} // namespace

} // namespace varo
