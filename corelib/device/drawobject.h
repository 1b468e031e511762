#pragma once

#include "device/gfxtypes.h"
#include "varo_core_export.h"

namespace varo {

namespace gfx {
class Surface;
}

/*!
 * A picture object over a surface, as the charts' picture boxes and the
 * printer are to the drawing layer: it lends the layer its font (the
 * layer's ShadowPic) and text measure. The surface is not owned.
 */
class VARO_CORE_EXPORT DrawObject
{
public:
    explicit DrawObject(gfx::Surface *surface);

    gfx::Surface *hdc() const { return m_surface; }

    //! Makes \a font the picture's font and selects it into the surface.
    void setFont(const gfx::FontSpec &font);
    const gfx::FontSpec &Font() const { return m_font; }
    QString FontName() const { return m_font.name; }
    double FontSize() const { return m_font.size; }

    //! The picture's font as a logical font at the surface's resolution.
    gfx::Font logicalFont() const;
    //! \a font as a logical font at \a dpiY pixels per inch.
    static gfx::Font logicalFont(const gfx::FontSpec &font, int dpiY);

private:
    gfx::Surface *m_surface;
    gfx::FontSpec m_font;
};

} // namespace varo
