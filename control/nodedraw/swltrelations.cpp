#include "base/vberror.h"
#include "base/vbnumbers.h"
#include "device/drawobject.h"
#include "device/moxmeta.h"
#include "device/printset.h"
#include "device/surface.h"
#include "model/ctask.h"
#include "model/ctasks.h"
#include "model/relationentry.h"
#include "nodedraw/drawswlt.h"
#include "nodedraw/swltgeometry.h"
#include "nodedraw/swltsurfacekeeper.h"
#include "nodedraw/swltworks.h"
#include "views/cswlt.h"
#include "views/swltlinkindex.h"

#include <QLine>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace varo {

namespace {

// The line's angle and the labels' turn use this value of pi, so that the
// labels sit where the boxes' users are used to finding them.
constexpr float pi = 3.14159f;
constexpr int arrowLength = 9;
constexpr int arrowHalfWidth = 3;
// No label is longer than this many characters ("FTS=" and a single's text,
// "LAG=" and a 32-bit interval).
constexpr int longestLabel = 17;

// A line's ends beyond this many pixels off the target are brought in along
// the line to this distance, where neither the line nor its head can show.
constexpr double farOff = 1 << 20;

//! A line's ends in whole target pixels, unbounded.
struct Line
{
    double xs, ys, xe, ye;
};

//! One entry of join1 read whole; none when its id or lag is beyond what a work holds.
std::optional<RelationEntry> readEntry(QStringView text)
{
    try {
        RelationEntry entry = RelationEntry::parse(text);
        if (entry.type == RelationEntry::Unknown)
            entry = RelationEntry::parse(text.toString().toUpper());
        return entry;
    } catch (const VbError &) {
        return std::nullopt;
    }
}

//! The type label: the type as written, its letters joined by "T", and the lag.
QString typeLabel(QStringView text, const RelationEntry &entry)
{
    const qsizetype k = RelationEntry::idText(entry.id).size();
    const QStringView type = text.size() > k ? text.mid(k, 2) : QStringView(u"FS");
    return type.first(1).toString() + u'T' + type.last(1).toString() + u'=' + vb::singleText(entry.lag);
}

double middleOfSide(double y, int32_t h)
{
    return y + h / 2;
}

/*!
 * The anchors of the line from a predecessor's box at \a p to a successor's
 * at \a s: sides or corners facing each other, by how the boxes lie.
 */
Line anchors(QPointF p, QPointF s, int32_t w, int32_t h)
{
    const double px = p.x(), py = p.y(), sx = s.x(), sy = s.y();
    const double dx = px - sx, dy = py - sy;
    const double pMidX = vb::Round(px + w / 2.0), sMidX = vb::Round(sx + w / 2.0);
    const double pMidY = middleOfSide(py, h), sMidY = middleOfSide(sy, h);
    if (dx > w) {
        if (dy > h)
            return {px, py, sx + w, sy + h};
        if (dy < -h)
            return {px, py + h, sx + w, sy};
        return {px, pMidY, sx + w, sMidY};
    }
    if (dx < -w) {
        if (dy > h)
            return {px + w, py, sx, sy + h};
        if (dy < -h)
            return {px + w, py + h, sx, sy};
        return {px + w, pMidY, sx, sMidY};
    }
    if (dy > h)
        return {pMidX, py, sMidX, sy + h};
    if (dy < -h)
        return {pMidX, py + h, sMidX, sy};
    return {px + w, pMidY, sx, sMidY};
}

//! The working days the network times leave between the two works beyond the lag.
float interval(const RelationEntry &e, const CTask &p, const CTask &s)
{
    switch (e.type) {
    case RelationEntry::FinishStart: return s.TES - p.TEF - e.lag;
    case RelationEntry::StartStart: return s.TES - p.TES - e.lag;
    case RelationEntry::FinishFinish: return s.TEF - p.TEF - e.lag;
    case RelationEntry::StartFinish: return s.TEF - p.TES - e.lag;
    case RelationEntry::Unknown: break;
    }
    return 0;
}

float lineAngle(const Line &l)
{
    if (l.ys == l.ye)
        return l.xe > l.xs ? 0 : pi;
    if (l.xs == l.xe)
        return l.ye > l.ys ? -pi / 2 : pi / 2;
    return float(-std::atan((l.ye - l.ys) / (l.xe - l.xs)));
}

class RelationPainter
{
public:
    RelationPainter(MoxMeta &meta, const SwltScene &scene, uint8_t mode)
        : m_meta(meta), m_scene(scene), m_target(scene.target), m_geometry(scene),
          m_full(mode != SwltOutline)
    {
    }

