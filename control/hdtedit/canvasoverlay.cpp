/*
 * Paints the editing feedback as a transparent child widget over the canvas. Each paint reads the
 * current CanvasFeedback through a reference and draws only the parts marked as shown, so the
 * feedback must outlive the overlay, and a change to it appears with the next repaint.
 */
#include "hdtedit/canvasoverlay.h"

#include "device/qtmapping.h"
#include "hdtedit/canvasfeedback.h"

#include <QPainter>

namespace varo {

namespace {

// Tip colour &H00C0E0FF&: a light orange.
const QColor TipBack(0xFF, 0xE0, 0xC0);
constexpr int TipPadding = 3;

} // namespace

// The size is taken from the canvas once, here; a later resize of the canvas is not followed by
// this class.
CanvasOverlay::CanvasOverlay(QWidget &canvas, const CanvasFeedback &feedback) : QWidget(&canvas), m_feedback(feedback)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(canvas.rect());
}

void CanvasOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const CanvasFeedback &f = m_feedback;
    if (f.band.shown) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(f.band.left, f.band.top, f.band.width, f.band.height));
    }
    if (f.line.shown) {
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(f.line.from, f.line.to);
    }
    if (f.frontMarkerShown) {
        painter.setPen(QPen(Qt::red, 2));
        painter.drawLine(QPointF(f.frontMarkerX, 0), QPointF(f.frontMarkerX, height()));
    }
    if (f.label.shown) {
        QFont font(f.label.font);
        // Qt takes only point sizes above 0, and a label's size is 0 until set.
        font.setPointSize(qMax(1, f.label.size));
        font.setBold(f.label.bold);
        font.setItalic(f.label.italic);
        painter.setFont(font);
        painter.setPen(gfx::qt::color(f.label.colour));
        // The text box starts at the label and is as large as the overlay, so the text is cut only
        // where the overlay ends.
        painter.drawText(QRectF(f.label.at, QSizeF(width(), height())), Qt::AlignLeft | Qt::AlignTop, f.label.text);
    }
    // Drawn last so that the tip lies above the other marks.
    if (f.tip.shown)
        paintTip(painter);
}

void CanvasOverlay::paintTip(QPainter &painter)
{
    const QString text = QString(m_feedback.tip.text).replace(u"\r\n"_qs, u"\n"_qs);
    const QRect bounds = painter.fontMetrics().boundingRect(QRect(0, 0, width(), height()), Qt::AlignLeft, text);
    // The padding counts on both sides: a text of 40 by 12 gets a box of 46 by 18, and the text is
    // then drawn in the box less its padding.
    const QRectF box(m_feedback.tip.at, QSizeF(bounds.width() + 2 * TipPadding, bounds.height() + 2 * TipPadding));
    painter.setPen(Qt::black);
    painter.setBrush(TipBack);
    painter.drawRect(box);
    painter.drawText(box.adjusted(TipPadding, TipPadding, -TipPadding, -TipPadding), Qt::AlignLeft, text);
}

} // namespace varo
