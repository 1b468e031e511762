/*
 * Turns works' stored corners into canvas rectangles and tells which shown works a point or a
 * dragged band touches. Both searches build their rectangles with box, so they agree on where a
 * work stands. Zoom and offsets are fixed at construction: an object made before a scroll or zoom
 * answers for the old view.
 */
#include "nodeedit/swltscreenboxes.h"

#include "base/vbnumbers.h"
#include "model/ctasks.h"
#include "nodeedit/swltshown.h"

#include <algorithm>

namespace varo {

SwltScreenBoxes::SwltScreenBoxes(float zoom, int32_t offsetX, int32_t offsetY, QSize box)
    : m_zoom(zoom), m_offsetX(offsetX), m_offsetY(offsetY), m_box(box)
{
}

RECT SwltScreenBoxes::box(const CTask &work) const
{
    const double z = m_zoom;
    // The offset comes off before scaling: at zoom 2 and offset 50, a work at Cx2 = 100 with a box
    // 60 wide runs from 100 to 220.
    return {vb::CLng(z * (double(work.Cx2) - m_offsetX)), vb::CLng(z * (double(work.Cy2) - m_offsetY)),
            vb::CLng(z * (double(work.Cx2) + m_box.width() - m_offsetX)),
            vb::CLng(z * (double(work.Cy2) + m_box.height() - m_offsetY))};
}

RECT SwltScreenBoxes::inner(const RECT &box) const
{
    const double dx = double(m_zoom) * 0.1 * m_box.width();
    const double dy = double(m_zoom) * 0.1 * m_box.height();
    return {vb::CLng(box.Left + dx), vb::CLng(box.Top + dy), vb::CLng(box.Right - dx), vb::CLng(box.Bottom - dy)};
}

RECT SwltScreenBoxes::outline(int32_t left, int32_t top) const
{
    const double z = m_zoom;
    return {left, top, vb::CLng(z * m_box.width() + left), vb::CLng(z * m_box.height() + top)};
}

CTaskPtr SwltScreenBoxes::hit(const CTasks &works, QPoint at, RECT &rc) const
{
    // Walking forward and keeping the last box that holds the point finds the one drawn on top.
    CTaskPtr found;
    for (const CTaskPtr &work : works) {
        if (!SwltShown(*work))
            continue;
        const RECT r = box(*work);
        if (contains(r, at)) {
            found = work;
            // rc is written only on a hit; without one it keeps the caller's value.
            rc = r;
        }
    }
    return found;
}

std::vector<CTaskPtr> SwltScreenBoxes::inBand(const CTasks &works, QPoint a, QPoint b) const
{
    const RECT band {std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y())};
    std::vector<CTaskPtr> caught;
    // A band without width or height catches nothing, even on top of a box.
    if (band.Left == band.Right || band.Top == band.Bottom)
        return caught;
    for (const CTaskPtr &work : works) {
        if (!SwltShown(*work))
            continue;
        const RECT r = box(*work);
        // The comparisons are strict, so a box that merely touches the band's edge stays out.
        if (r.Left < band.Right && band.Left < r.Right && r.Top < band.Bottom && band.Top < r.Bottom)
            caught.push_back(work);
    }
    return caught;
}

bool SwltScreenBoxes::contains(const RECT &r, QPoint at)
{
    return at.x() >= r.Left && at.x() < r.Right && at.y() >= r.Top && at.y() < r.Bottom;
}

} // namespace varo
