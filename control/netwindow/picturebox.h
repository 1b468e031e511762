#pragma once

#include "varo_chart_export.h"

#include <QImage>
#include <QWidget>

namespace varo {

/*!
 * A pane that keeps its picture: routines draw into picture() and call
 * update(); painting only shows the picture. A resize gives a new blank
 * picture of the new size, which the owner redraws. Mouse events go out as
 * signals to the window that owns the pane.
 */
class VARO_CHART_EXPORT PictureBox : public QWidget
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);

    QImage &picture() { return m_picture; }
    const QImage &picture() const { return m_picture; }
    //! Paper colour a new picture starts in.
    void setBackground(QColor colour) { m_background = colour; }

Q_SIGNALS:
    void mousePressed(QMouseEvent *event);
    void mouseMoved(QMouseEvent *event);
    void mouseReleased(QMouseEvent *event);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_picture;
    QColor m_background = Qt::white;
};

} // namespace varo
