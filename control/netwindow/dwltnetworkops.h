#pragma once

#include "model/rect.h"
#include "netdraw/dwltlayout.h"

#include <functional>

namespace varo {

class CDWLT;
class DrawObject;
class MoxMeta;

/*!
 * What the network window asks of the network's layout and drawing: lay
 * the network out afresh, place its nodes again after a calculation, and
 * draw it on a picture. The window stays the same whichever routines do
 * it; an empty member does nothing.
 */
struct DwltNetworkOps
{
    //! Drawing modes of DrawDwlt.
    enum Mode { Window = 1, Thumbnail = 9 };

    //! New nodes and dummy works from the layout library; answers why it left the old ones.
    std::function<DwltLayoutFailure()> RegenerateDwlt;
    //! The nodes placed again after the plan's times changed.
    std::function<void()> UpdateDwltLayout;
    //! Draws the network of the view on \a target through \a meta, within \a clip (pixels).
    std::function<void(CDWLT &view, DrawObject &target, MoxMeta &meta, const RECT &clip, Mode mode)> DrawDwlt;
};

} // namespace varo
