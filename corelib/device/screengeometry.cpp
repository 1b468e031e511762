/*
 * Builds a snapshot of the primary screen, taking the resolution from ScreenMetrics and the size
 * from Qt.
 */
#include "device/screengeometry.h"

#include "base/screenmetrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace varo {

ScreenGeometry ScreenGeometry::current()
{
    ScreenGeometry m;
    const ScreenMetrics &metrics = ScreenMetrics::current();
    // 1440 twips make an inch, so 15 twips per pixel give 96. Set before the screen check, so it
    // holds without a screen too.
    m.logPixelsX = int(std::lround(1440 / metrics.twipsPerPixelX()));
    m.logPixelsY = int(std::lround(1440 / metrics.twipsPerPixelY()));
    const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    if (!screen)
        return m;
    m.widthPx = screen->size().width();
    m.heightPx = screen->size().height();
    // A reported width of 0 keeps the default millimetres.
    if (screen->physicalSize().width() > 0) {
        m.widthMm = screen->physicalSize().width();
        m.heightMm = screen->physicalSize().height();
    }
    return m;
}

} // namespace varo
