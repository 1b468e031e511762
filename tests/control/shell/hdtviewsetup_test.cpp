/*
 * Checks how SetUpHdtView prepares the print page and its charts from a bare ControlState. The
 * fixture first gives the page values that the setup has to replace, such as another chart flag,
 * another device and a selected text. One test passes true as the last argument and the other
 * false, which decides whether the day width of 40 survives.
 */
#include "shell/hdtviewsetup.h"

#include "state/controlstate.h"
#include "model/cproject.h"
#include "model/ctasks.h"
#include "views/cdwlt.h"
#include "views/chdt.h"
#include "views/ctxts.h"
#include "views/czyt.h"

#include <gtest/gtest.h>

namespace varo {
namespace {

// The view models a show of the plan starts from, set up without a widget.
class HdtViewSetup : public ::testing::Test
{
protected:
    HdtViewSetup()
    {
        state.Project->StartDate = 45000;
        // The half is dropped: PeD is expected to be 30, where rounding halves up would give 31.
        state.Project->restTime = 30.5;
        state.DaysBeforeStart = 3;
        // One unit here is 567 twips, and 567 / 15 = 37.8 pixels, hence the OffsetY of -38.
        view().TimeRulerHeight = 1;
        page().Flag = 双代号;
        page().Device = 打印预览;
        page().setUnitX(40);
        view().SeleTXTS->Add(QStringLiteral("note"), 0, 0, 10, 10, 0, QStringLiteral("SimSun"), 9);
    }

    PrintSet &page() { return *state.printSet; }
    CHDT &view() { return *page().mHDT; }

    ControlState state;
};

TEST_F(HdtViewSetup, PutsEveryChartOnThePlanFromTheLeadDaysBeforeItsStart)
{
    SetUpHdtView(state, state, true);
    EXPECT_EQ(page().Flag, 横道图);
    EXPECT_EQ(page().Device, 窗体);
    EXPECT_EQ(page().UnitX(), 40);
    EXPECT_EQ(view().LeftDay, 44997);
    EXPECT_EQ(page().mDWLT->LeftDay, 44997);
    EXPECT_EQ(page().mZYT->LeftDay, 44997);
    // The chart's first row lies below the time ruler: 567 twips, 15 to a pixel.
    EXPECT_EQ(view().OffsetY, -38);
    EXPECT_EQ(page().mDWLT->OffsetY, 0);
    EXPECT_EQ(view().mTasks, state.Tasks);
    EXPECT_EQ(page().mDWLT->mTasks, state.Tasks);
    EXPECT_EQ(view().mCalendar, state.Calendar);
    EXPECT_EQ(page().Pad, 45000);
    EXPECT_EQ(page().PsDate, 45000);
    EXPECT_EQ(page().PeD, 30);
    EXPECT_EQ(view().SeleTXTS->Count(), 0);
}

TEST_F(HdtViewSetup, TheDayWidthGoesBackTo20PixelsUnlessARulerTextSetOne)
{
    SetUpHdtView(state, state, false);
    EXPECT_EQ(page().UnitX(), 20);
}

} // namespace
} // namespace varo
