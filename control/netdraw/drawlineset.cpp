/*
 * Draws vertical lines that hop over the horizontal lines they cross and bend around node boxes in
 * their way. Horizontals are sorted from top to bottom and verticals from left to right; each
 * vertical walks the shared list of horizontals downward, then drops those that end to its left.
 * With a clip, lines outside a widened band are left out and verticals are cut to it. A painter
 * serves one vertical and tracks how far down it has come.
 */
#include "netdraw/drawlineset.h"

#include "base/vbnumbers.h"
#include "device/moxmeta.h"
#include "model/csline.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <set>
#include <tuple>
#include <vector>

namespace varo {

namespace {

constexpr uint8_t Dotted = 2;
constexpr uint8_t NodeBox = 9;

//! The lines of \a set ordered by \a key, lines with equal keys in collection order.
template<typename Key>
std::vector<const CSLine *> ordered(const std::vector<CSLine> &set, Key key)
{
    std::vector<const CSLine *> lines;
    lines.reserve(set.size());
    for (const CSLine &line : set)
        lines.push_back(&line);
    std::stable_sort(lines.begin(), lines.end(), [&](const CSLine *a, const CSLine *b) { return key(*a) < key(*b); });
    return lines;
}

int32_t nearest(double v)
{
    return vb::CLng(v);
}

//! The part of the drawing that reaches a clip, widened by what a hop or a detour around a node spans.
struct Band
{
    int32_t left = std::numeric_limits<int32_t>::min();
    int32_t top = std::numeric_limits<int32_t>::min();
    int32_t right = std::numeric_limits<int32_t>::max();
    int32_t bottom = std::numeric_limits<int32_t>::max();

    Band() = default;
    Band(const RECT &clip, int32_t c, int32_t r)
    {
        // With radii 9 and 3 the room is 28, so a clip from y 100 gives a band from y 72, and the
        // cut ends of lines stay out of sight.
        const int32_t room = 2 * (c + r) + 4;
        left = clip.Left - room;
        top = clip.Top - room;
        right = clip.Right + room;
        bottom = clip.Bottom + room;
    }
};

// Paints one vertical from Y1 down to Y2, as solid or dashed pieces between arcs. It keeps a
// reference to the line, which must live until draw() returns.
class VerticalPainter
{
public:
    VerticalPainter(MoxMeta &meta, const CSLine &v, int32_t c, int32_t r)
        : m_meta(meta), m_v(v), m_c(c), m_r(r), m_x(v.X1), m_dotted(v.S == Dotted)
    {
    }

    void draw(std::vector<const CSLine *> &active)
    {
        // Dashed pieces get their width with each call, so the pen itself is set with width 0.
        if (m_dotted)
            m_meta.SetPen(m_v.c, Dotted, 0);
        else
            m_meta.SetPen(m_v.c, 0, m_v.W);
        moveTo(m_x, m_v.Y1);
        for (const CSLine *h : active) {
            if (h->S == NodeBox)
                detour(*h);
            else
                hop(*h);
        }
        // Later verticals lie at this x or further right, so a horizontal ending before it cannot
        // be met again. One that starts further right stays in the list.
        std::erase_if(active, [x = m_x](const CSLine *h) { return h->X2 < x; });
        if (m_dotted)
            m_meta.LineDash(m_lastX, m_lastY, m_x, m_v.Y2, m_v.W);
        else
            m_meta.LineToXy(m_x, m_v.Y2);
    }

private:
    bool crosses(const CSLine &h) const
    {
        // The ends of the horizontal count as crossed but those of the vertical do not, so a line
        // that starts or stops on a horizontal gets no hop. The last test skips what an earlier
        // hop or detour has already passed.
        return h.X1 <= m_x && m_x <= h.X2 && m_v.Y1 < h.Y1 && h.Y1 < m_v.Y2 && m_last < h.Y1;
    }

