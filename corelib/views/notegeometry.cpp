#include "views/notegeometry.h"

#include "base/vbnumbers.h"
#include "views/ctxt.h"
#include "views/timescaledview.h"

namespace varo {

bool HasLeaderEnd(const CTxt &txt)
{
    return txt.DragEndPointX() != 0 && txt.DragEndPointY() != 0;
}

POINTAPI DefaultLeaderEnd(const TimeScaledView &view, const RECT &box)
{
    return {box.Right, box.Bottom + vb::CLng(float(view.RowHeight) / TimeScaledView::UnitY())};
}

} // namespace varo
