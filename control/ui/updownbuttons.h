#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace varo {

/*!
 * An up-down spinner, usually attached to a text box (its buddy): each
 * button reads the box's leading number, steps it within the range and
 * writes it back, then reports the change. Without a buddy it only reports
 * which button was pressed.
 */
class UpDownButtons : public QWidget
{
    Q_OBJECT

public:
    UpDownButtons(QLineEdit *buddy, int minimum, int maximum, QWidget *parent);

    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

Q_SIGNALS:
    //! After a button wrote the box.
    void Change();
    //! A button was pressed: +1 up, -1 down.
    void Stepped(int delta);

private:
    void step(int delta);

    QLineEdit *m_buddy;
    int m_minimum;
    int m_maximum;
    QToolButton *m_up;
    QToolButton *m_down;
};

} // namespace varo
