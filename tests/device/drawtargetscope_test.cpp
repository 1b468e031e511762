/*
 * Checks the scope object that switches a PrintSet to another view and device and puts the old
 * state back when it ends. The constructor may switch at once or only remember, the destructor
 * restores, and giveBackTarget restores the view and device early while the zooms wait for the
 * end. The tests change the PrintSet inside an inner block or a throwing lambda and look at it
 * afterwards.
 */
#include "device/drawtargetscope.h"
#include "device/printset.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace varo {

namespace {

class DrawTargetScopeTest : public ::testing::Test
{
protected:
    DrawTargetScopeTest()
    {
        print.Flag = 横道图;
        print.Device = 打印预览;
        print.mHDT = std::make_shared<CHDT>();
        print.mDWLT = std::make_shared<CDWLT>();
        print.mZYT = std::make_shared<CZYT>();
        print.mSWLT = std::make_shared<CSWLT>();
        // Four different zooms, so that one given back to the wrong view shows.
        print.mHDT->setPFDSX(1.5f);
        print.mDWLT->setPFDSX(0.5f);
        print.mZYT->setPFDSX(2);
        print.mSWLT->setPFDSX(3);
    }

    void expectKept() const
    {
        EXPECT_EQ(print.Flag, 横道图);
        EXPECT_EQ(print.Device, 打印预览);
    }

    PrintSet print;
};

TEST_F(DrawTargetScopeTest, SwitchesForTheScopeAndGivesBackAtItsEnd)
{
    {
        // The scope needs a name: an unnamed temporary would end, and switch back, at this very
        // line.
        const DrawTargetScope target(print, 双代号, 窗体);
        EXPECT_EQ(print.Flag, 双代号);
        EXPECT_EQ(print.Device, 窗体);
        print.Device = 存图元;
    }
    expectKept();
}

TEST_F(DrawTargetScopeTest, GivesBackWhatCodeInTheScopeChanged)
{
    {
        const DrawTargetScope target(print);
        EXPECT_EQ(print.Flag, 横道图);
        // switchTo by itself gives nothing back. It is the scope above, made without a target,
        // that undoes it.
        DrawTargetScope::switchTo(print, 资源图, 打印);
    }
    expectKept();
}

TEST_F(DrawTargetScopeTest, GivesTheTargetBackEarlyAndTheZoomsAtItsEnd)
{
    {
        DrawTargetScope target(print, 双代号, 窗体);
        // setPFDSX acts on the view Flag selects, here mDWLT. It must come before giveBackTarget,
        // after which Flag selects mHDT again.
        print.setPFDSX(4);
        target.giveBackTarget();
        expectKept();
        EXPECT_EQ(print.mDWLT->PFDSX(), 4);
    }
    expectKept();
    EXPECT_EQ(print.mDWLT->PFDSX(), 0.5f);
}

TEST_F(DrawTargetScopeTest, GivesBackWhenTheDrawingThrows)
{
    const auto draw = [this] {
        const DrawTargetScope target(print, 双代号, 窗体);
        throw std::runtime_error("drawing failed");
    };
    EXPECT_THROW(draw(), std::runtime_error);
    expectKept();
}

TEST_F(DrawTargetScopeTest, GivesTheViewsTheirZoomsBackWhenTheDrawingThrows)
{
    // Holds the view present when the scope begins, since the lambda replaces print.mDWLT before
    // throwing. The zoom has to go back to this object, not to whichever one the pointer names at
    // the end.
    const CDWLTPtr network = print.mDWLT;
    const auto draw = [&] {
        const DrawTargetScope target(print, 双代号, 窗体);
        print.setPFDSX(4);
        // Below the page model's least zoom, as a thumbnail draws.
        network->setPFDSX(0.05f);
        print.mHDT->setPFDSX(6);
        print.mZYT->setPFDSX(7);
        print.mSWLT->setPFDSX(8);
        print.mDWLT = std::make_shared<CDWLT>();
        throw std::runtime_error("drawing failed");
    };
    EXPECT_THROW(draw(), std::runtime_error);
    expectKept();
    // Flag is back by now, so this reads the zoom of mHDT, 1.5 and not the 6 set in the lambda.
    EXPECT_EQ(print.PFDSX(), 1.5f);
    EXPECT_EQ(network->PFDSX(), 0.5f);
    EXPECT_EQ(print.mZYT->PFDSX(), 2);
    EXPECT_EQ(print.mSWLT->PFDSX(), 3);
}

} // namespace

} // namespace varo
