/*
 * Checks that a SurfaceKeeper puts the named parts of a surface's drawing state back when its
 * scope ends, whether normally or through an exception. The fixture selects a first state, draw()
 * replaces all seven parts, and the keeper's destructor then selects the saved ones again. The log
 * is cleared after set-up and after draw(), so what it holds at the end comes from the keeper
 * alone.
 */
#include "device/recordingsurface.h"
#include "device/surfacekeeper.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace varo::gfx {

namespace {

//! Logs which parts of its state were selected, in order.
class SelectionLog : public RecordingSurface
{
public:
    QStringList selected;

protected:
    void penChanged() override { selected << QStringLiteral("pen"); }
    void brushChanged() override { selected << QStringLiteral("brush"); }
    void fontChanged() override { selected << QStringLiteral("font"); }
    void textColorChanged() override { selected << QStringLiteral("textColor"); }
    void textAlignChanged() override { selected << QStringLiteral("textAlign"); }
    void bkModeChanged() override { selected << QStringLiteral("bkMode"); }
    void rop2Changed() override { selected << QStringLiteral("rop"); }
};

// These values differ from the ones draw() selects, part by part, so a part that was not given
// back cannot look restored.
const Pen FirstPen {PS_SOLID, 1, 0x0000FF};
const Brush FirstBrush {BS_NULL, 0x00FF00, 0};
const Font FirstFont {QStringLiteral("宋体"), -12};

class SurfaceKeeperTest : public ::testing::Test
{
protected:
    SurfaceKeeperTest()
    {
        surface.setPen(FirstPen);
        surface.setBrush(FirstBrush);
        surface.setFont(FirstFont);
        surface.setTextColor(0x112233);
        surface.setTextAlign(TA_RIGHT);
        surface.setBkMode(TRANSPARENT);
        surface.setRop2(R2_COPYPEN);
        surface.selected.clear();
    }

    //! What a drawing does to every part.
    void draw()
    {
        surface.setPen(Pen {PS_DASH, 3, 0});
        surface.setBrush(Brush {BS_SOLID, 0, 0});
        surface.setFont(Font {QStringLiteral("黑体"), -20});
        surface.setTextColor(0x445566);
        surface.setTextAlign(TA_LEFT);
        surface.setBkMode(OPAQUE);
        surface.setRop2(R2_XORPEN);
        surface.selected.clear();
    }

    SelectionLog surface;
};

TEST_F(SurfaceKeeperTest, GivesBackTheNamedPartsInTheirOrderAndLeavesTheOthers)
{
    {
        // The keeper has to be a named object: an unnamed temporary would be destroyed at the end
        // of its own statement, before draw() runs. The inner braces end its life ahead of the
        // checks.
        const SurfaceKeeper keep(surface, {SurfacePart::Rop, SurfacePart::Pen, SurfacePart::TextAlign, SurfacePart::Font});
        draw();
    }
    // Comparing the whole list also shows that brush, text colour and background mode were not
    // selected again, and that the order is the one given to the keeper.
    EXPECT_EQ(surface.selected, (QStringList {QStringLiteral("rop"), QStringLiteral("pen"), QStringLiteral("textAlign"), QStringLiteral("font")}));
    EXPECT_EQ(surface.rop2(), R2_COPYPEN);
    EXPECT_EQ(surface.pen(), FirstPen);
    EXPECT_EQ(surface.textAlign(), TA_RIGHT);
    EXPECT_EQ(surface.font(), FirstFont);
    // Not named: as the drawing left them.
    EXPECT_EQ(surface.brush(), (Brush {BS_SOLID, 0, 0}));
    EXPECT_EQ(surface.textColor(), 0x445566u);
    EXPECT_EQ(surface.bkMode(), OPAQUE);
}

TEST_F(SurfaceKeeperTest, GivesBackEveryPartWhenTheDrawingThrows)
{
    // The exception is caught outside the keeper's block, so unwinding has run its destructor by
    // the time the state is checked.
    EXPECT_THROW(
        {
            const SurfaceKeeper keep(surface, {SurfacePart::Pen, SurfacePart::Brush, SurfacePart::Font,
                                               SurfacePart::TextColor, SurfacePart::TextAlign, SurfacePart::BkMode,
                                               SurfacePart::Rop});
            draw();
            throw std::runtime_error("drawing failed");
        },
        std::runtime_error);
    EXPECT_EQ(surface.pen(), FirstPen);
    EXPECT_EQ(surface.brush(), FirstBrush);
    EXPECT_EQ(surface.font(), FirstFont);
    EXPECT_EQ(surface.textColor(), 0x112233u);
    EXPECT_EQ(surface.textAlign(), TA_RIGHT);
    EXPECT_EQ(surface.bkMode(), TRANSPARENT);
    EXPECT_EQ(surface.rop2(), R2_COPYPEN);
}

} // namespace

} // namespace varo::gfx
