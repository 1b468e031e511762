// MoxMeta: the object as a whole, targets, drawing objects, lines and figures.
#include "device/moxmeta.h"

#include "base/prompt.h"
#include "base/vberror.h"
#include "base/vbnumbers.h"
#include "device/drawingrecordfile.h"
#include "device/drawobject.h"
#include "device/surface.h"
#include "device/wmfrecorder.h"

#include <cmath>
#include <vector>

namespace varo {

using vb::CLng;

namespace {

/*!
 * The offsets of the parallel strokes that draw a figure \a from to \a to
 * units thick (the offsets of one-unit strokes) with a pen \a pen units
 * wide: the surface's one-pixel pen is wider on a finer device, so its
 * strokes are spread to keep the band as thick as one unit wide strokes
 * make it, and never thinner than one stroke.
 */
std::vector<int32_t> strokeOffsets(int32_t from, int32_t to, double pen)
{
    std::vector<int32_t> offsets;
    // With a pen of one unit or less each unit gets its own stroke: -2 to 2 gives five offsets.
    if (pen <= 1) {
        for (int32_t i = from; i <= to; ++i)
            offsets.push_back(i);
        return offsets;
    }
    // The outer strokes move inwards by half the pen's excess width, so that their edges, not
    // their centres, meet the edges of the band.
    const double inset = (pen - 1) / 2;
    const double first = from + inset;
    const double last = to - inset;
    // The band is no wider than the pen, so one centred stroke does: -1 to 1 with pen 3 gives just
    // 0. This also keeps the gap count below from being zero, which would divide by zero.
    if (last <= first)
        return {CLng((from + to) / 2.0)};
    // Rounding up keeps the spacing, before it is rounded to whole units, within one pen width, so
    // the strokes leave no gaps. For -2 to 2 with pen 2 the ends are -1.5 and 1.5, two gaps
    // result, and the offsets are -2, 0 and 2.
    const int gaps = int(std::ceil((last - first) / pen));
    for (int i = 0; i <= gaps; ++i)
        offsets.push_back(CLng(first + (last - first) * i / gaps));
    return offsets;
}

} // namespace

MoxMeta::MoxMeta(const ScreenGeometry &screen)
    : maxx(screen.widthPx + 400)
    , maxy(screen.heightPx + 400)
    , mScreen(screen)
    , mPMF(std::make_unique<DrawingRecordFile>())
{
}

MoxMeta::~MoxMeta()
{
    release();
    ShadowPic = nullptr;
}

void MoxMeta::release()
{
    DelPen();
    DelBrush();
    DelFont();
}

void MoxMeta::GetOBJ(DrawObject &Obj)
{
    // Must run before mdc changes: the held pen, brush and font belong to the old target and would
    // otherwise be selected into the new one.
    release();
    mdc = Obj.hdc();
    // SetFont does nothing from here until the caller assigns a ShadowPic again; GetHDC, in
    // contrast, leaves it as it is.
    ShadowPic = nullptr;
}

void MoxMeta::GetHDC(gfx::Surface *hdc)
{
    release();
    mdc = hdc;
}

void MoxMeta::selectPen(const gfx::Pen &pen)
{
    // Only the first replacement is remembered. Saving on each call would overwrite the target's
    // own pen with one the layer had selected.
    if (!mHeldPen)
        mHeldPen = mdc->pen();
    mdc->setPen(pen);
}

void MoxMeta::selectBrush(const gfx::Brush &brush)
{
    if (!mHeldBrush)
        mHeldBrush = mdc->brush();
    mdc->setBrush(brush);
}

gfx::Pen MoxMeta::Create_Pen(gfx::Color PenColor, int PenStyle, int PenWidth) const
{
    return gfx::Pen{PenStyle, PenWidth, PenColor};
}

void MoxMeta::SetPen(gfx::Color PenColor, int PenStyle, int PenWidth)
{
    if (!mdc)
        return;
    mPenColor = PenColor;
    mPenStyle = PenStyle;
    mPenWidth = PenWidth;
    selectPen(Create_Pen(PenColor, PenStyle, PenWidth));
}

void MoxMeta::SetPen_Color(gfx::Color c)
{
    if (!mdc)
        return;
    mPenColor = c;
    selectPen(Create_Pen(c, mPenStyle, mPenWidth));
}

void MoxMeta::SetDashPen(gfx::Color PenColor, int PenWidth)
{
    if (!mdc)
        return;
    // The dash pen is not stored in mPenColor, mPenStyle and mPenWidth, so a later SetPen_Color
    // goes back to the style and width of the last SetPen.
    selectPen(gfx::Pen{gfx::PS_GEOMETRIC | gfx::PS_DASH, PenWidth, PenColor});
}

void MoxMeta::RestorePen()
{
    if (mdc)
        DelPen();
}

void MoxMeta::DelPen()
{
    if (mHeldPen && mdc)
        mdc->setPen(*mHeldPen);
    // Cleared even without a target, so that an old pen is not selected into a later one.
    mHeldPen.reset();
}

std::optional<gfx::Brush> MoxMeta::SetBrush(gfx::Color c, int n)
{
    if (!mdc)
        return std::nullopt;
    // Stored before the code is checked: an unknown code changes Brush_Color but leaves
    // Brush_Style and the selected brush alone.
    Brush_Color = c;
    const std::optional<gfx::Brush> brush = gfx::brushForFillStyle(n, c);
    if (!brush)
        return std::nullopt;
    static constexpr int32_t solid = 10, hollow = 11, pattern = 99;
    Brush_Style = n == 0 ? solid : (n == 1 ? hollow : (n == 8 ? pattern : n));
    selectBrush(*brush);
    return brush;
}

void MoxMeta::DelBrush()
{
    if (mHeldBrush && mdc)
        mdc->setBrush(*mHeldBrush);
    mHeldBrush.reset();
}

void MoxMeta::SetFont(const gfx::FontSpec &MFONT)
{
    if (!mdc || !ShadowPic || mMetaKind == 3)
        return;
    ShadowPic->setFont(MFONT);
    if (!mHeldFont)
        mHeldFont = mdc->font();
    // The font's pixel height follows the resolution of ShadowPic's surface, not that of mdc.
    mdc->setFont(ShadowPic->logicalFont());
}

void MoxMeta::DelFont()
{
    if (mHeldFont && mdc)
        mdc->setFont(*mHeldFont);
    mHeldFont.reset();
}

gfx::Color MoxMeta::txtcolor() const
{
    return mdc ? mdc->textColor() : 0;
}

void MoxMeta::setTxtcolor(gfx::Color c)
{
    if (mdc)
        mdc->setTextColor(c);
}

void MoxMeta::SetTextColorM(gfx::Color c)
{
    setTxtcolor(c);
}

gfx::Color MoxMeta::BKcolor() const
{
    return mdc ? mdc->bkColor() : 0;
}

void MoxMeta::setBKcolor(gfx::Color c)
{
    if (mdc)
        mdc->setBkColor(c);
}

void MoxMeta::SetBkModeM(int S)
{
    if (mdc)
        mdc->setBkMode(S);
}

void MoxMeta::SelectObj(gfx::Surface *hdc, const gfx::Pen &lngObj)
{
    if (hdc)
        hdc->setPen(lngObj);
}

void MoxMeta::SelectObj(gfx::Surface *hdc, const gfx::Brush &lngObj)
{
    if (hdc)
        hdc->setBrush(lngObj);
}

bool MoxMeta::DeleteObj(QPolygon &oldObj)
{
    const bool held = !oldObj.isEmpty();
    oldObj.clear();
    return held;
}

void MoxMeta::LineT(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
    if (mPMF->isOpen()) {
        // An open record takes the line in place of the surface, so this works without a target.
        // The pen values go along with the coordinates.
        mPMF->write('L', {X1, Y1, X2, Y2, mPenColor, mPenStyle, mPenWidth, 0LL});
        return;
    }
    LineTHdc(mdc, X1, Y1, X2, Y2);
}

void MoxMeta::LineTHdc(gfx::Surface *hdc, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
    if (!hdc)
        return;
    hdc->moveTo(X1, Y1);
    hdc->lineTo(X2, Y2);
}

void MoxMeta::LineRT(const RECT &aRect)
{
    LineTHdc(mdc, aRect.Left, aRect.Top, aRect.Right, aRect.Bottom);
}

void MoxMeta::MoveToXy(int32_t x, int32_t Y)
{
    if (mdc)
        mdc->moveTo(x, Y);
    // The layer tracks the position itself because a record line needs both ends and there may be
    // no surface to ask.
    mCurX = x;
    mCurY = Y;
}

void MoxMeta::LineToXy(int32_t x, int32_t Y)
{
    if (mPMF->isOpen())
        mPMF->write('L', {mCurX, mCurY, x, Y, mPenColor, mPenStyle, mPenWidth, 0LL});
    else if (mdc)
        mdc->lineTo(x, Y);
    // The end becomes the next start: after moving to (0, 0), lines to (5, 0) and (5, 5) are
    // recorded as (0, 0)-(5, 0) and (5, 0)-(5, 5).
    mCurX = x;
    mCurY = Y;
}

void MoxMeta::PLine(std::span<const POINTAPI> p, int16_t n)
{
    // Checked before anything is recorded or drawn, since the loops below index p without a check
    // of their own. n may be smaller than the span, and 0 passes.
    if (n < 0 || size_t(n) > p.size())
        throw VbError(VbError::SubscriptOutOfRange);
    if (mPMF->isOpen()) {
        // The count comes first, then the x, y pairs, then the pen: two points make 1 + 4 + 3 = 8
        // fields.
        QList<DrawingRecordFile::Field> fields{n};
        for (int i = 0; i < n; ++i)
            fields << p[i].x << p[i].y;
        fields << mPenColor << mPenStyle << mPenWidth;
        mPMF->write('P', fields);
        return;
    }
    if (!mdc)
        return;
    QList<QPoint> points;
    for (int i = 0; i < n; ++i)
        points.append(QPoint(p[i].x, p[i].y));
    mdc->polyline(points);
}

void MoxMeta::LineDash(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int16_t MWIDTH)
{
    float fx, fy;
    // (fx, fy) is the unit vector across the line, along which the strokes are shifted. A line of
    // no length also lands here, which keeps the division by len below away from zero.
    if (X1 == X2) {
        fx = 1;
        fy = 0;
    } else if (Y1 == Y2) {
        fx = 0;
        fy = 1;
    } else {
        const double dx = double(X1) - X2, dy = double(Y1) - Y2;
        const double len = std::sqrt(dx * dx + dy * dy);
        // For (0, 0) to (30, 40), len is 50 and the vector is (-0.8, 0.6), at right angles to the
        // line.
        fx = float(dy / len);
        fy = float((double(X2) - X1) / len);
    }
    if (MWIDTH <= 1) {
        LineTHdc(mdc, X1, Y1, X2, Y2);
        return;
    }
    // An even width puts the extra stroke on the negative side: width 4 spans -2 to 1, width 5
    // spans -2 to 2.
    const int h = MWIDTH / 2;
    for (const int32_t i : strokeOffsets(-h, MWIDTH - h - 1, mdc ? mdc->pixelScale() : 1)) {
        const int32_t ox = CLng(i * fx);
        const int32_t oy = CLng(i * fy);
        LineTHdc(mdc, CLng(double(X1) + ox), CLng(double(Y1) + oy), CLng(double(X2) + ox), CLng(double(Y2) + oy));
    }
}

void MoxMeta::LineToDash(int32_t x, int32_t Y, int16_t MWIDTH)
{
    if (!mdc)
        return;
    if (bnRecording || MWIDTH < 2) {
        mdc->lineTo(x, Y);
        return;
    }
    // moveTo returns the position it leaves, which is the start LineDash needs.
    const QPoint previous = mdc->moveTo(x, Y);
    LineDash(previous.x(), previous.y(), x, Y, MWIDTH);
}

void MoxMeta::Rectrgn(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
    const auto clampX = [this](int32_t x) { return x < MinX ? MinX : (x > maxx ? maxx : x); };
    const auto clampY = [this](int32_t y) { return y < MinY ? MinY : (y > maxy ? maxy : y); };
    // On a screen 1920 wide maxx starts at 2320, so an x of 5000 becomes 2320. A box wholly beyond
    // one edge collapses onto that edge.
    X1 = clampX(X1);
    X2 = clampX(X2);
    Y1 = clampY(Y1);
    Y2 = clampY(Y2);
    if (mPMF->isOpen())
        mPMF->write('R', {X1, Y1, X2, Y2, mPenColor, mPenStyle, mPenWidth, Brush_Color});
    else if (mdc)
        mdc->rectangle(X1, Y1, X2, Y2);
}

void MoxMeta::drawArc(uint8_t S, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t x3, int32_t y3, int32_t X4,
                      int32_t Y4)
{
    if (!mdc)
        return;
    switch (S) {
    case 0:
        mdc->ellipse(X1, Y1, X2, Y2);
        break;
    case 1:
        mdc->arc(gfx::ArcKind::Arc, X1, Y1, X2, Y2, x3, y3, X4, Y4);
        break;
    case 2:
        mdc->arc(gfx::ArcKind::Chord, X1, Y1, X2, Y2, x3, y3, X4, Y4);
        break;
    case 3:
        mdc->arc(gfx::ArcKind::Pie, X1, Y1, X2, Y2, x3, y3, X4, Y4);
        break;
    default:
        break;
    }
}

void MoxMeta::ArcT(uint8_t S, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t x3, int32_t y3, int32_t X4,
                   int32_t Y4)
{
    if (!mPMF->isOpen()) {
        drawArc(S, X1, Y1, X2, Y2, x3, y3, X4, Y4);
        return;
    }
    // A full ellipse needs no ray points, so its record has 7 fields where the arc's has 11.
    if (S == 0)
        mPMF->write('E', {X1, Y1, X2, Y2, mPenColor, mPenStyle, mPenWidth});
    else if (S == 1)
        mPMF->write('A', {X1, Y1, X2, Y2, x3, y3, X4, Y4, mPenColor, mPenStyle, mPenWidth});
}

void MoxMeta::ArcDash(uint8_t S, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t x3, int32_t y3, int32_t X4,
                      int32_t Y4, int16_t MWIDTH)
{
    // Closed figures are drawn once with the selected pen, whatever MWIDTH says; only the open arc
    // is built from strokes.
    if (MWIDTH < 2 || S == 0 || S == 2 || S == 3) {
        drawArc(S, X1, Y1, X2, Y2, x3, y3, X4, Y4);
        return;
    }
    if (S != 1)
        return;
    const int h = CLng(MWIDTH / 2.0);
    // The range includes both ends, so width 4 spans -2 to 2, one unit more than LineDash gives
    // the same width.
    for (const int32_t i : strokeOffsets(-h, MWIDTH - h, mdc ? mdc->pixelScale() : 1)) {
        // Each stroke is the same arc moved i units along both axes; its radius does not change.
        const auto at = [i](int32_t v) { return CLng(double(v) + i); };
        drawArc(S, at(X1), at(Y1), at(X2), at(Y2), at(x3), at(y3), at(X4), at(Y4));
    }
}

void MoxMeta::defer(const QString &message)
{
    // A problem met many times in one drawing is kept once, in the order of first appearance.
    if (!mDeferred.contains(message))
        mDeferred.append(message);
}

void MoxMeta::ShowDeferredMessages()
{
    // The list is emptied before the first message is shown, so one deferred meanwhile is kept for
    // the next call and cannot disturb this loop.
    const QStringList messages = std::exchange(mDeferred, {});
    for (const QString &message : messages)
        Prompt::current().message(message);
}

} // namespace varo
