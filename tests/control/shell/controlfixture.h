#pragma once

#include "base/filechooser.h"
#include "shell/usercontrol1.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <memory>

namespace varo {

//! A control placed at a fixed size, shown offscreen.
inline std::unique_ptr<UserControl1> placedControl(int width = 1000, int height = 600,
                                                   std::shared_ptr<FileChooser> files = std::make_shared<FileChooser>())
{
    auto control = std::make_unique<UserControl1>(nullptr, std::move(files));
    control->resize(width, height);
    control->show();
    return control;
}

//! Sends a left-button mouse event of \a type at \a x, \a y (pixels of \a widget).
inline void sendMouse(QWidget &widget, QEvent::Type type, int x, int y)
{
    const QPointF local(x, y);
    QMouseEvent event(type, local, widget.mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

} // namespace varo
