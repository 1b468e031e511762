/*
 * Maps a pointer code to a Qt cursor shape through one stateless switch; -1 and -2 share the
 * cross, and 0 falls through to the arrow.
 */
#include "netwindow/dwltcursor.h"

namespace varo {

Qt::CursorShape DwltCursor(int16_t pointer)
{
    switch (pointer) {
    case 5: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 99: return Qt::PointingHandCursor;
    case -1:
    case -2: return Qt::CrossCursor;
    case -3: return Qt::ForbiddenCursor;
    default: return Qt::ArrowCursor;
    }
}

} // namespace varo
