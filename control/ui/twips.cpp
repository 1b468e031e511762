/*
 * Converts dialog measures from twips to whole pixels, each axis by its own screen ratio.
 */
#include "ui/twips.h"

#include "base/screenmetrics.h"
#include "base/vbnumbers.h"

namespace varo::dialogs {

int pixelsX(int twips)
{
    return vb::CLng(twips / ScreenMetrics::current().twipsPerPixelX());
}

int pixelsY(int twips)
{
    return vb::CLng(twips / ScreenMetrics::current().twipsPerPixelY());
}

QRect twipsRect(int left, int top, int width, int height)
{
    // Position and size are converted separately, so touching rectangles may differ by a pixel.
    return {pixelsX(left), pixelsY(top), pixelsX(width), pixelsY(height)};
}

} // namespace varo::dialogs
