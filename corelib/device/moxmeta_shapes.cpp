// MoxMeta: filled shapes, arrow heads and the remark block.
#include "device/moxmeta.h"

#include "base/dayserial.h"
#include "base/vberror.h"
#include "base/vbnumbers.h"
#include "device/drawingrecordfile.h"
#include "device/surface.h"

#include <QDate>
#include <cmath>

namespace varo {

using vb::CLng;
using namespace gfx;

namespace {

// Copies the first n points and throws when n is negative or larger than the span, so callers may
// pass a longer array. Zero gives an empty list.
QList<QPoint> firstPoints(std::span<const POINTAPI> points, int32_t n)
{
    if (n < 0 || size_t(n) > points.size())
        throw VbError(VbError::SubscriptOutOfRange);
    QList<QPoint> out;
    out.reserve(n);
    for (int32_t i = 0; i < n; ++i)
        out.append(QPoint(points[i].x, points[i].y));
    return out;
}

// A length scaled by a factor, held at 1 when it is not above \a floor.
float scaled(float length, float fx, float floor)
{
    // A length of 9 with a factor of 0.1 gives 0.9, which is not above 1, so the result is 1. With
    // 0.5 it is 4.5, and the fraction stays until the caller rounds its finished coordinates.
    const float value = length * fx;
    return value <= floor ? 1.0f : value;
}

QString dayText(double serial)
{
    return vb::serialToDate(serial).toString(QStringLiteral("yyyy-MM-dd"));
}

// A text that reads as a date, written yyyy-mm-dd; any other text unchanged.
QString asDate(const QString &text)
{
    // The formats are tried in order and the first valid date wins: 2024/3/5 matches the second
    // and comes back as 2024-03-05. Blanks are trimmed for the test only, so text that is no date
    // keeps its own.
    for (const QString &format : {QStringLiteral("yyyy-M-d"), QStringLiteral("yyyy/M/d"), QStringLiteral("yyyy.M.d"),
                                  QStringLiteral("yyyy年M月d日")}) {
        const QDate date = QDate::fromString(text.trimmed(), format);
        if (date.isValid())
            return date.toString(QStringLiteral("yyyy-MM-dd"));
    }
    return text;
}

} // namespace

void MoxMeta::fill(Surface *hdc, std::span<const QPoint> points, Color c)
{
    if (hdc)
        hdc->fillPolygon(points, Brush{BS_SOLID, c, 0});
}

// Joins neighbouring points and does not close the shape, so a closed border needs its first point
// repeated at the end. Fewer than two points draw nothing.
void MoxMeta::outline(std::span<const QPoint> points)
{
    for (size_t i = 1; i < points.size(); ++i)
        LineT(points[i - 1].x(), points[i - 1].y(), points[i].x(), points[i].y());
}

// Types 0 to 2 draw a bar with a downward point under both ends, the right end or the left end.
// The pointed end reaches half the bar height beyond the rectangle and as far below it.
void MoxMeta::DrawMain(const RECT &Objectrect, uint8_t DrawType, std::optional<Brush> Brush)
{
    const double L = Objectrect.Left, T = Objectrect.Top, R = Objectrect.Right, B = Objectrect.Bottom;
    const double H = B - T;
    const int32_t t = CLng(T), b = CLng(B), below = CLng(B + H / 2);
    QList<QPoint> points;
    if (DrawType == 0) {
        const double l = CLng(L - H / 2), r = CLng(R + H / 2);
        // For a rectangle from (100, 10) to (200, 30), H is 20, l is 90, r is 210 and below is 40.
        // The points under the bar then sit at (200, 40) and (100, 40), exactly under the
        // rectangle's own ends.
        points = {{CLng(l), t},          {CLng(r), t},     {CLng(r), b},
                  {CLng(r - H / 2), below}, {CLng(r - H), b}, {CLng(l + H), b},
                  {CLng(l + H / 2), below}, {CLng(l), b},     {CLng(l), t}};
    } else if (DrawType == 1) {
        const double r = CLng(R + H / 2);
        points = {{CLng(L), t}, {CLng(r), t}, {CLng(r), b}, {CLng(r - H / 2), below}, {CLng(r - H), b},
                  {CLng(L), b}, {CLng(L), t}};
    } else if (DrawType == 2) {
        const double l = CLng(L - H / 2);
        points = {{CLng(l), t}, {CLng(R), t}, {CLng(R), b}, {CLng(l + H), b}, {CLng(l + H / 2), below},
                  {CLng(l), b}, {CLng(l), t}};
    } else if (DrawType == 3) {
        // A plain rectangle goes to Rectrgn; the Brush argument plays no part here.
        Rectrgn(Objectrect.Left, Objectrect.Top, Objectrect.Right, Objectrect.Bottom);
        return;
    } else {
        return;
    }
    // Without a Brush argument the surface's current brush fills the shape. The border comes after
    // the fill, which would otherwise cover part of it.
    if (mdc)
        mdc->fillPolygon(points, Brush.value_or(mdc->brush()));
    outline(points);
}

void MoxMeta::DrawPolygon(Surface *hdc, int32_t mPointCount, std::span<const POINTAPI> TrigonPoint,
                          std::optional<Color> BrushColor, std::optional<Color> PenColor)
{
    // Runs before the null test, so a wrong count throws even when there is no surface.
    const QList<QPoint> points = firstPoints(TrigonPoint, mPointCount);
    if (!hdc)
        return;
    // With neither colour given, the shape is filled with the surface's current brush and
    // outlined. Once either is given, only the part whose colour was passed is drawn.
    if (!BrushColor && !PenColor) {
        hdc->fillPolygon(points, hdc->brush());
        outline(points);
        return;
    }
    if (BrushColor)
        fill(hdc, points, *BrushColor);
    if (PenColor) {
        // The caller's pen is kept and put back, so the border colour does not carry over into
        // later drawing.
        const Pen previous = hdc->pen();
        hdc->setPen(Pen{gfx::PS_SOLID, 0, *PenColor});
        outline(points);
        hdc->setPen(previous);
    }
}

// The polygon is filled in either case; MDelRgn only decides whether the caller gets it back or
// receives an empty one.
QPolygon MoxMeta::DrawAnyObj(Surface *hdc, std::span<const POINTAPI> b, int32_t n, Color c, bool MDelRgn)
{
    const QList<QPoint> points = firstPoints(b, n);
    fill(hdc, points, c);
    return MDelRgn ? QPolygon() : QPolygon(points);
}

QPolygon MoxMeta::MuliSelMov(Surface *hdc, int32_t x, int32_t Y, Color c, bool MDelRgn)
{
    // The sum is formed in double, so a coordinate near the int32_t limit cannot wrap around
    // before CLng sees it.
    const auto at = [](int32_t v, int d) { return CLng(double(v) + d); };
    const POINTAPI star[] = {{x, Y},
                             {at(x, 2), at(Y, 4)},
                             {at(x, 6), at(Y, 6)},
                             {at(x, 2), at(Y, 8)},
                             {x, at(Y, 12)},
                             {at(x, -2), at(Y, 8)},
                             {at(x, -6), at(Y, 6)},
                             {at(x, -2), at(Y, 4)},
                             {x, Y}};
    // Nine counts the eight corners of the star plus the repeated first one. It must follow the
    // array, since firstPoints throws on a count above its size.
    return DrawAnyObj(hdc, star, 9, c, MDelRgn);
}

// (x, Y) is the tip, and Way turns the head: with y growing downwards, 0 points right, 90 up, 180
// left and 270 down. For Way 0 at (100, 50) with fx 1, the back corners are (91, 53) and (91, 47),
// and the notch lies at 100 - 6.3, rounded to 94.
void MoxMeta::DrawTr(Surface *hdc, int32_t x, int32_t Y, int16_t Way, Color c, float fx)
{
    const double len = scaled(9, fx, 1), half = scaled(3, fx, 1);
    const double X = x, y = Y;
    QPoint p1, p2, p3;
    switch (Way) {
    case 0:
        p1 = {CLng(X - len), CLng(y + half)}, p2 = {CLng(X - 0.7 * len), Y}, p3 = {CLng(X - len), CLng(y - half)};
        break;
    case 90:
        p1 = {CLng(X + half), CLng(y + len)}, p2 = {x, CLng(y + 0.7 * len)}, p3 = {CLng(X - half), CLng(y + len)};
        break;
    case 180:
        p1 = {CLng(X + len), CLng(y + half)}, p2 = {CLng(X + 0.7 * len), Y}, p3 = {CLng(X + len), CLng(y - half)};
        break;
    case 270:
        p1 = {CLng(X - half), CLng(y - len)}, p2 = {x, CLng(y - 0.7 * len)}, p3 = {CLng(X + half), CLng(y - len)};
        break;
    default:
        break;
    }
    const QPoint tip(x, Y);
    const QPoint head[] = {tip, p1, p2, p3, tip};
    // With the record file open, nothing is drawn on hdc. The record holds the point count 5, the
    // five x and y pairs and then the colour, so the count must match the size of head.
    if (mPMF->isOpen()) {
        QList<DrawingRecordFile::Field> fields{5LL};
        for (const QPoint &p : head)
            fields << p.x() << p.y();
        fields << c;
        mPMF->write('S', fields);
        return;
    }
    fill(hdc, head, c);
}

// The tip is at (x, Y) and the base lies below it: with fx 1 it is 15 lower and reaches 12 to each
// side. Each length is held at 1 or more, so a tiny fx still leaves a triangle.
void MoxMeta::DrawTrEx(Surface *hdc, int32_t x, int32_t Y, Color c, float fx)
{
    const double a = scaled(12, fx, 1), v = scaled(15, fx, 1);
    const QPoint triangle[] = {
        {x, Y}, {CLng(x + a), CLng(Y + v)}, {CLng(x - a), CLng(Y + v)}, {x, Y}};
    fill(hdc, triangle, c);
}

// Draws a line and an arrow head ending at (Xe, Ye), or reports where the head would begin. With
// bolDrawArrow off, a horizontal line returns the x of the head's back corner and a vertical one
// its y; a slanted line, or a drawn head, returns no value. From (0, 0) to (100, 0) with a head
// length of 10 the result is 90. mdc stays set to hdc afterwards.
std::optional<int32_t> MoxMeta::DrawAnyWayTr(Surface *hdc, int32_t Xs, int32_t Ys, int32_t Xe, int32_t Ye,
                                             Color lngColor, int32_t lngWidth, int32_t lngHeight, float sngFx,
                                             bool bolDrawArrow, bool bolDrawLine, bool bFocus)
{
    mdc = hdc;
    int32_t len = CLng(double(lngWidth) * sngFx);
    int32_t half = CLng(double(lngHeight) * sngFx);
    if (len <= 0)
        len = 1;
    if (half <= 0)
        half = 1;
    if (bolDrawLine && mdc) {
        const Pen previous = mdc->pen();
        mdc->setPen(Pen{gfx::PS_SOLID, 0, lngColor});
        LineT(Xs, Ys, Xe, Ye);
        mdc->setPen(previous);
    }
    const bool horizontal = Ys == Ye, vertical = Xs == Xe;
    // The arctangent only covers directions to the right, so half a turn is added when the end
    // lies left of the start. Horizontal and vertical lines are handled first, which also keeps Xe
    // - Xs from being zero in the division.
    float a;
    if (horizontal)
        a = Xs < Xe ? 0.0f : 3.1415925f;
    else if (vertical)
        a = Ys < Ye ? 1.5707963f : 4.7123889f;
    else
        a = float(std::atan((double(Ye) - Ys) / (double(Xe) - Xs)) + (Xe < Xs ? 3.1415926 : 0.0));
    const double c = std::cos(a), s = std::sin(a);
    const double l = -len, m = half, X = Xe, Y = Ye;
    const QPoint p0(Xe, Ye);
    QPoint p[4] = {p0,
                   {CLng(X + l * c + m * s), CLng(Y + l * s - m * c)},
                   {CLng(X + 0.7 * l * c), CLng(Y + 0.7 * l * s)},
                   {CLng(X + l * c - m * s), CLng(Y + l * s + m * c)}};
    // Start and end coincide, so there is no direction for a head; -1 tells the caller so.
    if (horizontal && vertical)
        return -1;
    // A head at least as long as its horizontal or vertical line is shrunk to fit. For a line of 5
    // and a head of 10 the ratio is 0.5, and with the factor 0.8 each offset from the tip is
    // multiplied by 0.4, leaving a head of 4. The divisor cannot be zero, as it is at least the
    // line's length. Slanted lines are not shrunk.
    std::optional<double> ratio;
    if (horizontal && std::abs(p0.x() - p[1].x()) >= std::abs(double(Xe) - Xs))
        ratio = std::abs(double(Xe) - Xs) / std::abs(p0.x() - p[1].x());
    else if (vertical && std::abs(p0.y() - p[1].y()) >= std::abs(double(Ye) - Ys))
        ratio = std::abs(double(Ye) - Ys) / std::abs(p0.y() - p[1].y());
    if (ratio)
        for (int i = 1; i < 4; ++i)
            p[i] = QPoint(CLng(p0.x() + (p[i].x() - p0.x()) * 0.8 * *ratio),
                          CLng(p0.y() + (p[i].y() - p0.y()) * 0.8 * *ratio));
    if (bolDrawArrow) {
        // bFocus changes the colour of the head only; the line above has already been drawn in
        // lngColor.
        fill(hdc, p, bFocus ? 65280 : lngColor);
        return std::nullopt;
    }
    if (horizontal)
        return p[1].x();
    if (vertical)
        return p[1].y();
    return std::nullopt;
}

void MoxMeta::DrawRemark(Surface *hdc, const RECT &RemarkRect, double StartDay, double EndDay,
                         const QStringList &strRemark)
{
    // The highest entry used below is 22, so 23 entries are needed. A shorter list throws even
    // when hdc is null.
    if (strRemark.size() < 23)
        throw VbError(VbError::SubscriptOutOfRange);
    // Both end days count: from day 10 to day 12 makes 3.
    const int32_t days = CLng(EndDay - StartDay + 1);
    // The text helpers draw on mdc rather than on a passed surface, so it is switched here. It is
    // not switched back at the end.
    mdc = hdc;
    if (!mdc)
        return;
    const Pen previous = mdc->pen();
    mdc->setPen(Pen{gfx::PS_SOLID, 0, 0});
    const int32_t L = RemarkRect.Left, T = RemarkRect.Top, R = RemarkRect.Right, B = RemarkRect.Bottom;
    if (L != R && T != B) {
        // The block is seven rows by four columns of rounded size: 400 by 140 gives cells of 100
        // by 20.
        const int32_t S = CLng((double(B) - T) / 7), C = CLng((double(R) - L) / 4);
        const auto x = [&](int k) { return CLng(double(L) + double(k) * C); };
        const auto y = [&](int r) { return CLng(double(T) + double(r) * S); };
        for (int r : {0, 1, 2})
            LineT(L, y(r), R, y(r));
        // These lines stop at the middle, which leaves the right half of rows 2 to 5 as one open
        // box for the long text in strRemark[8].
        for (int r : {3, 4, 5})
            LineT(L, y(r), CLng(double(R) - 2.0 * C), y(r));
        // Measured up from the bottom so that rounding does not push the last row off the block.
        // At a height of 145, S is 21, so this line lies 124 below the top, while y(6) would be
        // 126.
        LineT(L, CLng(double(B) - S), R, CLng(double(B) - S));
        LineT(x(1), T, x(1), CLng(double(B) - S));
        LineT(x(2), T, x(2), B);
        LineT(x(3), T, x(3), y(2));
        LineT(L, T, L, B);

        const auto cell = [&](int col, int row, int span = 1) { return RECT{x(col), y(row), x(col + span), y(row + 1)}; };
        const auto text = [&](const RECT &box, const QString &t) { TextRectA(t, box, 水平垂直居中); };
        text(cell(1, 0), strRemark[1]);
        text(cell(1, 1), strRemark[5]);
        text(cell(1, 2), strRemark[7]);
        text(cell(1, 3), strRemark[10]);
        text(cell(0, 0), strRemark[0]);
        text(cell(0, 1), strRemark[4]);
        text(cell(0, 2), strRemark[6]);
        text(cell(0, 3), strRemark[9]);
        text(cell(0, 4), QStringLiteral("起始时间"));
        text(cell(0, 5), QStringLiteral("结束时间"));
        text(cell(0, 6, 2), strRemark[21]);
        text(cell(2, 6, 2), asDate(strRemark[22]));
        text(cell(2, 0), strRemark[2]);
        text(cell(2, 1), QStringLiteral("总工期"));
        text(cell(3, 1), QString::number(days) + QStringLiteral("天"));
        text(cell(3, 0), strRemark[3]);
        // The two date boxes are measured from the bottom edge, like the line that closes the last
        // of them.
        text(RECT{x(1), CLng(double(B) - 3.0 * S), x(2), CLng(double(B) - 2.0 * S)}, dayText(StartDay));
        text(RECT{x(1), CLng(double(B) - 2.0 * S), x(2), CLng(double(B) - S)}, dayText(EndDay));
        DrawTxtEx(hdc, strRemark[8], RECT{x(2) + 3, y(2) + 3, x(4) + 3, y(6) + 3}, 上对齐水平居左多行);
    }
    mdc->setPen(previous);
}

} // namespace varo
