/*
 * Paints from a stored image that owners draw into, and passes mouse input on as signals.
 */
#include "ui/picturebox.h"

#include <QMouseEvent>
#include <QPainter>

namespace varo {

PictureBox::PictureBox(QWidget *parent) : QWidget(parent)
{
    // Qt no longer clears the background, so paintEvent() must cover the whole exposed area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_picture = QImage(1, 1, QImage::Format_RGB32);
    m_picture.fill(m_back);
}

void PictureBox::setBackColor(const QColor &color)
{
    // Pixels already drawn keep their colour; the new one shows where fitPicture() next fills.
    m_back = color;
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), m_picture, event->rect());
}

void PictureBox::fitPicture()
{
    // An empty widget still gets one pixel, as a null image cannot be painted on.
    const QSize wanted = size().expandedTo(QSize(1, 1));
    if (m_picture.size() == wanted)
        return;
    QImage picture(wanted, QImage::Format_RGB32);
    picture.fill(m_back);
    QPainter copy(&picture);
    // Growing keeps the old picture at the top left; shrinking cuts it off.
    copy.drawImage(0, 0, m_picture);
    copy.end();
    m_picture = std::move(picture);
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Fitted before the signal, so slots draw at the new size.
    fitPicture();
    Q_EMIT resized();
}

void PictureBox::showRedrawn()
{
    update();
    Q_EMIT redrawn();
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT pressed(event);
}

void PictureBox::mouseMoveEvent(QMouseEvent *event)
{
    Q_EMIT moved(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    Q_EMIT released(event);
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    Q_EMIT doubleClicked(event);
}

void PictureBox::wheelEvent(QWheelEvent *event)
{
    Q_EMIT wheeled(event);
}

} // namespace varo
