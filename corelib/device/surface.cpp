/*
 * Keeps the selected drawing state and the current position, and builds polygon filling and
 * formatted text from the virtual primitives. Each setter stores its value before calling its
 * hook, so a subclass can read the new state there.
 */
#include "device/surface.h"

#include "device/textlayout.h"

#include <algorithm>

namespace varo::gfx {

Surface::~Surface() = default;

void Surface::setPen(const Pen &pen)
{
    m_pen = pen;
    penChanged();
}

// Values below 1 become 1, and an unchanged scale calls no hook. The pen hook runs because the
// drawn pen width depends on the scale.
void Surface::setPixelScale(double scale)
{
    scale = std::max(scale, 1.0);
    if (scale == m_pixelScale)
        return;
    m_pixelScale = scale;
    penChanged();
}

void Surface::setBrush(const Brush &brush)
{
    m_brush = brush;
    brushChanged();
}

void Surface::setFont(const Font &font)
{
    m_font = font;
    fontChanged();
}

void Surface::setTextColor(Color color)
{
    m_textColor = color;
    textColorChanged();
}

void Surface::setBkColor(Color color)
{
    m_bkColor = color;
    bkColorChanged();
}

void Surface::setBkMode(int mode)
{
    m_bkMode = mode;
    bkModeChanged();
}

void Surface::setTextAlign(int align)
{
    m_textAlign = align;
    textAlignChanged();
}

void Surface::setRop2(int rop)
{
    m_rop2 = rop;
    rop2Changed();
}

QPoint Surface::moveTo(int x, int y)
{
    const QPoint previous = m_position;
    m_position = QPoint(x, y);
    moved(m_position);
    return previous;
}

void Surface::lineTo(int x, int y)
{
    const QPoint from = m_position;
    m_position = QPoint(x, y);
    line(from, m_position);
}

void Surface::fillPolygon(std::span<const QPoint> points, const Brush &fill)
{
    // Copies, not references: the next two selections overwrite the members.
    const Pen pen = m_pen;
    const Brush brush = m_brush;
    setPen(Pen{PS_NULL, 0, 0});
    setBrush(fill);
    polygon(points);
    setBrush(brush);
    setPen(pen);
}

void Surface::drawText(const QRect &box, const QString &text, int flags)
{
    const TextLayout layout(*this, box, text, flags);
    // Returning before pushClip keeps the clip calls paired.
    if (layout.lines().isEmpty())
        return;
    const bool clip = !(flags & DT_NOCLIP);
    if (clip)
        pushClip(box);
    const int align = m_textAlign;
    // Line origins are top-left corners, so textOut has to place text by that point; the caller's
    // alignment is selected again after the loop.
    if (align != (TA_LEFT | TA_TOP))
        setTextAlign(TA_LEFT | TA_TOP);
    for (const TextLayout::Line &line : layout.lines())
        textOut(line.origin.x(), line.origin.y(), line.text);
    if (align != (TA_LEFT | TA_TOP))
        setTextAlign(align);
    if (clip)
        popClip();
}

} // namespace varo::gfx
