/*
 * Converts note positions kept as day serials and row positions into pixels and paints the notes.
 * Dates and rows go through the view's GetDateX and GetPosY, while widths and heights are only
 * multiplied by the scale. drawText finds the box first, because the leader starts from that box,
 * then hands both to CTxtDraw::TXOut; drawPicture needs its box alone.
 */
#include "hdtnotes.h"

#include "base/vbnumbers.h"
#include "device/ctxtdraw.h"
#include "device/drawobject.h"
#include "views/cpic.h"
#include "views/ctxt.h"
#include "views/notegeometry.h"
#include "views/timescaledview.h"

namespace varo {

HdtNotes::HdtNotes(const TimeScaledView &view, int32_t shift, float scale)
    : m_view(view), m_shift(shift), m_scale(scale)
{
}

RECT HdtNotes::textBox(const CTxt &txt) const
{
    const int32_t left = vb::CLng(m_view.GetDateX(txt.Mleft) + m_shift);
    const int32_t top = vb::CLng(m_view.GetPosY(txt.Mtop));
    // Right and bottom build on the rounded left and top: left 100, MWIDTH 50 and scale 1.5 give a
    // right edge of 175.
    return {left, top, vb::CLng(left + txt.MWIDTH * m_scale), vb::CLng(top + txt.MHEIGHT * m_scale)};
}

RECT HdtNotes::leader(const CTxt &txt, const RECT &box) const
{
    if (!HasLeaderEnd(txt)) {
        const POINTAPI end = DefaultLeaderEnd(m_view, box);
        return {box.Right, box.Bottom, end.x, end.y};
    }
    const int32_t midX = (box.Left + box.Right) / 2;
    const int32_t midY = (box.Top + box.Bottom) / 2;
    // Anchors from 1 at the top-left corner clockwise to 8 in the middle of the left side.
    const int32_t xs[] = {box.Left, midX, box.Right, box.Right, box.Right, midX, box.Left, box.Left};
    const int32_t ys[] = {box.Top, box.Top, box.Top, midY, box.Bottom, box.Bottom, box.Bottom, midY};
    const int anchor = int(txt.DragStartPointX);
    // Anchor 4 gives index 3, the middle of the right side; a number outside 1 to 8 falls back to
    // index 4, the bottom-right corner, where a leader without its own end also starts.
    const size_t i = anchor >= 1 && anchor <= 8 ? size_t(anchor - 1) : 4;
    return {xs[i], ys[i], vb::CLng(m_view.GetDateX(txt.DragEndPointX()) + m_shift),
            vb::CLng(m_view.GetPosY(txt.DragEndPointY()))};
}

RECT HdtNotes::pictureBox(const CPic &pic) const
{
    const int32_t left = vb::CLng(m_view.GetDateX(pic.Pleft) + m_shift);
    const int32_t top = vb::CLng(m_view.GetPosY(pic.Ptop));
    return {left, top, vb::CLng(left + pic.Pwidth * m_scale), vb::CLng(top + pic.Pheight * m_scale)};
}

void HdtNotes::drawText(const CTxt &txt, DrawObject &obj, float fx, float arrowFx, bool focus) const
{
    RECT box = textBox(txt);
    const RECT line = leader(txt, box);
    CTxtDraw::TXOut(txt, obj, box.Left, box.Top, fx, txt.ShowBorder, txt.ShowDragPoint, &box, &line, focus,
                    arrowFx);
}

void HdtNotes::drawPicture(const CPic &pic, DrawObject &obj) const
{
    // A note without a picture draws nothing.
    if (!pic.pic)
        return;
    const RECT box = pictureBox(pic);
    obj.PaintPicture(*pic.pic, box.Left, box.Top, box.Right - box.Left, box.Bottom - box.Top);
}

} // namespace varo
