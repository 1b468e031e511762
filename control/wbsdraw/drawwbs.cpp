#include "wbsdraw/drawwbs.h"

#include "base/vbnumbers.h"
#include "device/drawobject.h"
#include "device/moxmeta.h"
#include "device/printset.h"
#include "device/surface.h"
#include "model/ctask.h"
#include "model/ctasks.h"
#include "views/selectiongrips.h"
#include "wbsdraw/wbslayout.h"

#include <QPoint>
#include <algorithm>
#include <climits>
#include <vector>

namespace varo {

namespace {

//! Height of a connector's stub above a child, pixels at zoom 1.
constexpr double StubHeight = 15;
//! The smallest name font, points: a font of no pixel would draw in the device's default size.
constexpr double MinFontSize = 1;

//! A box at zoom 1 on the target.
RECT scaled(const RECT &box, const PrintSet &page)
{
    const double z = page.PFDSX();
    const double x = page.OffsetX();
    const double y = page.OffsetY();
    return RECT{vb::CLng(z * (box.Left - x)), vb::CLng(z * (box.Top - y)), vb::CLng(z * (box.Right - x)),
                vb::CLng(z * (box.Bottom - y))};
}

int32_t centreX(const RECT &r)
{
    return vb::CLng((double(r.Left) + r.Right) / 2);
}

//! A parent box joined to the boxes of its children, target pixels.
struct Connector
{
    RECT parent;
    //! Centre and top of each child's box, in child order.
    std::vector<QPoint> children;
};

class WbsPainter
{
public:
    WbsPainter(MoxMeta &meta, const WbsScene &scene)
        : m_meta(meta), m_scene(scene), m_surface(*scene.target.hdc()),
          m_visible{0, 0, scene.area.width(), scene.area.height()},
          m_stub(StubHeight * double(scene.page.PFDSX()))
    {
    }

    void draw()
    {
        setWorkFont();
        m_halfLine = vb::CLng(m_scene.target.TextHeight(QStringLiteral("于")) / 2.0);
        m_surface.setTextColor(m_scene.target.ForeColor);
        m_surface.setBkMode(gfx::TRANSPARENT);
        const WbsPlacement &placement = LastWbsPlacement();
        if (placement.holdsFor(m_scene.works)) {
            // The layout's own list: only the works whose boxes or connectors reach the area are visited.
            for (const WbsPlacement::Work &placed : placement.placed)
                if (reaches(placed.reach))
                    drawWork(*placed.work);
            drawProject(&placement.topLevel);
            return;
        }
        for (const CTaskPtr &work : m_scene.works)
            if (WbsShown(*work))
                drawWork(*work);
        drawProject(nullptr);
    }

private:
    void setWorkFont()
    {
        const FontType font = m_scene.page.WorkFont();
        gfx::FontSpec face = m_scene.target.Font();
        if (!font.FontName.isEmpty())
            face.name = font.FontName;
        face.size = std::max(double(font.FontSize) * m_scene.fontScale, MinFontSize);
        m_scene.target.setFont(face);
    }

    void drawWork(const CTask &work)
    {
        RECT r = DrawWbsBox(work, m_scene.page);
        drawConnectors(work, r);
        if (!RectInRect(r, m_visible, false))
            return;
        outline(r);
        r.Top += m_halfLine;
        m_meta.DrawTxtEx(&m_surface, work.Name, r, 垂直写水平居中);
    }

    void drawConnectors(const CTask &work, const RECT &r)
    {
        const CTasks *children = work.childTasks.get();
        if (!children || children->Count() == 0)
            return;
        m_connector.parent = r;
        m_connector.children.clear();
        if (children->Count() == 1) {
            // A child without a column has no box to reach.
            const CTaskPtr only = children->Item(1);
            if (!only || !WbsShown(*only))
                return;
            const RECT k = DrawWbsBox(*only, m_scene.page);
            const int32_t x = centreX(k);
            line(x, r.Bottom, x, k.Top);
            return;
        }
        for (const CTaskPtr &child : *children)
            if (WbsShown(*child))
                addChild(DrawWbsBox(*child, m_scene.page));
        drawFork();
    }

