#pragma once

#include <QSize>

class QImage;

namespace varo {

class DrawObject;

/*!
 * What a page is composed on: a picture (the thumbnail grid, the zoomed
 * page, a buffer) or a printer page. Its picture object draws the target's
 * own lines and holds its font and colours; a picture also lends its pixels
 * to block copies. Sizes are the target's pixels.
 */
struct PageTarget
{
    DrawObject &obj;
    //! The picture's pixels; null on a printer page.
    QImage *image = nullptr;
    //! ScaleWidth and ScaleHeight.
    QSize scale;
    //! A printer page: print insets, pen widths and fonts follow the printer's pixels.
    bool isPrinter = false;
    //! The printer's twips per pixel across and down, on a printer page.
    double printerTwipsX = 15;
    double printerTwipsY = 15;
    //! On a picture: the zoom of the single page (percent / 100), the device pixels per screen pixel of the paper.
    float zoom = 1;
};

} // namespace varo
