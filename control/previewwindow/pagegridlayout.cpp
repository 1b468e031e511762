/*
 * Computes the thumbnail grid of the preview and finds the thumbnail under a point. LayoutPageGrid
 * fits the sheets to the area and leaves the resulting scale in the page model; corner() turns its
 * result into positions, and hit() tests against those same positions.
 */
#include "previewwindow/pagegridlayout.h"

#include "base/vbnumbers.h"
#include "device/printset.h"

#include <algorithm>

namespace varo {

namespace {

//! Pixels between neighbouring sheets besides their unprintable edges.
constexpr int32_t Spacing = 12;

} // namespace

// With OriginX 20, GapX 16 and ThumbW 100, column 2 starts at 20 + 2 * 116 = 252.
QPoint PageGridLayout::corner(int32_t col, int32_t row) const
{
    return {OriginX + col * (GapX + ThumbW), OriginY + row * (GapY + ThumbH)};
}

std::optional<QPoint> PageGridLayout::hit(QPointF at) const
{
    const int32_t x = vb::CLng(at.x());
    const int32_t y = vb::CLng(at.y());
    for (int32_t c = 0; c < ShowCols; ++c) {
        for (int32_t r = 0; r < ShowRows; ++r) {
            const QPoint p = corner(c, r);
            if (x >= p.x() && x < p.x() + ThumbW && y >= p.y() && y < p.y() + ThumbH)
                return QPoint(c, r);
        }
    }
    return std::nullopt;
}

PageGridLayout LayoutPageGrid(PrintSet &print, QSize area)
{
    const int32_t a = print.PreviewAllPages ? print.PnumX : std::min(print.ShowNumX, print.PnumX);
    const int32_t b = print.PreviewAllPages ? print.PnumY : std::min(print.ShowNumY, print.PnumY);
    // The scale is reset so that margins left scaled by an earlier layout do not enter this one.
    print.PreviewPFDSX = 1;
    const int32_t gapX = vb::CLng(print.bMarginX() * 2);
    const int32_t gapY = vb::CLng(print.bMarginY() * 2);
    const int32_t pw = print.Pwidth();
    const int32_t ph = print.Pheight();
    const int32_t w = area.width();
    const int32_t h = area.height();
    // The spacing between sheets stays 12 pixels at any scale: only the rest of the area scales,
    // and never below sheets of 2 pixels.
    const float sx = float(std::max(w - Spacing * (a + 1), 2 * a)) / float((a + 1) * gapX + a * pw);
    const float sy = float(std::max(h - Spacing * (b + 1), 2 * b)) / float((b + 1) * gapY + b * ph);

    PageGridLayout grid;
    float s = sx;
    // The tighter direction sets the scale; the other side follows from the rounded one, keeping
    // the sheet's proportions.
    if (sy >= sx) {
        grid.ThumbW = std::max(vb::CLng(sx * float(pw)), 2);
        grid.ThumbH = vb::CLng(double(grid.ThumbW) * ph / pw);
    } else {
        grid.ThumbH = std::max(vb::CLng(sy * float(ph)), 2);
        grid.ThumbW = vb::CLng(double(grid.ThumbH) * pw / ph);
        s = sy;
    }
    // Must precede the gaps, which read the margins again at thumbnail scale.
    print.PreviewPFDSX = s;
    grid.GapX = vb::CInt(print.bMarginX() * 2 + Spacing);
    grid.GapY = vb::CInt(print.bMarginY() * 2 + Spacing);
    grid.ThumbW = std::max(grid.ThumbW, 1);
    grid.ThumbH = std::max(grid.ThumbH, 1);
    grid.ShowCols = int16_t(a);
    grid.ShowRows = int16_t(b);
    grid.OriginX = vb::CLng((w - a * grid.ThumbW - (a - 1) * grid.GapX) / 2.0);
    grid.OriginY = vb::CLng((h - b * grid.ThumbH - (b - 1) * grid.GapY) / 2.0);
    // A grid too large for the area would be centred to a negative origin; it starts at 5 instead.
    if (grid.OriginX < 1)
        grid.OriginX = 5;
    if (grid.OriginY < 1)
        grid.OriginY = 5;
    return grid;
}

} // namespace varo
