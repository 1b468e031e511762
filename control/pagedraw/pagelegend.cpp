/*
 * Lays out and draws samples with their names under a page's content, in one set for the bar chart
 * and another for the double-code network. DrawPageLegend works out the clip box, the starting
 * height and the pixel sizes, then hands a LegendRow holding the running position to one of the
 * two drawing functions. The font has to be set before the row is built, because line height and
 * item widths are measured with the target's current font. An item first makes room, then draws
 * its sample at x, then writes its text.
 */
#include "pagedraw/pagelegend.h"

#include "base/required.h"
#include "base/screenmetrics.h"
#include "base/vbnumbers.h"
#include "device/drawobject.h"
#include "device/printset.h"
#include "netdraw/milestoneflag.h"
#include "pagedraw/decorationrules.h"
#include "pagedraw/frameunits.h"
#include "pagedraw/pagepass.h"
#include "pagedraw/pagespot.h"
#include "pagedraw/pagetarget.h"

#include <QImage>
#include <algorithm>
#include <array>

namespace varo {

using vb::CLng;

namespace {

// The legend row being laid out left to right: each item a sample 2u wide
// at x, then its text; the next item starts after the text. An item that
// would run past the right edge of the page starts a new line below at the
// left edge, so the legend stays within the frame's width.
struct LegendRow
{
    PageTarget &target;
    MoxMeta &meta;
    double s;
    int32_t y;
    int32_t h;
    int32_t u;
    int32_t x;
    int32_t left;
    int32_t right;
    //! From one line's top to the next one's.
    int32_t step;

    int32_t sampleRight() const { return x + 2 * u; }

    //! Makes room for an item reaching \a width past x; a line holds at least one item.
    void fit(int32_t width)
    {
        // An item already at the left edge never wraps, so one wider than the page overruns
        // instead of leaving an empty line. With left 0, right 500 and x 420, a width of 100
        // reaches 520 and moves to x 0 one step down.
        if (x > left && x + width > right) {
            x = left;
            y += step;
        }
    }

    //! Makes room for a sample and its text \a label.
    void fitItem(const QString &label) { fit(CLng(2.0 * u + 10 * s) + target.obj.TextWidth(label)); }

