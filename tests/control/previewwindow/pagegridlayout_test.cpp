// The thumbnail grid on A4 portrait at 15 twips per pixel (794 x 1123
// pixels at scale 1): how many pages are shown, how large, where.
#include "a4pagemodel.h"

#include "previewwindow/pagegridlayout.h"

#include <QRect>
#include <gtest/gtest.h>

namespace varo {

namespace {

struct GridCase
{
    const char *name;
    int32_t pagesX, pagesY;
    bool allPages;
    float marginCm;
    QSize area;
    int16_t cols, rows;
    int32_t thumbW, thumbH;
    int16_t gapX;
    int32_t originX, originY;
};

class PageGridLayoutTest : public ::testing::TestWithParam<GridCase>, protected A4PageModel
{
};

TEST_P(PageGridLayoutTest, LaysTheShownPagesOut)
{
    const GridCase &c = GetParam();
    set.PnumX = c.pagesX;
    set.PnumY = c.pagesY;
    set.PreviewAllPages = c.allPages;
    set.ShowNumX = set.ShowNumY = 4;
    set.PrintMarginX = set.PrintMarginY = c.marginCm;
    const PageGridLayout grid = LayoutPageGrid(set, c.area);
    EXPECT_EQ(grid.ShowCols, c.cols);
    EXPECT_EQ(grid.ShowRows, c.rows);
    EXPECT_EQ(grid.ThumbW, c.thumbW);
    EXPECT_EQ(grid.ThumbH, c.thumbH);
    EXPECT_EQ(grid.GapX, c.gapX);
    EXPECT_EQ(grid.OriginX, c.originX);
    EXPECT_EQ(grid.OriginY, c.originY);
    // The page model previews at the thumbnail scale: a sheet there is one thumbnail.
    EXPECT_NEAR(set.Pwidth(), grid.ThumbW, 1);
    // Every shown page lies inside the area, where pages of 2 pixels leave room for them.
    const QPoint last = grid.corner(grid.ShowCols - 1, grid.ShowRows - 1) + QPoint(grid.ThumbW, grid.ThumbH);
    if (grid.ThumbW > 2 && grid.ThumbH > 2) {
        EXPECT_TRUE(QRect(QPoint(), c.area).contains(QRect(QPoint(), QSize(last.x(), last.y()))))
            << last.x() << "," << last.y();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageGridLayoutTest,
    ::testing::Values(
        // Height limits; the 12 pixels around the sheet do not scale.
        GridCase{"OnePageCentred", 1, 1, true, 0, {1000, 800}, 1, 1, 549, 776, 12, 226, 12},
        // Four of ten columns; the gaps carry the sheets' unprintable edges.
        GridCase{"FourAcrossOfTen", 10, 1, false, 0.5f, {1000, 800}, 4, 1, 222, 314, 23, 22, 243},
        GridCase{"AllTenAcross", 10, 1, true, 0, {1000, 800}, 10, 1, 87, 123, 12, 11, 338},
        // Both sides limit alike: the width decides (the height would give 264 x 374).
        GridCase{"TieGoesToTheWidth", 3, 3, true, 0, {842, 1171}, 3, 3, 265, 375, 12, 12, 11},
        // Too many pages: 2 pixels on the limiting side, an origin that would not be positive becomes 5.
        GridCase{"ManyPagesAcrossStayTwoWide", 1000, 1, true, 0, {800, 600}, 1000, 1, 2, 3, 12, 5, 298},
        GridCase{"ManyPagesDownStayTwoHigh", 1, 1000, true, 0, {800, 600}, 1, 1000, 1, 2, 12, 400, 5}),
    [](const ::testing::TestParamInfo<GridCase> &info) { return std::string(info.param.name); });

TEST(PageGridHit, ThumbnailsOwnTheirLeftAndTopEdgesOnly)
{
    PageGridLayout grid;
    grid.ShowCols = 2;
    grid.ShowRows = 2;
    grid.ThumbW = 100;
    grid.ThumbH = 140;
    grid.GapX = 20;
    grid.GapY = 10;
    grid.OriginX = 30;
    grid.OriginY = 40;
    const struct
    {
        QPointF at;
        std::optional<QPoint> hit;
    } cases[] = {
        {{30, 40}, QPoint(0, 0)},
        {{129, 179}, QPoint(0, 0)},
        {{130, 100}, std::nullopt}, // the right edge is the gap's
        {{100, 180}, std::nullopt}, // the bottom edge too
        {{150, 40}, QPoint(1, 0)},
        {{249, 190}, QPoint(1, 1)},
        {{250, 190}, std::nullopt},
        {{29.6, 40}, QPoint(0, 0)}, // rounded to whole pixels first
        {{29.4, 40}, std::nullopt},
        {{129.5, 40}, std::nullopt}, // a half goes to the even pixel: 130, the gap's
        {{128.5, 40}, QPoint(0, 0)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(grid.hit(c.at), c.hit) << c.at.x() << "," << c.at.y();
}

} // namespace

} // namespace varo
