/*
 * Keeps an image as large as the widget and copies just the exposed part of it to the screen, so
 * repainting runs no drawing code.
 */
#include "picturebox.h"

#include <QMouseEvent>
#include <QPainter>

namespace varo {

PictureBox::PictureBox(QWidget *parent) : QWidget(parent), m_picture(1, 1, QImage::Format_RGB32)
{
    m_picture.fill(m_background);
    // Qt then skips erasing the background, which works because the picture covers the whole pane.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), m_picture, event->rect());
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    // A zero-sized QImage is null and cannot be painted on, so a 0 x 20 pane keeps a 1 x 20
    // picture.
    const QSize size = event->size().expandedTo(QSize(1, 1));
    if (m_picture.size() == size)
        return;
    m_picture = QImage(size, QImage::Format_RGB32);
    m_picture.fill(m_background);
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT mousePressed(event);
}

void PictureBox::mouseMoveEvent(QMouseEvent *event)
{
    Q_EMIT mouseMoved(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    Q_EMIT mouseReleased(event);
}

} // namespace varo
