/*
 * Paints one frame of the canvas from back to front, so each layer covers the ones before it and
 * the overlay ends on top. PaintSwlt resets the drawing modes, clears the surface and hands it to
 * the network drawing routines. The mouse mode string then selects the overlay: grips are drawn
 * plainly, while gesture figures go through DrawSwltGesture in XOR mode. That mode outlasts the
 * paint, so the next one has to start by resetting it.
 */
#include "nodedraw/paintswlt.h"

#include "device/drawobject.h"
#include "device/drawtargetscope.h"
#include "device/moxmeta.h"
#include "device/printset.h"
#include "device/surface.h"
#include "views/cswlt.h"

namespace varo {

namespace {

constexpr gfx::Color gripColor = 0xFF0000;
constexpr gfx::Color dragColor = 0x0000FF;

bool modeIs(const QString &mode, std::initializer_list<const char16_t *> modes)
{
    for (const char16_t *m : modes)
        if (mode == QStringView(m))
            return true;
    return false;
}

void clear(gfx::Surface &s, QSize size, gfx::Color background)
{
    const gfx::Pen pen = s.pen();
    const gfx::Brush brush = s.brush();
    s.setPen(gfx::Pen{gfx::PS_NULL, 1, background});
    s.setBrush(gfx::Brush{gfx::BS_SOLID, background, 0});
    // The rectangle leaves out its right and bottom edge and the null pen draws no outline, so the
    // extra pixel lets the fill reach the last column and row.
    s.rectangle(0, 0, size.width() + 1, size.height() + 1);
    s.setPen(pen);
    s.setBrush(brush);
}

//! Hollow rectangles in \a color with the pen \a style, by the raster operation \a rop.
void frame(gfx::Surface &s, const std::vector<QRect> &rects, gfx::Color color, int style, int rop)
{
    s.setRop2(rop);
    s.setPen(gfx::Pen{style, 1, color});
    s.setBrush(gfx::Brush{gfx::BS_NULL, color, 0});
    // QRect::right() is left + width - 1: a rectangle at 10 that is 5 wide has right() 14 and is
    // passed on as 15, the exclusive edge.
    for (const QRect &r : rects)
        s.rectangle(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}

//! The overlay of the mouse mode; the canvas is left in the drawing mode it used.
void drawOverlay(DrawObject &canvas, gfx::Surface &s, const SwltOverlay &o)
{
    const gfx::Pen pen = s.pen();
    const gfx::Brush brush = s.brush();
    if (modeIs(o.mode, {u"PICCANCHANGE", u"TXTCANCHANGE"})) {
        frame(s, o.grips, gripColor, gfx::PS_SOLID, gfx::R2_COPYPEN);
    } else if (modeIs(o.mode, {u"WOKADDREL", u"WOKCHANGE", u"SELEWORKS"})) {
        canvas.DrawMode = gfx::R2_XORPEN;
        DrawSwltGesture(s, o);
    }
    s.setPen(pen);
    s.setBrush(brush);
    // After a gesture DrawMode is XOR, so the surface stays ready for the figure to be drawn again
    // and vanish; otherwise it gets the mode the canvas already had.
    s.setRop2(canvas.DrawMode);
}

} // namespace

void DrawSwltGesture(gfx::Surface &s, const SwltOverlay &o)
{
    if (modeIs(o.mode, {u"WOKADDREL"})) {
        s.setRop2(gfx::R2_XORPEN);
        s.setPen(gfx::Pen{gfx::PS_SOLID, 1, o.rubberColor});
        s.moveTo(o.rubberLine.x1(), o.rubberLine.y1());
        s.lineTo(o.rubberLine.x2(), o.rubberLine.y2());
    } else if (modeIs(o.mode, {u"WOKCHANGE"})) {
        frame(s, o.dragRects, dragColor, gfx::PS_SOLID, gfx::R2_XORPEN);
    } else if (modeIs(o.mode, {u"SELEWORKS"})) {
        frame(s, {o.band}, o.bandColor, gfx::PS_DOT, gfx::R2_XORPEN);
    }
}

void PaintSwlt(MoxMeta &meta, SwltPaint &paint)
{
    const SwltOverlay &o = paint.overlay;
    if (modeIs(o.mode, {u"PICCHANGE", u"TXTCHANGE"}))
        return;
    DrawObject &canvas = paint.scene.target;
    gfx::Surface *const s = canvas.hdc();
    if (!s)
        return;
    const DrawTargetScope target(paint.page, 单代号, 窗体);
    // An earlier gesture paint left the canvas in XOR mode; without this reset the network would
    // be drawn with it.
    if (modeIs(o.mode, {u"WOKADDREL", u"WOKCHANGE", u"SELEWORKS"})) {
        canvas.DrawMode = gfx::R2_COPYPEN;
        canvas.DrawStyle = gfx::PS_SOLID;
    }
    // Must come before clear(), since an XOR fill would mix with the old picture instead of
    // replacing it.
    s->setRop2(gfx::R2_COPYPEN);
    clear(*s, paint.scene.targetSize, paint.background);
    meta.GetHDC(s);
    DrawSwltRelations(meta, paint.scene, SwltFull);
    DrawSwltNodes(meta, paint.scene, SwltFull);
    const float zoom = paint.view.PFDSX();
    DrawSwltNotes(paint.view, canvas, paint.view.OffsetX, paint.view.OffsetY, zoom, zoom);
    DrawSwltShadows(canvas, paint.selection, paint.scene);
    drawOverlay(canvas, *s, o);
}

} // namespace varo
