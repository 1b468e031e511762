#include "views/notegeometry.h"

#include "base/vbnumbers.h"
#include "views/cpic.h"
#include "views/ctxt.h"
#include "views/timescaledview.h"

namespace varo {

namespace {

/*!
 * The box of a note whose left and top stand at window \a x, \a y: corners
 * rounded, sizes scaled from the rounded corner. Axes says how a chart maps
 * note coordinates to the window and in which precision it scales sizes.
 */
template<typename Axes>
RECT placedBox(const Axes &axes, double x, float y, float width, float height)
{
    const int32_t left = vb::CLng(axes.x(x));
    const int32_t top = vb::CLng(axes.y(y));
    return {left, top, vb::CLng(axes.extent(left, width)), vb::CLng(axes.extent(top, height))};
}

// The time-scaled charts: days and rows through the view's axes. Sizes are
// scaled in single precision, as the drawing always did: the box a click is
// tested against is the one on the screen to the pixel.
struct TimeAxes
{
    const TimeScaledView &view;
    const NotePlacement &at;

    double x(double day) const { return view.GetDateX(day) + float(at.shift); }
    double y(float row) const { return view.GetPosY(row); }
    double extent(int32_t from, float size) const { return float(from) + size * at.scale; }
};

// The single-code network: drawing pixels scrolled and zoomed, in double precision.
struct PixelAxes
{
    const PixelNotePlacement &at;

    double x(double v) const { return (v - at.offsetX) * at.scale; }
    double y(double v) const { return (v - at.offsetY) * at.scale; }
    double extent(int32_t from, float size) const { return double(at.scale) * size + from; }
};

} // namespace

bool HasLeaderEnd(const CTxt &txt)
{
    return txt.DragEndPointX() != 0 && txt.DragEndPointY() != 0;
}

POINTAPI DefaultLeaderEnd(const TimeScaledView &view, const RECT &box, float rowZoom)
{
    return {box.Right, box.Bottom + vb::CLng(float(view.RowHeight) / TimeScaledView::UnitY() * rowZoom)};
}

RECT TextNoteBox(const TimeScaledView &view, const CTxt &txt, const NotePlacement &at)
{
    return placedBox(TimeAxes {view, at}, txt.Mleft, txt.Mtop, float(txt.MWIDTH), float(txt.MHEIGHT));
}

RECT PictureNoteBox(const TimeScaledView &view, const CPic &pic, const NotePlacement &at)
{
    return placedBox(TimeAxes {view, at}, pic.Pleft, pic.Ptop, pic.Pwidth, pic.Pheight);
}

RECT TextNoteBox(const CTxt &txt, const PixelNotePlacement &at)
{
    return placedBox(PixelAxes {at}, txt.Mleft, txt.Mtop, float(txt.MWIDTH), float(txt.MHEIGHT));
}

RECT PictureNoteBox(const CPic &pic, const PixelNotePlacement &at)
{
    return placedBox(PixelAxes {at}, pic.Pleft, pic.Ptop, pic.Pwidth, pic.Pheight);
}

float NoteCoordinateX(int32_t pixels, const PixelNotePlacement &at)
{
    return float(pixels / double(at.scale) + at.offsetX);
}

float NoteCoordinateY(int32_t pixels, const PixelNotePlacement &at)
{
    return float(pixels / double(at.scale) + at.offsetY);
}

POINTAPI LeaderStart(const RECT &box, int anchor)
{
    const int32_t midX = (box.Left + box.Right) / 2;
    const int32_t midY = (box.Top + box.Bottom) / 2;
    switch (anchor) {
    case 1: return {box.Left, box.Top};
    case 2: return {midX, box.Top};
    case 3: return {box.Right, box.Top};
    case 4: return {box.Right, midY};
    case 6: return {midX, box.Bottom};
    case 7: return {box.Left, box.Bottom};
    case 8: return {box.Left, midY};
    default: return {box.Right, box.Bottom};
    }
}

RECT TextNoteLeader(const TimeScaledView &view, const CTxt &txt, const RECT &box, const NotePlacement &at)
{
    if (!HasLeaderEnd(txt)) {
        const POINTAPI end = DefaultLeaderEnd(view, box, at.leaderRowZoom);
        return {box.Right, box.Bottom, end.x, end.y};
    }
    const POINTAPI start = LeaderStart(box, int(txt.DragStartPointX));
    return {start.x, start.y, vb::CLng(view.GetDateX(txt.DragEndPointX()) + float(at.shift)),
            vb::CLng(view.GetPosY(txt.DragEndPointY()))};
}

int LeaderAnchor(const RECT &box, const POINTAPI &end)
{
    const float L = float(box.Left), T = float(box.Top), R = float(box.Right), B = float(box.Bottom);
    const float x = float(end.x), y = float(end.y);
    const float halfW = (R - L) / 2, halfH = (B - T) / 2;
    if (x <= L && y <= T)
        return 1;
    if (L < x && x <= L + halfW && y <= T)
        return 2;
    if (x >= R && y <= T)
        return 3;
    if (x >= R && T <= y && y <= B - halfH)
        return 4;
    if (x >= R && y >= B)
        return 5;
    if (L <= x && x <= R && y >= B)
        return 6;
    if (x <= L && y >= B)
        return 7;
    if (x <= L && T <= y && y <= B)
        return 8;
    return 0;
}

} // namespace varo