    void text(const QString &label)
    {
        // With s 1, u 38 and x 100 the text starts at 186; a label 60 wide puts the next item at
        // 266, 20 past its end.
        const int32_t tx = CLng(x + 2.0 * u + 10 * s);
        meta.TextPnt(label, tx, y, 上左对齐);
        x = CLng(20 * s + tx + target.obj.TextWidth(label));
    }
};

// Changes a copy of the target's font, so attributes not set here carry over; outside bar chart
// thumbnails that includes bold and italic.
void useLegendFont(const PrintSet &print, PageTarget &target, const PageSpot &spot, bool barChart)
{
    gfx::FontSpec font = target.obj.Font();
    if (spot.thumbnail && barChart) {
        const FontType work = print.WorkFont();
        font.name = work.FontName;
        font.size = work.FontSize * spot.s;
        font.bold = work.FontBold;
        font.italic = work.FontItalic;
    } else {
        font.name = QStringLiteral("宋体");
        font.size = 9 * spot.fx;
        target.obj.FillColor = gfx::Color(print.WGJC);
    }
    target.obj.setFont(font);
}

// Sets the same pen on the target and on the layer, since samples are drawn through both.
void usePen(PageTarget &target, MoxMeta &meta, gfx::Color color, int width)
{
    target.obj.ForeColor = color;
    target.obj.DrawStyle = gfx::PS_SOLID;
    target.obj.DrawWidth = width;
    meta.SetPen(color, gfx::PS_SOLID, width);
}

void drawBarLegend(const PrintSet &print, const PageSpot &spot, LegendRow &row, int32_t barH, int32_t thinBarH)
{
    // Both helpers read row.y when called, so call them only after the item has made room, which
    // may have moved the row to a new line.
    const auto centredTop = [&](int32_t height) { return CLng(row.y + row.h / 2.0 - height / 2.0); };
    const auto barTop = [&] { return spot.thumbnail ? row.y : centredTop(barH); };
    struct Box
    {
        int32_t color;
        int16_t style;
        bool thin;
        const char16_t *label;
    };
    // The array order is the order on the page; the thin entry is centred on the line and uses
    // thinBarH.
    const std::array<Box, 5> boxes{{
        {print.WGJC, print.StyleGJ, false, u"关键工作"},
        {print.WYBC, print.StyleYB, true, u"非关键工作"},
        {print.WdoneC, print.StyleDone, false, u"已完成工作量"},
        {print.ZYC, print.StyleZY, false, u"资源"},
        {print.WfreeC, print.StyleFree, false, u"自由时间"},
    }};
    for (const Box &box : boxes) {
        const QString label = QString::fromUtf16(box.label);
        row.fitItem(label);
        const int32_t top = box.thin ? centredTop(thinBarH) : barTop();
        row.meta.SetBrush(gfx::Color(box.color), box.style);
        row.meta.Rectrgn(row.x, top, row.sampleRight(), top + (box.thin ? thinBarH : barH));
        row.text(label);
    }
    const QString milestone = QStringLiteral("里程碑");
    const int32_t e = CLng(barH / 2.0);
    row.fit(CLng(row.u / 2.0 + e) + row.target.obj.TextWidth(milestone));
    // The diamond is centred where the item starts, but never reaches left of the line.
    const int32_t m = std::max(row.x, row.left + e), yb = barTop() + barH;
    // The fifth point repeats the first to close the outline. With yb 120 and e 6 the top is at
    // 108 and the side tips at 114.
    const std::array<POINTAPI, 5> diamond{{{m, yb}, {m - e, yb - e}, {m, yb - 2 * e}, {m + e, yb - e}, {m, yb}}};
    row.meta.DrawPolygon(row.meta.mdc, 5, diamond, gfx::Color(print.WGJC), 0);
    // The milestone is the last item, so x is not moved on.
    row.meta.TextPnt(milestone, CLng(row.u / 2.0 + m + e), row.y, 上左对齐);
}

// The free-float sample: a zigzag along the row's middle line. Thumbnails
// keep it within the sample and close it back on the middle line.
QList<POINTAPI> zigzag(const LegendRow &row, int32_t middle, bool thumbnail)
{
    // Both are kept at 1 or more: at s 0.1 the step would round to 0 and the division below would
    // fail.
    const int32_t step = std::max(1, CLng(3 * row.s)), a = std::max(1, CLng(row.s));
    const int32_t n = CLng(2.0 * row.u / step);
    QList<POINTAPI> points{{row.x, middle}};
    for (int32_t k = 1; k <= n; ++k) {
        // Rounding n can carry the last point past the sample: u 4 and step 3 give n 3 and an
        // offset of 9 where the sample ends at 8, which thumbnails cut back.
        const int32_t x = thumbnail ? std::min(row.x + k * step, row.sampleRight()) : row.x + k * step;
        points.append({x, k % 2 == 1 ? middle - 2 * a : middle + a});
    }
    if (thumbnail)
        points.append({row.sampleRight(), middle});
    return points;
}

void drawNetworkLegend(const PrintSet &print, PagePass &pass, PageTarget &target, const PageSpot &spot,
                       LegendRow &row)
{
    // A function rather than a value, because making room for an item can change row.y.
    const auto middle = [&row] { return CLng(row.y + row.h / 2.0); };
    const auto line = [&](int32_t color, int width, const char16_t *label) {
        const QString text = QString::fromUtf16(label);
        row.fitItem(text);
        usePen(target, pass.mMeta, gfx::Color(color), width);
        pass.mMeta.LineT(row.x, middle(), row.sampleRight(), middle());
        row.text(text);
    };
    line(print.WGJC, spot.thumbnail ? 2 : CLng(2 * row.s), u"关键工作");
    line(print.WYBC, 1, u"非关键工作");
    const QString freeFloat = QStringLiteral("自由时差");
    row.fitItem(freeFloat);
    usePen(target, pass.mMeta, gfx::Color(print.WfreeC), 1);
    const QList<POINTAPI> points = zigzag(row, middle(), spot.thumbnail);
    pass.mMeta.PLine(points, int16_t(points.size()));
    row.text(freeFloat);
    const QString milestone = QStringLiteral("里程碑");
    const double radius = required(print.mDWLT).McR * row.s;
    const int32_t side = CLng(2 * radius);
    row.fit(CLng(row.u / 2.0 + 10 * row.s) + target.obj.TextWidth(milestone));
    // The flag is a square of twice the radius, centred on the middle line with its left edge at
    // x; the text offset below does not depend on the radius.
    target.obj.PaintPicture(MilestoneFlag(), row.x, CLng(middle() - radius), side, side);
    pass.mMeta.TextPnt(milestone, CLng(row.u / 2.0 + row.x + 10 * row.s), row.y, 上左对齐);
    // Puts pen and fill back to black so the last sample's colour does not carry over into later
    // drawing.
    usePen(target, pass.mMeta, 0, spot.thumbnail ? 2 : 1);
    target.obj.FillColor = 0;
}

bool showsLegend(const PrintSet &print, const PageSpot &spot)
{
    if ((print.Flag != 横道图 && print.Flag != 双代号) || !print.bShowHdtTL)
        return false;
    return print.aLLB || (IsLastPageRow(print, spot) && spot.c == 0);
}

} // namespace

void DrawPageLegend(const PrintSet &print, PagePass &pass, PageTarget &target, const PageSpot &spot)
{
    if (!showsLegend(print, spot))
        return;
    const bool barChart = print.Flag == 横道图;
    const bool titled = CarriesTitleBand(print, spot);
    const double s = spot.s;
    // On titled pages with the title inside the frame, the frame step has already raised spot.ya
    // to the top of the title band, so the band's height is added back. A ya of 40, a title of 60
    // and a picture of 800 give 900.
    const double contentBottom = spot.ya + (titled ? double(print.bTitle()) : 0.0) + spot.P.AllPicH;

    MoxMeta &meta = pass.mMeta;
    meta.MinX = meta.MinY = 0;
    meta.maxx = spot.xa + spot.S.cx;
    meta.maxy = CLng(contentBottom + print.bUp() + print.bDown() + 110 + print.ResHeight()
                     + (!titled && pass.BorderModel ? double(print.bTitle()) : 0.0)
                     + (print.SetRemarkHV ? double(print.RemarkH()) : 0.0));

    const FrameUnits units = FrameUnits::of(print, target, spot.s);
    // Starts below the outer line of a double frame, which lies units.offset outside the content.
    int32_t y = CLng(5 * s + (units.offset + units.unit) + contentBottom);
    if (IsLastPageRow(print, spot) && print.SetRemark && print.SetRemarkHV)
        y = CLng(y + double(print.RemarkH()));

    const ScreenMetrics &screen = ScreenMetrics::current();
    const bool screenTwips = spot.thumbnail && barChart;
    // Bar chart thumbnails use the exact screen ratio for each direction; the other cases round
    // the vertical one and use it across as well.
    const double t = screenTwips ? screen.twipsPerPixelY() : vb::Round(screen.twipsPerPixelY());
    const double tAcross = screenTwips ? screen.twipsPerPixelX() : t;
    const CHDT &hdt = required(print.mHDT);
    // Centimetres become pixels at 567 twips each: 0.5 cm at 15 twips per pixel and s 1 gives
    // 18.9, so 19.
    const int32_t barH = CLng(hdt.HdtBarHeightCM() * 567 / t * s);
    const int32_t thinBarH = CLng(hdt.HdtComBarHCM() * 567 / t * s);

    useLegendFont(print, target, spot, barChart);
    usePen(target, meta, 0, 1);
    meta.SetTextColorM(0);
    const int32_t h = CLng(target.obj.TextHeight(QStringLiteral("中")));
    // A line is as high as its text and its tallest sample, the bar or the milestone flag.
    const double sample = barChart ? double(barH) : 2 * required(print.mDWLT).McR * s;
    const int32_t step = CLng(std::max(double(h), sample) + 5 * s);
    // u is one centimetre in pixels, 38 at 15 twips per pixel and s 1, which makes each 2u sample
    // two centimetres wide.
    LegendRow row{target, meta, s, y, h, CLng(567 / tAcross * s), spot.xa, spot.xa, spot.xa + spot.S.cx, step};
    if (barChart)
        drawBarLegend(print, spot, row, barH, thinBarH);
    else
        drawNetworkLegend(print, pass, target, spot, row);
}

} // namespace varo
