#pragma once

#include "device/surface.h"

#include <QFont>
#include <QList>
#include <QPainter>
#include <QRegion>
#include <memory>
#include <optional>

class QPaintDevice;

namespace varo::gfx {

class FontTexts;

/*!
 * A surface that paints with QPainter on a paint device: a QImage (the
 * canvas's picture, preview buffers) or, from the control, a QPrinter. The
 * device must outlive the surface; painting ends when the surface goes.
 * XOR and the other raster operations work on images only.
 */
class VARO_CORE_EXPORT PainterSurface : public Surface
{
public:
    explicit PainterSurface(QPaintDevice *device);
    //! Paints with \a painter, already painting on its device, from a clean
    //! state (no clip, no transformation). The painter goes on painting when
    //! the surface goes, as the pages of one PDF file share one painter.
    explicit PainterSurface(QPainter &painter);
    ~PainterSurface() override;

    void polyline(std::span<const QPoint> points) override;
    void polygon(std::span<const QPoint> points) override;
    void fillPolygon(std::span<const QPoint> points, const Brush &fill) override;
    void rectangle(int left, int top, int right, int bottom) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void arc(ArcKind kind, int left, int top, int right, int bottom, int x3, int y3, int x4, int y4) override;
    void textOut(int x, int y, const QString &text) override;
    QSize textExtent(const QString &text) override;
    void drawImage(const QRect &target, const QImage &image) override;
    void pushClip(const QRect &box) override;
    void popClip() override;
    void selectClip(const std::optional<QRect> &box) override;
    int logPixelsY() const override;

protected:
    void penChanged() override;
    void brushChanged() override;
    void fontChanged() override;
    void bkColorChanged() override;
    void bkModeChanged() override;
    void rop2Changed() override;
    void line(QPoint from, QPoint to) override;

private:
    QRectF shapeBox(int left, int top, int right, int bottom) const;
    //! Draws \a box's one-pixel outline under a raster operation as filled strips; false when it does not apply.
    bool outlineInStrips(const QRectF &box);
    void holdDrawing();

    void start();

    QPainter m_ownPainter;
    QPainter &m_painter;
    QPaintDevice *m_device;
    bool m_raster;
    QPen m_qpen;
    QBrush m_qbrush;
    // What the painter holds: the surface's pen and brush, the text colour or
    // a fill brush. Switched only when a call needs something else, since
    // pen changes are what painting many small items costs.
    enum class Held { Stale, Drawing, Text, Fill };
    Held m_held = Held::Stale;
    Color m_heldColor = 0;
    Brush m_heldFill;
    QFont m_qfont;
    // Chart labels repeat: widths and laid-out texts of the selected font are kept.
    std::shared_ptr<FontTexts> m_texts;
    QList<std::optional<QRegion>> m_clips;
};

} // namespace varo::gfx
