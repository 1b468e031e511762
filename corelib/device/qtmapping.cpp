#include "device/qtmapping.h"

#include <QtMath>
#include <cmath>

namespace varo::gfx::qt {

QColor color(Color c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QFont font(const Font &f)
{
    QFont q;
    if (!f.faceName.isEmpty())
        q.setFamily(f.faceName);
    q.setPixelSize(f.height == 0 ? 12 : std::abs(f.height));
    q.setWeight(QFont::Weight(std::clamp(f.weight == 0 ? 400 : f.weight, 1, 1000)));
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setStrikeOut(f.strikeOut);
    q.setKerning(false);
    q.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    q.setHintingPreference(QFont::PreferFullHinting);
    return q;
}

namespace {

// Dash patterns of GDI's one-pixel pens, in pixels on and off.
QList<qreal> dashPattern(int dash)
{
    switch (dash) {
    case PS_DASH:
        return {18, 6};
    case PS_DOT:
        return {3, 3};
    case PS_DASHDOT:
        return {9, 6, 3, 6};
    case PS_DASHDOTDOT:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

} // namespace

QPen pen(const Pen &p, double pixel)
{
    const int dash = p.dash();
    if (dash == PS_NULL)
        return QPen(Qt::NoPen);
    QPen q(color(p.color));
    q.setJoinStyle(Qt::MiterJoin);
    const bool dashed = dash != PS_SOLID && dash != PS_INSIDEFRAME;
    if (p.isGeometric()) {
        // Geometric pens: round ends and joins, dashes scaled by the width.
        q.setWidthF(std::max(double(p.width), pixel));
        q.setCapStyle(Qt::RoundCap);
        q.setJoinStyle(Qt::RoundJoin);
        if (dashed)
            q.setStyle(Qt::DashLine);
        return q;
    }
    if (p.width > 1) {
        // A wide cosmetic pen is drawn solid with round ends, as GDI draws it.
        q.setWidthF(std::max(double(p.width), pixel));
        q.setCapStyle(Qt::RoundCap);
        q.setJoinStyle(Qt::RoundJoin);
        return q;
    }
    // The one-pixel pen: a device pixel on the screen, a reference pixel
    // elsewhere. Qt measures dashes in pen widths, so the pattern in pixels
    // stands for either.
    if (pixel > 1) {
        q.setWidthF(pixel);
    } else {
        q.setWidth(1);
        q.setCosmetic(true);
    }
    q.setCapStyle(Qt::FlatCap);
    if (dashed)
        q.setDashPattern(dashPattern(dash));
    return q;
}

QBrush brush(const Brush &b)
{
    switch (b.style) {
    case BS_SOLID:
        return QBrush(color(b.color));
    case BS_HATCHED: {
        static constexpr Qt::BrushStyle hatches[] = {Qt::HorPattern,  Qt::VerPattern,   Qt::FDiagPattern,
                                                     Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        return QBrush(color(b.color), hatches[std::clamp(b.hatch, 0, 5)]);
    }
    case BS_PATTERN:
        return QBrush(color(b.color), Qt::Dense4Pattern);
    default:
        return QBrush(Qt::NoBrush);
    }
}

double arcAngle(const QRectF &box, QPointF p)
{
    const QPointF c = box.center();
    const double a = box.width() / 2;
    const double b = box.height() / 2;
    const double dx = p.x() - c.x();
    const double dy = c.y() - p.y();
    if (a <= 0 || b <= 0)
        return qRadiansToDegrees(std::atan2(dy, dx));
    return qRadiansToDegrees(std::atan2(dy / b, dx / a));
}

} // namespace varo::gfx::qt
