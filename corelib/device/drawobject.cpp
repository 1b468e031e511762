#include "device/drawobject.h"

#include "base/vbnumbers.h"
#include "device/surface.h"

namespace varo {

DrawObject::DrawObject(gfx::Surface *surface)
    : m_surface(surface)
{
}

void DrawObject::setFont(const gfx::FontSpec &font)
{
    m_font = font;
    if (m_surface)
        m_surface->setFont(logicalFont());
}

gfx::Font DrawObject::logicalFont() const
{
    return logicalFont(m_font, m_surface ? m_surface->logPixelsY() : 96);
}

gfx::Font DrawObject::logicalFont(const gfx::FontSpec &font, int dpiY)
{
    gfx::Font f;
    f.faceName = font.name.left(31);
    f.height = -vb::CLng(font.size * dpiY / 72);
    f.weight = font.bold ? 700 : 400;
    f.italic = font.italic;
    f.underline = font.underline;
    f.strikeOut = font.strikethrough;
    f.charSet = font.charSet;
    return f;
}

} // namespace varo
