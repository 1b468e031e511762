#pragma once

#include <QRect>

namespace varo::dialogs {

//! \a twips across as whole screen pixels (ScreenMetrics).
int pixelsX(int twips);
//! \a twips down as whole screen pixels.
int pixelsY(int twips);
//! A rectangle given in twips, as screen pixels: the dialogs are laid out in twips.
QRect twipsRect(int left, int top, int width, int height);

} // namespace varo::dialogs
