/*
 * Converts one fixed size in twips to whole pixels, each axis by its own twips-per-pixel figure,
 * read afresh at every call.
 */
#include "nodedraw/swltboxsize.h"

#include "base/screenmetrics.h"
#include "base/vbnumbers.h"

namespace varo {

QSize SwltBoxSize()
{
    const ScreenMetrics &screen = ScreenMetrics::current();
    return QSize(vb::CLng(1701.0 / screen.twipsPerPixelX()), vb::CLng(850.5 / screen.twipsPerPixelY()));
}

} // namespace varo