    void addChild(const RECT &box) { m_connector.children.emplace_back(centreX(box), box.Top); }

    //! Stubs above the children, the bar across them at the last child's stub, the line down from the parent.
    void drawFork()
    {
        const std::vector<QPoint> &children = m_connector.children;
        if (children.empty())
            return;
        const int32_t y = vb::CLng(children.back().y() - m_stub);
        int32_t left = INT32_MAX, right = INT32_MIN, lowest = y;
        for (const QPoint &child : children) {
            left = std::min(left, child.x());
            right = std::max(right, child.x());
            lowest = std::max(lowest, child.y());
        }
        const RECT &p = m_connector.parent;
        const int32_t x = centreX(p);
        const RECT reach{std::min(left, x), std::min(p.Bottom, y), std::max(right, x), std::max(lowest, p.Bottom)};
        if (!RectInRect(reach, m_visible, false))
            return;
        for (const QPoint &child : children)
            line(child.x(), child.y(), child.x(), vb::CLng(child.y() - m_stub));
        line(left, y, right, y);
        line(x, p.Bottom, x, y);
    }

    //! The project box and its connectors to the top-level works, whose boxes \a topLevel holds when known.
    void drawProject(const std::vector<RECT> *topLevel)
    {
        const RECT p = scaled(WbsProjectBox(), m_scene.page);
        outline(p);
        m_meta.DrawTxtEx(&m_surface, m_scene.projectName, p, 水平垂直居中);
        m_connector.parent = p;
        m_connector.children.clear();
        if (topLevel) {
            for (const RECT &box : *topLevel)
                addChild(scaled(box, m_scene.page));
        } else {
            for (const CTaskPtr &work : m_scene.works)
                if (WbsShown(*work) && work->BLevel == 1)
                    addChild(DrawWbsBox(*work, m_scene.page));
        }
        drawFork();
    }

    //! True when \a reach, zoom-1 pixels, meets the area once scaled, a pixel of rounding around it.
    bool reaches(const RECT &reach) const
    {
        const RECT r = scaled(reach, m_scene.page);
        return RectInRect(RECT{r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 2}, m_visible, false);
    }

    //! The frame of \a r, its right and bottom edges included, in the target's fore colour.
    void outline(const RECT &r)
    {
        const gfx::Pen pen = m_surface.pen();
        const gfx::Brush brush = m_surface.brush();
        m_surface.setPen(gfx::Pen{gfx::PS_SOLID, std::max(1, m_scene.target.DrawWidth), m_scene.target.ForeColor});
        m_surface.setBrush(gfx::Brush{gfx::BS_NULL, 0, 0});
        m_surface.rectangle(r.Left, r.Top, r.Right + 1, r.Bottom + 1);
        m_surface.setPen(pen);
        m_surface.setBrush(brush);
    }

    void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
    {
        const RECT reach{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
        if (RectInRect(reach, m_visible, false))
            m_scene.target.Line(x1, y1, x2, y2, gfx::colors::Red);
    }

    MoxMeta &m_meta;
    const WbsScene &m_scene;
    gfx::Surface &m_surface;
    const RECT m_visible;
    const double m_stub;
    int32_t m_halfLine = 0;
    Connector m_connector;
};

} // namespace

RECT DrawWbsBox(const CTask &work, const PrintSet &page)
{
    return scaled(RECT{work.Left, work.Top, work.Right, work.Bottom}, page);
}

void DrawWbsDiagram(MoxMeta &meta, const WbsScene &scene)
{
    if (!scene.target.hdc())
        return;
    WbsPainter(meta, scene).draw();
}

} // namespace varo
