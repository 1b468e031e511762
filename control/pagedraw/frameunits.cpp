/*
 * Derives the page frame's line widths and offset from the border weight, in whole target pixels.
 */
#include "pagedraw/frameunits.h"

#include "base/vbnumbers.h"
#include "device/printset.h"
#include "pagedraw/pagetarget.h"

#include <algorithm>

namespace varo {

using vb::CLng;

FrameUnits FrameUnits::of(const PrintSet &print, const PageTarget &target, float s)
{
    FrameUnits units;
    units.base = target.isPrinter ? CLng(30 / target.printerTwipsX) : 2;
    units.unit = CLng(units.base / 2.0);
    units.thick = (print.BorderLineWeight + 1) * units.unit;
    const double g = (print.BorderLineWeight + 1) / 2.0 + 1;
    // Weights up to 3 give the minimum of 3; weight 5 gives 6 / 2 + 1 = 4.
    units.offset = CLng(std::max(3.0, g));
    if (target.isPrinter)
        units.offset = CLng(units.offset * double(s));
    return units;
}

} // namespace varo
