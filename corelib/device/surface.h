#pragma once

#include "device/gfxtypes.h"
#include "varo_core_export.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <span>

class QImage;

namespace varo::gfx {

/*!
 * A drawing target at the level of GDI: the window picture, a preview buffer,
 * the printer, a metafile recording or a test log. It holds the selected pen,
 * brush and font and the text and background settings, and keeps GDI's
 * conventions wherever an implementation can: a line-to leaves out its last
 * pixel, rectangles and ellipses leave out their right and bottom edge,
 * nothing is antialiased. Coordinates are device units, x right, y down.
 */
class VARO_CORE_EXPORT Surface
{
public:
    virtual ~Surface();

    void setPen(const Pen &pen);
    const Pen &pen() const { return m_pen; }
    /*!
     * Device units per pixel of the reference screen, 1 unless set: the
     * one-pixel pen is drawn this wide and the dashes of its styles this
     * much longer, and no pen thinner, so that a line on paper or a zoomed
     * page is as thick and as dashed as on the screen's paper. Never below 1.
     */
    void setPixelScale(double scale);
    double pixelScale() const { return m_pixelScale; }
    void setBrush(const Brush &brush);
    const Brush &brush() const { return m_brush; }
    void setFont(const Font &font);
    const Font &font() const { return m_font; }
    void setTextColor(Color color);
    Color textColor() const { return m_textColor; }
    void setBkColor(Color color);
    Color bkColor() const { return m_bkColor; }
    //! TRANSPARENT or OPAQUE: whether text cells and hatch gaps get the background colour.
    void setBkMode(int mode);
    int bkMode() const { return m_bkMode; }
    //! TA_* flags: which point of the text textOut places at its (x, y).
    void setTextAlign(int align);
    int textAlign() const { return m_textAlign; }
    //! R2_* raster operation of pens and brushes; XOR needs a raster target.
    void setRop2(int rop);
    int rop2() const { return m_rop2; }

    //! Moves the current position; returns the previous one.
    QPoint moveTo(int x, int y);
    //! Line from the current position, which becomes (x, y); the end pixel is left out.
    void lineTo(int x, int y);
    QPoint currentPosition() const { return m_position; }

    virtual void polyline(std::span<const QPoint> points) = 0;
    //! Closed polygon, outlined with the pen and filled with the brush by the winding rule.
    virtual void polygon(std::span<const QPoint> points) = 0;
    //! The polygon's area filled with \a fill and no outline; pen and brush stay as they were.
    virtual void fillPolygon(std::span<const QPoint> points, const Brush &fill);
    virtual void rectangle(int left, int top, int right, int bottom) = 0;
    virtual void ellipse(int left, int top, int right, int bottom) = 0;
    //! Part of the ellipse in the box, counter-clockwise from the ray through
    //! (x3, y3) to the ray through (x4, y4).
    virtual void arc(ArcKind kind, int left, int top, int right, int bottom, int x3, int y3, int x4, int y4) = 0;

    //! One line of text at (x, y) by the text alignment, in the selected font and text colour.
    virtual void textOut(int x, int y, const QString &text) = 0;
    //! Width and height of one line of text in the selected font.
    virtual QSize textExtent(const QString &text) = 0;
    //! Text formatted into \a box by DT_* flags. Implemented with textExtent and textOut.
    virtual void drawText(const QRect &box, const QString &text, int flags);
    virtual void drawImage(const QRect &target, const QImage &image) = 0;

    //! Restricts drawing to the intersection of the current clip and \a box until popClip.
    virtual void pushClip(const QRect &box) = 0;
    virtual void popClip() = 0;
    //! Makes \a box the clip whatever was selected before, as a region selected
    //! with replace semantics; none selects the whole target again. A popClip
    //! afterwards still brings back the clip its pushClip found.
    virtual void selectClip(const std::optional<QRect> &box) = 0;

    //! Pixels per logical inch of the device, vertically (font heights from points).
    virtual int logPixelsY() const { return 96; }

protected:
    virtual void penChanged() {}
    virtual void brushChanged() {}
    virtual void fontChanged() {}
    virtual void textColorChanged() {}
    virtual void bkColorChanged() {}
    virtual void bkModeChanged() {}
    virtual void textAlignChanged() {}
    virtual void rop2Changed() {}
    virtual void moved(QPoint to) { Q_UNUSED(to); }
    virtual void line(QPoint from, QPoint to) = 0;

private:
    Pen m_pen;
    double m_pixelScale = 1;
    Brush m_brush;
    Font m_font;
    Color m_textColor = 0;
    Color m_bkColor = 0xFFFFFF;
    int m_bkMode = OPAQUE;
    int m_textAlign = TA_LEFT | TA_TOP;
    int m_rop2 = R2_COPYPEN;
    QPoint m_position;
};

} // namespace varo::gfx
