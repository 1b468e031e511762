#pragma once

#include "device/gfxtypes.h"
#include "varo_core_export.h"

#include <optional>

class QImage;

namespace varo {

namespace gfx {
class Surface;
}

/*!
 * A picture object over a surface, as the charts' picture boxes and the
 * printer are to their drawing routines: a font, a fore colour, a fill style
 * and colour, a draw mode, style and width, and the line, circle and picture
 * commands that draw with them. It lends the drawing layer its font and text
 * measure (the layer's ShadowPic). Notes, pies and selection marks draw
 * through it, so they reach every target the charts reach. Coordinates are
 * pixels; the surface is not owned.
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
    void setFontName(const QString &name);
    void setFontSize(double points);
    void setFontBold(bool bold);
    void setFontItalic(bool italic);

    //! The picture's font as a logical font at the surface's resolution.
    gfx::Font logicalFont() const;
    //! \a font as a logical font at \a dpiY pixels per inch.
    static gfx::Font logicalFont(const gfx::FontSpec &font, int dpiY);

    gfx::Color ForeColor = 0;
    //! The fill-style codes of gfx::brushForFillStyle; 1 (hollow) at first.
    int FillStyle = 1;
    gfx::Color FillColor = 0;
    //! R2_* code; R2_XORPEN draws marks that a second drawing erases.
    int DrawMode = gfx::R2_COPYPEN;
    //! Pen style code (gfx::PS_SOLID to PS_INSIDEFRAME).
    int DrawStyle = gfx::PS_SOLID;
    int DrawWidth = 1;

    //! Line from (x1, y1) to (x2, y2), its end pixel left out, in \a color or the fore colour.
    void Line(int x1, int y1, int x2, int y2, std::optional<gfx::Color> color = std::nullopt);
    //! Circle of radius \a r around (x, y), outlined in \a color or the fore colour and
    //! filled by the fill style. With angles (radians, counter-clockwise from 3 o'clock)
    //! an arc; a negative angle draws the radius to that end, so two give a pie sector.
    void Circle(int x, int y, int r, std::optional<gfx::Color> color = std::nullopt,
                std::optional<double> start = std::nullopt, std::optional<double> end = std::nullopt);
    void PaintPicture(const QImage &picture, int x, int y, int width, int height);
    int TextWidth(const QString &text) const;
    int TextHeight(const QString &text) const;

private:
    void selectFigureObjects(gfx::Color outline);

    gfx::Surface *m_surface;
    gfx::FontSpec m_font;
};

} // namespace varo
