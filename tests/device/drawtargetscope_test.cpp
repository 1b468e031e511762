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
        print.Flag = 资源图;
        print.Device = 打印;
    }
    expectKept();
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

} // namespace

} // namespace varo
