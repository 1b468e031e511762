#include "netdraw/drawlineset.h"

#include "base/vbnumbers.h"
#include "device/moxmeta.h"
#include "model/clline.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace varo {

namespace {

constexpr uint8_t Dotted = 2;
constexpr uint8_t NodeBox = 9;

//! The lines of \a set ordered by \a key, lines with equal keys in collection order.
template<typename Key>
std::vector<const CSLine *> ordered(const CLline &set, Key key)
{
    std::vector<const CSLine *> lines;
    lines.reserve(size_t(set.Count()));
    for (const CSLinePtr &line : set)
        lines.push_back(line.get());
    std::stable_sort(lines.begin(), lines.end(), [&](const CSLine *a, const CSLine *b) { return key(*a) < key(*b); });
    return lines;
}

int32_t nearest(double v)
{
    return vb::CLng(v);
}

class VerticalPainter
{
public:
    VerticalPainter(MoxMeta &meta, const CSLine &v, int32_t c, int32_t r)
        : m_meta(meta), m_v(v), m_c(c), m_r(r), m_x(v.X1), m_dotted(v.S == Dotted)
    {
    }

    void draw(std::vector<const CSLine *> &active)
    {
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
        std::erase_if(active, [x = m_x](const CSLine *h) { return h->X2 < x; });
        if (m_dotted)
            m_meta.LineDash(m_lastX, m_lastY, m_x, m_v.Y2, m_v.W);
        else
            m_meta.LineToXy(m_x, m_v.Y2);
    }

private:
    bool crosses(const CSLine &h) const
    {
        return h.X1 <= m_x && m_x <= h.X2 && m_v.Y1 < h.Y1 && h.Y1 < m_v.Y2 && m_last < h.Y1;
    }

    void detour(const CSLine &h)
    {
        if (!(h.Y2 < m_v.Y2) || !crosses(h))
            return;
        const int32_t r = m_r;
        const int32_t x = m_x;
        double d;
        if (std::abs(x - h.X2) < std::abs(x - h.X1)) {
            lineTo(x, nearest((std::abs(x - h.X1) - m_c) / 2.0 + h.Y1 - r));
            arc(h.X1 - r, h.Y1 - r, h.X2 + r, h.Y2 + r, x, h.Y2 + r, x, h.Y1 - r);
            d = x - h.X1;
        } else {
            lineTo(x, nearest((std::abs(x - h.X2) - m_c) / 2.0 + h.Y1 - r));
            arc(h.X1 - r, h.Y1 - r, h.X2 + r, h.Y2 + r, x, h.Y1 - r, x, h.Y2 + r);
            d = x - h.X2;
        }
        moveTo(x, nearest(h.Y2 + r - (std::abs(d) - m_c) / 2.0));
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

void DrawLineSet(MoxMeta &meta, const CLline &horizontal, const CLline &vertical, int32_t nodeRadius,
                 int32_t hopRadius)
{
    if (horizontal.Count() == 0 || vertical.Count() == 0) {
        for (const CSLinePtr &v : vertical) {
            meta.SetPen(v->c, v->S, 0);
            meta.LineT(v->X1, v->Y1, v->X1, v->Y2);
        }
        return;
    }
    const std::vector<const CSLine *> verticals = ordered(vertical, [](const CSLine &l) { return l.X1; });
    std::vector<const CSLine *> active = ordered(horizontal, [](const CSLine &l) { return l.Y1; });
    for (const CSLine *v : verticals)
        VerticalPainter(meta, *v, nodeRadius, hopRadius).draw(active);
}

} // namespace varo
