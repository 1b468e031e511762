/*
 * Draws the relation lines that run from predecessors to a work's bar. DrawHdtTaskLinks splits the
 * work's join text into entries, finds each predecessor's bar and picks the ends to connect.
 * DrawHdtLinkLine then chooses a route by relation type, and the route functions lay right-angled
 * segments and an arrow through LinkRoute. LinkRoute also records the segments with both work ids
 * when the geometry carries a registry.
 */
#include "hdtlinks.h"

#include "hdtscene.h"

#include "base/vbnumbers.h"
#include "device/moxmeta.h"
#include "device/surface.h"
#include "model/relationentry.h"
#include "views/selectiongrips.h"
#include "views/chdt.h"

namespace varo {

namespace {

enum ArrowWay : int16_t { Right = 0, Up = 90, Left = 180, Down = 270 };

// Keeps a reference to the geometry, so it must not outlive the call that made it.
class LinkRoute
{
public:
    LinkRoute(MoxMeta &meta, const HdtLinkGeometry &g, int32_t successor, int32_t predecessor)
        : m_meta(meta), m_g(g), m_successor(successor), m_predecessor(predecessor)
    {
    }

    void segment(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
    {
        m_meta.LineT(x1, y1, x2, y2);
        if (m_g.registry)
            m_g.registry->AddDJXStructNew(x1, y1, x2, y2, m_successor, m_predecessor);
    }

    void arrow(int32_t x, int32_t y, int16_t way, uint32_t color)
    {
        m_meta.DrawTr(m_meta.mdc, x, y, way, color, m_g.p);
    }

private:
    MoxMeta &m_meta;
    const HdtLinkGeometry &m_g;
    int32_t m_successor;
    int32_t m_predecessor;
};

//! The type letters of an entry, searched in the order the lines are told apart.
QStringView typeOf(QStringView entry)
{
    for (QStringView t : {u"SS", u"FF", u"SF"})
        if (entry.contains(t))
            return t;
    // An entry without letters, such as "12", is thereby a finish-to-start relation.
    return u"FS";
}

// Equal heights count as down.
int16_t verticalWay(int32_t y1, int32_t y2)
{
    return y2 < y1 ? Up : Down;
}

void routeStartStart(LinkRoute &r, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t e, uint32_t c)
{
    // The vertical part runs e to the left of whichever start is further left. From 100 to 80 with
    // e at 15, d is 35 and the line turns at 65.
    const int32_t d = x2 >= x1 ? e : x1 - x2 + e;
    r.segment(x1, y1, x1 - d, y1);
    r.segment(x1 - d, y1, x1 - d, y2);
    r.segment(x1 - d, y2, x2, y2);
    r.arrow(x2, y2, Right, c);
}

void routeFinishFinish(LinkRoute &r, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t e, uint32_t c)
{
    // Mirror image of the start-to-start case: from 100 to 130 with e at 15, d is 45 and the line
    // turns at 145, e beyond the later finish.
    const int32_t d = x2 <= x1 ? e : x2 - x1 + e;
    r.segment(x1, y1, x1 + d, y1);
    r.segment(x1 + d, y1, x1 + d, y2);
    r.segment(x1 + d, y2, x2, y2);
    r.arrow(x2, y2, Left, c);
}

void routeStartFinish(LinkRoute &r, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t e, int32_t u,
                      uint32_t c)
{
    static constexpr int32_t shortestTipped = 9;
    if (x2 == x1) {
        r.segment(x1, y1, x2, y2);
        r.arrow(x2, y2, verticalWay(y1, y2), c);
    } else if (x2 < x1) {
        r.segment(x1, y1, x1, y2);
        r.segment(x1, y2, x2, y2);
        // The arrow is left out when the last stretch is under 9 pixels.
        if (x1 - x2 >= shortestTipped)
            r.arrow(x2, y2, Left, c);
    } else {
        // The target lies to the right, yet its finish must be entered from the right, so the line
        // passes between the rows and comes back from e beyond it.
        r.segment(x1, y1, x1, y1 + u);
        r.segment(x1, y1 + u, x2 + e, y1 + u);
        r.segment(x2 + e, y1 + u, x2 + e, y2);
        r.segment(x2 + e, y2, x2, y2);
        r.arrow(x2, y2, Left, c);
    }
}

void routeFinishStart(LinkRoute &r, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t u, uint32_t c)
{
    if (x2 == x1) {
        r.segment(x1, y1, x2, y2);
    } else if (x2 > x1) {
        r.segment(x1, y1, x2, y1);
        r.segment(x2, y1, x2, y2);
    } else {
        // The successor starts before the predecessor ends, so the line first leaves the row by u,
        // runs back there and then goes on to the bar.
        r.segment(x1, y1, x1, y1 + u);
        r.segment(x1, y1 + u, x2, y1 + u);
        r.segment(x2, y1 + u, x2, y2);
    }
    r.arrow(x2, y2, verticalWay(y1, y2), c);
}

//! The predecessor of \a entry in the shared work list; null when there is none.
CTaskPtr predecessorOf(const CTasks &works, QStringView entry)
{
    return works.itemByNumber(RelationEntry::leadingNumber(entry));
}

} // namespace

// The rectangle is a direction and not an area: left and top belong to the predecessor, right and
// bottom to the successor, so right may be less than left. Its top is the bar's top, lowered here
// to the bar's middle.
void DrawHdtLinkLine(MoxMeta &meta, RECT line, QStringView entry, uint32_t color, int32_t successorId,
                     int32_t predecessorId, const HdtLinkGeometry &geometry)
{
    const int32_t x1 = line.Left, x2 = line.Right, y2 = line.Bottom;
    const int32_t y1 = vb::CLng(line.Top + geometry.barHeight / 2.0);
    const int32_t e = vb::CLng(15.0 * geometry.p);
    // The detour goes towards the successor, up or down.
    const int32_t u = y2 < y1 ? -geometry.halfRow : geometry.halfRow;
    LinkRoute route(meta, geometry, successorId, predecessorId);
    const QStringView type = typeOf(entry);
    if (type == u"SS")
        routeStartStart(route, x1, y1, x2, y2, e, color);
    else if (type == u"FF")
        routeFinishFinish(route, x1, y1, x2, y2, e, color);
    else if (type == u"SF")
        routeStartFinish(route, x1, y1, x2, y2, e, u, color);
    else
        routeFinishStart(route, x1, y1, x2, y2, u, color);
}

void DrawHdtTaskLinks(const HdtScene &scene, CHDT &view, MoxMeta &meta, const CTask &work, const RECT &bar,
                      const RECT &clip, int32_t chartLeft)
{
    if (!meta.mdc || !view.HdFree.contains(u"LOG") || work.join.isEmpty() || !view.mTasks)
        return;
    const PrintSet &ps = scene.print;
    const float p = ps.PFDSX();
    HdtLinkGeometry g;
    g.p = p;
    g.barHeight = vb::CLng(view.HdtBarHeightCM() * 567 / ps.UnitWidthY());
    g.halfRow = vb::CLng(ps.RowHeight() / TimeScaledView::UnitY() / 2 * p);
    // Segments are registered in the view only when drawing on the window; other devices leave the
    // list alone.
    g.registry = ps.Device == 窗体 ? &view.mDJXRectCol : nullptr;
    const gfx::Pen kept = meta.mdc->pen();
    QStringView rest(work.join);
    for (qsizetype end = rest.indexOf(u';'); end >= 0; end = rest.indexOf(u';')) {
        const QStringView entry = rest.first(end);
        rest = rest.sliced(end + 1);
        const CTaskPtr pred = predecessorOf(*view.mTasks, entry);
        // An unknown predecessor ends the whole list, so the entries after it get no line.
        if (!pred)
            break;
        // A link takes the critical colour only when both its works have an FT of zero. With
        // SetRelC off, all links are black.
        const bool critical = work.FT == 0 && pred->FT == 0;
        const uint32_t color = !ps.SetRelC ? 0 : uint32_t(critical ? ps.WGJC : ps.WYBC);
        if (pred->HdtRow <= 0)
            continue;
        RECT from = view.GetTaskRect(*pred);
        from.Left += chartLeft;
        from.Right += chartLeft;
        // The type letters follow the digits of the number: in "12FS" n is 2, so the letter at 2
        // is the predecessor's end and the one at 3 the successor's. Missing letters mean finish
        // to start.
        const qsizetype n = QString::number(pred->Id).size();
        const bool fromStart = entry.size() > n && entry[n] == u'S';
        const bool toFinish = entry.size() > n + 1 && entry[n + 1] == u'F';
        RECT line{fromStart ? from.Left : from.Right, from.Top, toFinish ? bar.Right : bar.Left, bar.Top + 4};
        // The test needs ordered corners, but the route needs the direction, so a copy is ordered.
        RECT span = line;
        OrderRectCorners(span);
        if (!RectInRect(span, clip, false))
            continue;
        meta.mdc->setPen(gfx::Pen{gfx::PS_SOLID, 1, color});
        DrawHdtLinkLine(meta, line, entry, color, work.Id, pred->Id, g);
    }
    // Each link set its own pen, so the caller's pen is put back for the bar that follows.
    meta.mdc->setPen(kept);
}

} // namespace varo
