#pragma once

#include <QWidget>
#include <functional>

class QPainter;

namespace varo {

/*!
 * A see-through layer over one pane of the network window, always the
 * pane's size: its paintEvent hands a painter to the window's routine that
 * draws the editing feedback of the moment. The mouse passes through it.
 */
class FeedbackLayer : public QWidget
{
public:
    FeedbackLayer(QWidget &pane, std::function<void(QPainter &)> paint);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void(QPainter &)> m_paint;
};

} // namespace varo
