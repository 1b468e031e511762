#pragma once

#include "varo_core_export.h"

namespace varo {

/*!
 * The screen as the drawing layer sees it: its size in pixels and
 * millimetres and its pixels per logical inch. The layer's clip box, the
 * placeable header's resolution and the enhanced-metafile frame come from
 * it; tests pin it instead of reading the real screen. Its resolution is
 * the one the ScreenMetrics seam gives the charts and the page model.
 */
struct VARO_CORE_EXPORT ScreenGeometry
{
    int widthPx = 1024;
    int heightPx = 768;
    double widthMm = 320;
    double heightMm = 240;
    int logPixelsX = 96;
    int logPixelsY = 96;

    //! The primary screen's size (the defaults without a screen) at the resolution of ScreenMetrics.
    static ScreenGeometry current();
};

} // namespace varo
