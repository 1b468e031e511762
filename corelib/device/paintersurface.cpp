/*
 * Turns GDI-style drawing calls into QPainter calls on a device or a borrowed painter. The change
 * hooks convert the surface's state to Qt form; pen and brush are kept aside and reach the painter
 * only when a shape needs them. Shapes, fills and text share the painter's one pen and brush, so
 * each records in m_held what it has set, and code that alters them otherwise must mark it stale.
 * GDI's habit of leaving out end points and right and bottom edges is reproduced here, because XOR
 * drawing shows any pixel painted twice.
 */
#include "device/paintersurface.h"

#include "device/fonttexts.h"
#include "device/qtmapping.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>

namespace varo::gfx {

PainterSurface::PainterSurface(QPaintDevice *device)
    : m_painter(m_ownPainter), m_device(device)
{
    m_ownPainter.begin(device);
    start();
}

// m_ownPainter stays inactive here, so the destructor has nothing to end and the caller's painter
// goes on painting.
PainterSurface::PainterSurface(QPainter &painter)
    : m_painter(painter), m_device(painter.device())
{
    m_painter.resetTransform();
    m_painter.setClipping(false);
    start();
}

void PainterSurface::start()
{
    // Set before the hooks below run, since rop2Changed reads it to decide whether raster
    // operations apply.
    m_raster = m_painter.paintEngine() && m_painter.paintEngine()->type() == QPaintEngine::Raster;
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, false);
    // The painter knows nothing yet of the state the base class holds, so each hook is called once
    // to carry it over.
    penChanged();
    brushChanged();
    fontChanged();
    bkColorChanged();
    bkModeChanged();
    rop2Changed();
}

PainterSurface::~PainterSurface()
{
    if (m_ownPainter.isActive())
        m_ownPainter.end();
}

void PainterSurface::penChanged()
{
    m_qpen = qt::pen(pen(), pixelScale());
    // The painter still holds the former pen; marking it stale makes the next holdDrawing hand
    // over the new one.
    m_held = Held::Stale;
}

void PainterSurface::brushChanged()
{
    m_qbrush = qt::brush(brush());
    m_held = Held::Stale;
}

void PainterSurface::holdDrawing()
{
    // Shape methods call this first, because text or a fill may have left another pen or brush in
    // the painter.
    if (m_held == Held::Drawing)
        return;
    m_painter.setPen(m_qpen);
    m_painter.setBrush(m_qbrush);
    m_held = Held::Drawing;
}

void PainterSurface::fontChanged()
{
    m_qfont = qt::font(font());
    m_painter.setFont(m_qfont);
    // Text is measured and laid out through m_texts, so it must change together with the font.
    m_texts = FontTexts::of(m_qfont, m_device);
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
    // Other engines, such as a printer's, keep plain drawing whatever mode is selected.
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
        // Modes not listed draw as plain overwriting, which also ends an earlier XOR.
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
    // The axis with the larger extent decides the direction. A line of no length counts as
    // forwards, which keeps the division below from dividing by zero.
    const bool backwards = std::abs(dx) >= std::abs(dy) ? dx < 0 : dy < 0;
    holdDrawing();
    if (!backwards) {
        m_painter.drawLine(from, to);
        return;
    }
    // For (5,0) to (0,0) the step is (1,0), so the line is drawn from (1,0) to (6,0): it paints 5
    // down to 1 and leaves out 0.
    const QPointF step = QPointF(-dx, -dy) / std::max(std::abs(dx), std::abs(dy));
    m_painter.drawLine(QPointF(to) + step, QPointF(from) + step);
}

// Each segment leaves out its end, which the next one paints as its start; the last point stays
// unpainted, and fewer than two points draw nothing.
void PainterSurface::polyline(std::span<const QPoint> points)
{
    // Segment by segment, so each joint is painted once, as with XOR pens.
    for (size_t i = 1; i < points.size(); ++i)
        line(points[i - 1], points[i]);
}

void PainterSurface::polygon(std::span<const QPoint> points)
{
    holdDrawing();
    m_painter.drawPolygon(points.data(), int(points.size()), Qt::WindingFill);
}

QRectF PainterSurface::shapeBox(int left, int top, int right, int bottom) const
{
    // GDI leaves the right and bottom edge out of the figure.
    const QRect box = QRect(QPoint(left, top), QPoint(right, bottom)).normalized();
    // QRect counts both corners, so its width is one more than right - left, and the pen takes one
    // pixel beyond the box's size. From 0 to 10 the width is 11, the box gets 9, and the outline
    // runs from pixel 0 to 9.
    return QRectF(box.left(), box.top(), box.width() - 2, box.height() - 2);
}

void PainterSurface::fillPolygon(std::span<const QPoint> points, const Brush &fill)
{
    // Runs of polygons with the same brush skip the switch; both the kind held and the brush
    // itself must match.
    if (m_held != Held::Fill || m_heldFill != fill) {
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(qt::brush(fill));
        m_held = Held::Fill;
        m_heldFill = fill;
    }
    m_painter.drawPolygon(points.data(), int(points.size()), Qt::WindingFill);
}

void PainterSurface::rectangle(int left, int top, int right, int bottom)
{
    // A figure of no width or height draws nothing; shapeBox would give it a size of -1.
    if (left == right || top == bottom)
        return;
    holdDrawing();
    const QRectF box = shapeBox(left, top, right, bottom);
    if (!outlineInStrips(box))
        m_painter.drawRect(box);
}