    void detour(const CSLine &h)
    {
        // A box that reaches to the vertical's end or beyond is not bent around.
        if (!(h.Y2 < m_v.Y2) || !crosses(h))
            return;
        const int32_t r = m_r;
        const int32_t x = m_x;
        double d;
        // The arc goes round the side whose edge is nearer; from the exact middle the other branch
        // is taken. Both use the box widened by r and differ in the order of the arc's end points.
        if (std::abs(x - h.X2) < std::abs(x - h.X1)) {
            // The further x is from the middle, the lower the widened outline begins, so the line
            // runs on to meet it. With c 10, r 3 and a box from 100 to 120 across and 50 to 70
            // down, x 116 stops at 50 + 3 - 3 = 50, while x 110 stops at 47.
            lineTo(x, nearest((std::abs(x - h.X1) - m_c) / 2.0 + h.Y1 - r));
            arc(h.X1 - r, h.Y1 - r, h.X2 + r, h.Y2 + r, x, h.Y2 + r, x, h.Y1 - r);
            d = x - h.X1;
        } else {
            lineTo(x, nearest((std::abs(x - h.X2) - m_c) / 2.0 + h.Y1 - r));
            arc(h.X1 - r, h.Y1 - r, h.X2 + r, h.Y2 + r, x, h.Y1 - r, x, h.Y2 + r);
            d = x - h.X2;
        }
        // The same shift upward gives the point to go on from: 70 + 3 - 3 = 70 for x 116.
        moveTo(x, nearest(h.Y2 + r - (std::abs(d) - m_c) / 2.0));
        // Horizontals that start within the box's height now get no hop of their own.
        m_last = h.Y2;
    }

    void hop(const CSLine &h)
    {
        if (!crosses(h))
            return;
        const int32_t r = m_r;
        lineTo(m_x, h.Y1 - r);
        arc(m_x - r, h.Y1 - r, m_x + r, h.Y1 + r, m_x, h.Y1 + r, m_x, h.Y1 - r);
        moveTo(m_x, h.Y1 + r);
        m_last = h.Y1;
    }

    void moveTo(int32_t x, int32_t y)
    {
        // The position is also kept here because the last dashed piece needs its start point
        // given. Each lineTo() is followed by an arc and a moveTo(), so this stays the start of
        // the next piece.
        m_meta.MoveToXy(x, y);
        m_lastX = x;
        m_lastY = y;
    }

    void lineTo(int32_t x, int32_t y)
    {
        if (m_dotted)
            m_meta.LineToDash(x, y, m_v.W);
        else
            m_meta.LineToXy(x, y);
    }

    void arc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4)
    {
        if (m_dotted)
            m_meta.ArcDash(1, x1, y1, x2, y2, x3, y3, x4, y4, m_v.W);
        else
            m_meta.ArcT(1, x1, y1, x2, y2, x3, y3, x4, y4);
    }

    MoxMeta &m_meta;
    const CSLine &m_v;
    int32_t m_c;
    int32_t m_r;
    int32_t m_x;
    bool m_dotted;
    int32_t m_last = -1;
    int32_t m_lastX = 0;
    int32_t m_lastY = 0;
};

} // namespace

void DrawLineSet(MoxMeta &meta, const std::vector<CSLine> &horizontal, const std::vector<CSLine> &vertical,
                 int32_t nodeRadius, int32_t hopRadius, std::optional<RECT> clip)
{
    // Without horizontals there is nothing to hop over, so the verticals are drawn plain and
    // uncut; without verticals nothing is drawn.
    if (horizontal.empty() || vertical.empty()) {
        for (const CSLine &v : vertical) {
            meta.SetPen(v.c, v.S, 0);
            meta.LineT(v.X1, v.Y1, v.X1, v.Y2);
        }
        return;
    }
    const Band band = clip ? Band(*clip, nodeRadius, hopRadius) : Band();
    // The order by Y1 is what lets a painter go down the list once and compare only with the last
    // y passed.
    std::vector<const CSLine *> active = ordered(horizontal, [](const CSLine &l) { return l.Y1; });
    std::erase_if(active, [&](const CSLine *h) {
        return h->Y2 < band.top || h->Y1 > band.bottom || h->X2 < band.left || h->X1 > band.right;
    });
    std::set<std::tuple<int32_t, int32_t, int32_t, int32_t, uint8_t, int16_t>> drawn;
    for (const CSLine *v : ordered(vertical, [](const CSLine &l) { return l.X1; })) {
        CSLine cut = *v;
        cut.Y1 = std::max(v->Y1, band.top);
        cut.Y2 = std::min(v->Y2, band.bottom);
        // Verticals must run downward, as one with Y1 below Y2 is dropped here. Duplicates are
        // compared after the cut, so lines that differ only outside the band are drawn once.
        if (cut.Y1 > cut.Y2 || cut.X1 < band.left || cut.X1 > band.right
            || !drawn.insert({cut.X1, cut.Y1, cut.Y2, cut.c, cut.S, cut.W}).second)
            continue;
        VerticalPainter(meta, cut, nodeRadius, hopRadius).draw(active);
    }
}

} // namespace varo
