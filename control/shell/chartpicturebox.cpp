/*
 * Shows an off-screen picture that is kept as large as the widget, and passes mouse and wheel
 * events on as signals. Painting only copies the exposed part of the picture, so whatever is drawn
 * into it survives repaints. A resize refits the picture before resized is emitted, so receivers
 * find the new size.
 */
#include "shell/chartpicturebox.h"

#include <QMouseEvent>
#include <QPainter>

namespace varo {

ChartPictureBox::ChartPictureBox(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_picture = QImage(1, 1, QImage::Format_RGB32);
    m_picture.fill(m_back);
}

void ChartPictureBox::setBackColor(const QColor &color)
{
    // Existing pixels keep their colour; only areas added by a later resize take this one.
    m_back = color;
}

void ChartPictureBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), m_picture, event->rect());
}

void ChartPictureBox::fitPicture()
{
    // At least one pixel each way, as QPainter cannot draw on a null image.
    const QSize wanted = size().expandedTo(QSize(1, 1));
    if (m_picture.size() == wanted)
        return;
    QImage picture(wanted, QImage::Format_RGB32);
    picture.fill(m_back);
    QPainter copy(&picture);
    copy.drawImage(0, 0, m_picture);
    copy.end();
    m_picture = std::move(picture);
}

void ChartPictureBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitPicture();
    Q_EMIT resized();
}

void ChartPictureBox::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT pressed(event);
}

void ChartPictureBox::mouseMoveEvent(QMouseEvent *event)
{
    Q_EMIT moved(event);
}

void ChartPictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    Q_EMIT released(event);
}

void ChartPictureBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    Q_EMIT doubleClicked(event);
}

void ChartPictureBox::wheelEvent(QWheelEvent *event)
{
    Q_EMIT wheeled(event);
}

} // namespace varo
