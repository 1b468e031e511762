/*
 * Draws lines, circles and pictures on a borrowed surface, and measures text there, with a font
 * and drawing settings held by the object. A font change is selected into the surface at once,
 * while the colours, fill and draw mode are plain fields read when a line or circle is drawn.
 * Without a surface nothing is drawn and texts measure 0, but the font is still remembered.
 */
#include "device/drawobject.h"

#include "base/vbnumbers.h"
#include "device/surface.h"

#include <QImage>
#include <cmath>

namespace varo {

using namespace gfx;

DrawObject::DrawObject(Surface *surface)
    : m_surface(surface)
{
}

void DrawObject::setFont(const FontSpec &font)
{
    m_font = font;
    if (m_surface)
        m_surface->setFont(logicalFont());
}

void DrawObject::setFontName(const QString &name)
{
    FontSpec f = m_font;
    f.name = name;
    setFont(f);
}

void DrawObject::setFontSize(double points)
{
    FontSpec f = m_font;
    f.size = points;
    setFont(f);
}

void DrawObject::setFontBold(bool bold)
{
    FontSpec f = m_font;
    f.bold = bold;
    setFont(f);
}

void DrawObject::setFontItalic(bool italic)
{
    FontSpec f = m_font;
    f.italic = italic;
    setFont(f);
}

gfx::Font DrawObject::logicalFont() const
{
    return logicalFont(m_font, m_surface ? m_surface->logPixelsY() : 96);
}

gfx::Font DrawObject::logicalFont(const FontSpec &font, int dpiY)
{
    gfx::Font f;
    f.faceName = font.name.left(31);
    // Points are 1/72 inch, so 9 points at 96 dpi give 12 pixels, stored as -12 because a negative
    // height means character height.
    f.height = -vb::CLng(font.size * dpiY / 72);
    f.weight = font.bold ? 700 : 400;
    f.italic = font.italic;
    f.underline = font.underline;
    f.strikeOut = font.strikethrough;
    f.charSet = font.charSet;
    return f;
}

void DrawObject::selectFigureObjects(Color outline)
{
    m_surface->setRop2(DrawMode);
    m_surface->setPen(Pen{DrawStyle, DrawWidth, outline});
    // An unknown fill code falls back to a hollow brush, so the figure keeps its outline.
    m_surface->setBrush(brushForFillStyle(FillStyle, FillColor).value_or(Brush{BS_NULL, FillColor, 0}));
}

void DrawObject::Line(int x1, int y1, int x2, int y2, std::optional<Color> color)
{
    if (!m_surface)
        return;
    selectFigureObjects(color.value_or(ForeColor));
    m_surface->moveTo(x1, y1);
    m_surface->lineTo(x2, y2);
}

void DrawObject::Circle(int x, int y, int r, std::optional<Color> color, std::optional<double> start,
                        std::optional<double> end)
{
    if (!m_surface)
        return;
    selectFigureObjects(color.value_or(ForeColor));
    // The extra 1 centres the box on the point: x = 10 and r = 5 give 5 to 16.
    const int left = x - r, top = y - r, right = x + r + 1, bottom = y + r + 1;
    if (!start && !end) {
        m_surface->ellipse(left, top, right, bottom);
        return;
    }
    // The sign only marks a pie, so it is dropped before the rays are computed.
    const double a = std::abs(start.value_or(0)), b = std::abs(end.value_or(2 * M_PI));
    const auto ray = [&](double angle) {
        // y is subtracted because device y grows downwards: a quarter turn with r = 10 gives (x, y
        // - 10).
        return QPoint(x + int(std::lround(r * std::cos(angle))), y - int(std::lround(r * std::sin(angle))));
    };
    const QPoint from = ray(a), to = ray(b);
    const bool pie = start.value_or(0) < 0 || end.value_or(0) < 0;
    m_surface->arc(pie ? ArcKind::Pie : ArcKind::Arc, left, top, right, bottom, from.x(), from.y(), to.x(), to.y());
}

void DrawObject::PaintPicture(const QImage &picture, int x, int y, int width, int height)
{
    if (m_surface)
        m_surface->drawImage(QRect(x, y, width, height), picture);
}

int DrawObject::TextWidth(const QString &text) const
{
    return m_surface ? m_surface->textExtent(text).width() : 0;
}

int DrawObject::TextHeight(const QString &text) const
{
    return m_surface ? m_surface->textExtent(text).height() : 0;
}

} // namespace varo
