#pragma once

#include <QWidget>

namespace varo {

struct CanvasFeedback;

/*!
 * A see-through layer over the bar-chart canvas that shows the editing
 * feedback the gesture controller leaves: the tooltip, the dotted drag
 * rectangle, the rubber line, the front-line marker and the moving text.
 * The mouse passes through it to the canvas.
 */
class CanvasOverlay : public QWidget
{
public:
    CanvasOverlay(QWidget &canvas, const CanvasFeedback &feedback);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintTip(class QPainter &painter);

    const CanvasFeedback &m_feedback;
};

} // namespace varo
