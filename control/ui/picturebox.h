#pragma once

#include "varo_chart_export.h"

#include <QColor>
#include <QImage>
#include <QWidget>

namespace varo {

/*!
 * A widget that keeps its picture: routines draw into picture() when they
 * choose to, and a repaint only copies it to the screen. A resize starts a
 * new picture of the background colour and says so, so the owner redraws.
 * Mouse input goes out as signals, for the owner (or an editing helper) to
 * act on.
 */
class VARO_CHART_EXPORT PictureBox : public QWidget
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);

    QImage &picture() { return m_picture; }
    const QImage &picture() const { return m_picture; }
    //! Gives the picture the widget's size, keeping what it holds; a routine calls it before drawing.
    void fitPicture();
    QColor backColor() const { return m_back; }
    void setBackColor(const QColor &color);
    //! Shows the picture a routine has just drawn anew, whole.
    void showRedrawn();

Q_SIGNALS:
    void resized();
    //! The picture was drawn anew, whole (showRedrawn()).
    void redrawn();
    void pressed(QMouseEvent *event);
    void moved(QMouseEvent *event);
    void released(QMouseEvent *event);
    void doubleClicked(QMouseEvent *event);
    void wheeled(QWheelEvent *event);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QImage m_picture;
    QColor m_back = Qt::white;
};

} // namespace varo
