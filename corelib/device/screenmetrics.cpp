/*
 * Reads the primary screen's size and logical resolution from Qt into a fresh value on every call.
 */
#include "device/screenmetrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace varo {

ScreenMetrics ScreenMetrics::current()
{
    ScreenMetrics m;
    // The cast yields null without a GUI application, and m is then returned as constructed.
    const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    if (!screen)
        return m;
    m.widthPx = screen->size().width();
    m.heightPx = screen->size().height();
    // Width and height in millimetres are replaced together or not at all.
    if (screen->physicalSize().width() > 0) {
        m.widthMm = screen->physicalSize().width();
        m.heightMm = screen->physicalSize().height();
    }
    m.logPixelsX = int(std::lround(screen->logicalDotsPerInchX()));
    m.logPixelsY = int(std::lround(screen->logicalDotsPerInchY()));
    return m;
}

} // namespace varo
