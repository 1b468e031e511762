/*
 * Keeps a widget the size of its pane by filtering the pane's resize events, and leaves the
 * drawing to a callback.
 */
#include "netwindow/feedbacklayer.h"

#include <QEvent>
#include <QPainter>

namespace varo {

FeedbackLayer::FeedbackLayer(QWidget &pane, std::function<void(QPainter &)> paint)
    : QWidget(&pane), m_paint(std::move(paint))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(pane.rect());
    pane.installEventFilter(this);
}

void FeedbackLayer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_paint(painter);
}

bool FeedbackLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The event is passed on, so the pane still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

} // namespace varo
