#include "device/paintersurface.h"

#include "device/qtmapping.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>

namespace varo::gfx {

PainterSurface::PainterSurface(QPaintDevice *device)
    : m_device(device)
{
    m_painter.begin(device);
    m_raster = m_painter.paintEngine() && m_painter.paintEngine()->type() == QPaintEngine::Raster;
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, false);
    penChanged();
    brushChanged();
    fontChanged();
    bkColorChanged();
    bkModeChanged();
}

PainterSurface::~PainterSurface()
{
    m_painter.end();
}

void PainterSurface::penChanged()
{
    m_painter.setPen(qt::pen(pen()));
}

void PainterSurface::brushChanged()
{
    m_painter.setBrush(qt::brush(brush()));
}

void PainterSurface::fontChanged()
{
    m_qfont = qt::font(font());
    m_painter.setFont(m_qfont);
    m_metrics.emplace(m_qfont, m_device);
}

void PainterSurface::bkColorChanged()
{
    m_painter.setBackground(qt::color(bkColor()));
}

void PainterSurface::bkModeChanged()
{
    m_painter.setBackgroundMode(bkMode() == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
}

void PainterSurface::rop2Changed()
{
    if (!m_raster)
        return;
    switch (rop2()) {
    case R2_XORPEN:
        m_painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        break;
    case R2_NOTXORPEN:
        m_painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        break;
    case R2_NOT:
        m_painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        break;
    default:
        m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

void PainterSurface::line(QPoint from, QPoint to)
{
    // The flat cap of the one-pixel pen paints the end that is lower along the
    // major axis and leaves out the higher one. Line-to leaves out its end: a
    // line running backwards is drawn the other way round, moved one step
    // along itself so that it covers the same pixels from its start.
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    const bool backwards = std::abs(dx) >= std::abs(dy) ? dx < 0 : dy < 0;
    if (!backwards) {
        m_painter.drawLine(from, to);
        return;
    }
    const QPointF step = QPointF(-dx, -dy) / std::max(std::abs(dx), std::abs(dy));
    m_painter.drawLine(QPointF(to) + step, QPointF(from) + step);
}

void PainterSurface::polyline(std::span<const QPoint> points)
{
    // Segment by segment, so each joint is painted once, as with XOR pens.
    for (size_t i = 1; i < points.size(); ++i)
        line(points[i - 1], points[i]);
}

void PainterSurface::polygon(std::span<const QPoint> points)
{
    m_painter.drawPolygon(points.data(), int(points.size()), Qt::WindingFill);
}

QRectF PainterSurface::shapeBox(int left, int top, int right, int bottom) const
{
    // GDI leaves the right and bottom edge out of the figure.
    const QRect box = QRect(QPoint(left, top), QPoint(right, bottom)).normalized();
    return QRectF(box.left(), box.top(), box.width() - 2, box.height() - 2);
}

void PainterSurface::rectangle(int left, int top, int right, int bottom)
{
    if (left == right || top == bottom)
        return;
    m_painter.drawRect(shapeBox(left, top, right, bottom));
}

void PainterSurface::ellipse(int left, int top, int right, int bottom)
{
    if (left == right || top == bottom)
        return;
    m_painter.drawEllipse(shapeBox(left, top, right, bottom));
}

void PainterSurface::arc(ArcKind kind, int left, int top, int right, int bottom, int x3, int y3, int x4, int y4)
{
    if (left == right || top == bottom)
        return;
    const QRectF box = shapeBox(left, top, right, bottom);
    const double start = qt::arcAngle(box, QPointF(x3, y3));
    double span = qt::arcAngle(box, QPointF(x4, y4)) - start;
    while (span <= 0)
        span += 360;
    const int a = qRound(start * 16);
    const int s = qRound(span * 16);
    switch (kind) {
    case ArcKind::Arc:
        m_painter.drawArc(box, a, s);
        break;
    case ArcKind::Chord:
        m_painter.drawChord(box, a, s);
        break;
    case ArcKind::Pie:
        m_painter.drawPie(box, a, s);
        break;
    }
}

void PainterSurface::textOut(int x, int y, const QString &text)
{
    const int width = m_metrics->horizontalAdvance(text);
    const int align = textAlign();
    int dx = 0;
    if ((align & TA_HORZ_MASK) == TA_CENTER)
        dx = -width / 2;
    else if ((align & TA_HORZ_MASK) == TA_RIGHT)
        dx = -width;
    int baseline = m_metrics->ascent();
    if ((align & TA_VERT_MASK) == TA_BASELINE)
        baseline = 0;
    else if ((align & TA_VERT_MASK) == TA_BOTTOM)
        baseline = -m_metrics->descent();

    m_painter.save();
    m_painter.translate(x, y);
    if (font().escapement != 0)
        m_painter.rotate(-font().escapement / 10.0);
    if (bkMode() == OPAQUE)
        m_painter.fillRect(QRect(dx, baseline - m_metrics->ascent(), width, m_metrics->height()), qt::color(bkColor()));
    m_painter.setPen(qt::color(textColor()));
    m_painter.drawText(QPoint(dx, baseline), text);
    m_painter.restore();
}

QSize PainterSurface::textExtent(const QString &text)
{
    return QSize(m_metrics->horizontalAdvance(text), m_metrics->height());
}

void PainterSurface::drawImage(const QRect &target, const QImage &image)
{
    m_painter.drawImage(target, image);
}

void PainterSurface::pushClip(const QRect &box)
{
    m_clips.append(m_painter.hasClipping() ? std::optional<QRegion>(m_painter.clipRegion()) : std::nullopt);
    m_painter.setClipRect(box, m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void PainterSurface::popClip()
{
    if (m_clips.isEmpty())
        return;
    const std::optional<QRegion> previous = m_clips.takeLast();
    if (previous)
        m_painter.setClipRegion(*previous);
    else
        m_painter.setClipping(false);
}

int PainterSurface::logPixelsY() const
{
    return m_device->logicalDpiY();
}

} // namespace varo::gfx