bool PainterSurface::outlineInStrips(const QRectF &box)
{
    // The raster engine draws a one-pixel pen under a raster operation span by span, hundreds of
    // times slower than a fill: the outlines a drag XOR-draws at every mouse move are filled as
    // four strips instead, the same pixels each painted once.
    if (!m_raster || m_painter.compositionMode() == QPainter::CompositionMode_SourceOver ||
        m_qbrush.style() != Qt::NoBrush || m_qpen.style() != Qt::SolidLine || !m_qpen.isCosmetic() ||
        m_qpen.width() > 1 || !m_painter.transform().isIdentity())
        return false;
    // These corners are inclusive: a box at 0 of size 9 gives edges 0 to 9, ten pixels wide.
    const QRect edges(QPoint(qRound(box.left()), qRound(box.top())), QPoint(qRound(box.right()), qRound(box.bottom())));
    if (edges.width() < 3 || edges.height() < 3)
        return false;
    const QColor ink = m_qpen.color();
    m_painter.fillRect(QRect(edges.left(), edges.top(), edges.width(), 1), ink);
    m_painter.fillRect(QRect(edges.left(), edges.bottom(), edges.width(), 1), ink);
    // The side strips start one row down and stop one row short, so the corners are not painted
    // twice, which under XOR would erase them.
    m_painter.fillRect(QRect(edges.left(), edges.top() + 1, 1, edges.height() - 2), ink);
    m_painter.fillRect(QRect(edges.right(), edges.top() + 1, 1, edges.height() - 2), ink);
    return true;
}

void PainterSurface::ellipse(int left, int top, int right, int bottom)
{
    if (left == right || top == bottom)
        return;
    holdDrawing();
    m_painter.drawEllipse(shapeBox(left, top, right, bottom));
}

void PainterSurface::arc(ArcKind kind, int left, int top, int right, int bottom, int x3, int y3, int x4, int y4)
{
    if (left == right || top == bottom)
        return;
    holdDrawing();
    const QRectF box = shapeBox(left, top, right, bottom);
    const double start = qt::arcAngle(box, QPointF(x3, y3));
    double span = qt::arcAngle(box, QPointF(x4, y4)) - start;
    // The arc runs counterclockwise from the first point to the second. From 350 to 10 degrees the
    // span is -340, made 20; equal angles give a full turn.
    while (span <= 0)
        span += 360;
    // QPainter takes angles in sixteenths of a degree.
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
    const int align = textAlign();
    const int horizontal = align & TA_HORZ_MASK;
    const bool opaque = bkMode() == OPAQUE;
    // Measuring is skipped for left-aligned transparent text, where the width is not used.
    const int width = (horizontal != TA_LEFT || opaque) ? m_texts->advance(text) : 0;
    // The offset is relative to the reference point, so that turned text rotates about that point
    // and not about its own corner.
    QPoint topLeft(horizontal == TA_CENTER ? -width / 2 : (horizontal == TA_RIGHT ? -width : 0), 0);
    if ((align & TA_VERT_MASK) == TA_BASELINE)
        topLeft.ry() = -m_texts->metrics().ascent();
    else if ((align & TA_VERT_MASK) == TA_BOTTOM)
        topLeft.ry() = -m_texts->metrics().height();

    const bool turned = font().escapement != 0;
    if (turned) {
        m_painter.save();
        m_painter.translate(x, y);
        // Escapement is in tenths of a degree counterclockwise, while QPainter rotates clockwise:
        // 900 becomes -90.
        m_painter.rotate(-font().escapement / 10.0);
    } else {
        topLeft += QPoint(x, y);
    }
    if (opaque)
        m_painter.fillRect(QRect(topLeft, QSize(width, m_texts->metrics().height())), qt::color(bkColor()));
    if (m_held != Held::Text || m_heldColor != textColor()) {
        m_painter.setPen(qt::color(textColor()));
        m_held = Held::Text;
        m_heldColor = textColor();
    }
    if (turned) {
        m_painter.drawText(topLeft + QPoint(0, m_texts->metrics().ascent()), text);
        m_painter.restore();
        // restore() brought back the pen from before save(), so m_held no longer describes the
        // painter.
        m_held = Held::Stale;
    } else {
        // The static text's origin is the top of the line box, as text-out's is.
        m_painter.drawStaticText(topLeft, m_texts->laidOut(text));
    }
}

QSize PainterSurface::textExtent(const QString &text)
{
    return QSize(m_texts->advance(text), m_texts->metrics().height());
}

void PainterSurface::drawImage(const QRect &target, const QImage &image)
{
    holdDrawing();
    m_painter.drawImage(target, image);
}

void PainterSurface::pushClip(const QRect &box)
{
    // An empty optional records that there was no clipping at all, which differs from an empty
    // region that hides everything.
    m_clips.append(m_painter.hasClipping() ? std::optional<QRegion>(m_painter.clipRegion()) : std::nullopt);
    m_painter.setClipRect(box, m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void PainterSurface::popClip()
{
    // A pop without a matching push is ignored.
    if (m_clips.isEmpty())
        return;
    const std::optional<QRegion> previous = m_clips.takeLast();
    if (previous)
        m_painter.setClipRegion(*previous);
    else
        m_painter.setClipping(false);
}

// Replaces the clip without touching the stack, so a later popClip still restores what its push
// saved.
void PainterSurface::selectClip(const std::optional<QRect> &box)
{
    if (box)
        m_painter.setClipRect(*box, Qt::ReplaceClip);
    else
        m_painter.setClipping(false);
}

int PainterSurface::logPixelsY() const
{
    return m_device->logicalDpiY();
}

} // namespace varo::gfx