    void draw()
    {
        setFont();
        m_target.FillStyle = 1;
        m_target.ForeColor = 0;
        m_h = m_target.TextHeight(QStringLiteral("与"));
        const int arrowReach = vb::CLng(double(arrowLength) * m_geometry.scale()) + 1;
        const int widest = std::max(m_target.TextWidth(QStringLiteral("与")), m_target.TextWidth(QStringLiteral("W")));
        m_reach = m_full ? arrowReach + m_h + longestLabel * widest : arrowReach;
        m_reachable = m_geometry.reachable(m_scene.targetSize, m_reach);
        if (m_meta.mdc) {
            m_meta.mdc->setBkMode(gfx::TRANSPARENT);
            m_meta.mdc->setTextAlign(gfx::TA_LEFT | gfx::TA_TOP);
        }
        drawLinks();
    }

private:
    void setFont()
    {
        const PrintSet &page = m_scene.page;
        const FontType work = page.WorkFont();
        const double f = page.Device == 打印 ? page.drawPFDSX() : m_geometry.scale();
        gfx::FontSpec font = m_target.Font();
        font.name = work.FontName;
        font.size = double(work.FontSize) * f;
        m_target.setFont(font);
    }

    //! Where a work stands, zoom 1, and whether it has a box and lines.
    struct Placed
    {
        const CTask *work;
        QPoint at;
        bool drawable;
    };

    // The relations are read from the lists once and kept in the view model
    // while the lists stay as they are; where the works stand is read at each
    // drawing. Most lines of a large plan miss the target: an entry is read
    // whole only for a line that may show.
    void drawLinks()
    {
        SwltLinkIndex own;
        SwltLinkIndex &index = m_scene.page.mSWLT ? m_scene.page.mSWLT->mLinks : own;
        const std::vector<SwltLinkIndex::Link> &links = index.links(m_scene.works);
        std::vector<Placed> placed;
        placed.reserve(size_t(m_scene.works.Count()));
        forEachSwltWork(m_scene.works, [&placed](const CTask &w) {
            placed.push_back(Placed {&w, QPoint(w.Cx2, w.Cy2), SwltGeometry::drawable(w)});
        });
        for (const SwltLinkIndex::Link &link : links) {
            const Placed &p = placed[size_t(link.from)];
            const Placed &s = placed[size_t(link.to)];
            // A successor not placed yet has no box to point at.
            if (!p.drawable || s.at.x() < 0 || s.at.y() < 0 || !mayShow(p.at, s.at))
                continue;
            const QStringView list(p.work->join1);
            if (link.at + link.length > list.size())
                continue;
            const QStringView text = list.sliced(link.at, link.length);
            if (const std::optional<RelationEntry> entry = readEntry(text))
                drawRelation(*p.work, *s.work, text, *entry,
                             anchors(m_geometry.wideCorner(p.at), m_geometry.wideCorner(s.at), m_geometry.w(),
                                     m_geometry.h()));
        }
    }

    //! Whether a line between boxes at \a a and \a b (zoom 1) may reach the target: its ends lie on the boxes.
    bool mayShow(QPoint a, QPoint b) const
    {
        return std::max(a.x(), b.x()) >= m_reachable.left() && std::min(a.x(), b.x()) <= m_reachable.right() &&
               std::max(a.y(), b.y()) >= m_reachable.top() && std::min(a.y(), b.y()) <= m_reachable.bottom();
    }

    bool missesTarget(const Line &l) const
    {
        const QSize area = m_scene.targetSize;
        return std::max(l.xs, l.xe) + m_reach < 0 || std::max(l.ys, l.ye) + m_reach < 0 ||
               std::min(l.xs, l.xe) - m_reach > area.width() || std::min(l.ys, l.ye) - m_reach > area.height();
    }

