#include "wbswindow/wbsscrollbars.h"

#include "base/vbnumbers.h"
#include "views/zoom.h"

namespace varo {

std::optional<int32_t> WbsScrollBars::maximum(double zoomed, int32_t shown)
{
    if (zoomed + Margin <= shown)
        return std::nullopt;
    const double steps = (zoomed - shown + Margin) / Step;
    return steps > Cap ? Cap : vb::CInt(steps);
}

int32_t WbsScrollBars::offsetFor(int32_t value, float zoom)
{
    // The bars count steps of the zoomed picture; the offsets are zoom-1 pixels.
    return vb::CLng(double(value) * Step / usableZoom(zoom));
}

} // namespace varo
