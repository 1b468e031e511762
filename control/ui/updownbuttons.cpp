/*
 * Stacks two arrow buttons whose clicks both run through step(), which announces the press first
 * and then, given a text box, rewrites its number and reports the change.
 */
#include "ui/updownbuttons.h"

#include "base/vbnumbers.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace varo {

UpDownButtons::UpDownButtons(QLineEdit *buddy, int minimum, int maximum, QWidget *parent)
    : QWidget(parent)
    , m_buddy(buddy)
    , m_minimum(minimum)
    , m_maximum(maximum)
    , m_up(new QToolButton(this))
    , m_down(new QToolButton(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton *button : {m_up, m_down}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Clicking an arrow leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { step(-1); });
}

void UpDownButtons::step(int delta)
{
    // Sent before the box is written, so a listener still reads the old text.
    Q_EMIT Stepped(delta);
    if (!m_buddy)
        return;
    // Clamped before stepping too: with a range of 1 to 10, a typed 50 counts as 10 and a step
    // down gives 9.
    const double current = std::clamp(vb::Val(m_buddy->text()), double(m_minimum), double(m_maximum));
    const int value = std::clamp(int(vb::Round(current)) + delta, m_minimum, m_maximum);
    m_buddy->setText(QString::number(value));
    // Sent even when the value stayed at a limit.
    Q_EMIT Change();
}

} // namespace varo