    void drawRelation(const CTask &p, const CTask &s, QStringView text, const RelationEntry &entry, const Line &l)
    {
        if (missesTarget(l))
            return;
        const PrintSet &page = m_scene.page;
        const gfx::Color color = p.FT == 0 && s.FT == 0 ? gfx::Color(page.WGJC) : gfx::Color(page.WYBC);
        m_meta.SetTextColorM(color);
        const std::optional<QLine> drawn = drawnPart(l);
        if (!drawn)
            return;
        gfx::Surface *const surface = m_meta.mdc;
        m_meta.DrawAnyWayTr(surface, drawn->x1(), drawn->y1(), drawn->x2(), drawn->y2(), color, arrowLength,
                            arrowHalfWidth, m_geometry.scale());
        if (!m_full)
            return;
        // Adding 0 turns a rounded -0 into 0, which the label shows without a sign.
        const double gap = vb::Round(double(interval(entry, p, s))) + 0.0;
        if (entry.idOnly && gap == 0)
            return;
        drawLabels(l, typeLabel(text, entry), QStringLiteral("LAG=") + QString::number(gap, 'f', 0));
    }

    //! The line in 32 bits: as it is, or with its far ends brought in; none when nothing of it comes near.
    std::optional<QLine> drawnPart(const Line &l) const
    {
        const QSize area = m_scene.targetSize;
        const double left = -farOff, top = -farOff, right = area.width() + farOff, bottom = area.height() + farOff;
        const auto near = [&](double x, double y) { return x >= left && x <= right && y >= top && y <= bottom; };
        if (near(l.xs, l.ys) && near(l.xe, l.ye))
            return QLine(int(l.xs), int(l.ys), int(l.xe), int(l.ye));
        // The part of the line inside the box around the target (Liang-Barsky).
        const double dx = l.xe - l.xs, dy = l.ye - l.ys;
        double from = 0, to = 1;
        const auto clip = [&](double p, double q) {
            if (p == 0)
                return q >= 0;
            const double t = q / p;
            if (p < 0)
                from = std::max(from, t);
            else
                to = std::min(to, t);
            return from <= to;
        };
        if (!(clip(-dx, l.xs - left) && clip(dx, right - l.xs) && clip(-dy, l.ys - top) && clip(dy, bottom - l.ys)))
            return std::nullopt;
        return QLine(int(vb::Round(l.xs + from * dx)), int(vb::Round(l.ys + from * dy)),
                     int(vb::Round(l.xs + to * dx)), int(vb::Round(l.ys + to * dy)));
    }

    //! Whether a label at \a at, its unturned top-left, may reach the target.
    bool mayReach(QPointF at) const
    {
        const QSize area = m_scene.targetSize;
        return at.x() >= -m_reach && at.y() >= -m_reach && at.x() <= area.width() + m_reach &&
               at.y() <= area.height() + m_reach;
    }

    void drawLabel(const QString &label, QPointF at, float degrees)
    {
        // On the layer's surface, as the lines: a recording's target only lends its font.
        if (mayReach(at))
            m_meta.DrawTxtItalic(m_target, label, vb::CLng(at.x()), vb::CLng(at.y()), degrees, true);
    }

    void drawLabels(const Line &l, const QString &typeLabel, const QString &gapLabel)
    {
        const float theta = lineAngle(l);
        const float c = std::cos(theta), sn = std::sin(theta);
        const float degrees = theta * 180 / pi;
        const double across = l.xe - l.xs, down = l.ye - l.ys;
        const int w1 = m_target.TextWidth(typeLabel), w2 = m_target.TextWidth(gapLabel);
        const double h = m_h;
        if (std::abs(c) * w1 >= std::abs(across))
            drawLabel(typeLabel, QPointF(l.xs, l.ys - c * h), degrees);
        else
            drawLabel(typeLabel,
                      QPointF(l.xs + (across - c * w1) / 2 - sn * h, l.ys + (down + sn * w1) / 2 - c * h - 1),
                      degrees);
        if (std::abs(c) * w2 >= std::abs(across))
            drawLabel(gapLabel, QPointF(l.xs, l.ys), degrees);
        else
            drawLabel(gapLabel, QPointF(l.xs + (across - c * w2) / 2, l.ys + (down + sn * w2) / 2 + 1), degrees);
    }

    MoxMeta &m_meta;
    const SwltScene &m_scene;
    DrawObject &m_target;
    SwltGeometry m_geometry;
    bool m_full;
    int m_h = 0;
    int m_reach = 0;
    QRect m_reachable;
};

} // namespace

void DrawSwltRelations(MoxMeta &meta, const SwltScene &scene, uint8_t mode)
{
    SwltSurfaceKeeper keep(meta, scene.target, scene.targetSize.width(), scene.targetSize.height(), 0);
    RelationPainter(meta, scene, mode).draw();
}

} // namespace varo
