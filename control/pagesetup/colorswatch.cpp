/*
 * Keeps a colour value together with the palette that paints it, both set in setColor(), and turns
 * a left-button release into clicked().
 */
#include "colorswatch.h"

#include "device/qtmapping.h"

#include <QMouseEvent>

namespace varo {

ColorSwatch::ColorSwatch(QWidget *parent) : QLabel(parent)
{
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setFixedSize(36, 16);
    setColor(0);
}

void ColorSwatch::setColor(int32_t color)
{
    m_color = color;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, gfx::qt::color(gfx::Color(color)));
    setPalette(palette);
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing the button outside the label emits nothing, so a press can be cancelled.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

} // namespace varo
