/*
 * Runs one drawing of the network: it derives scale, pens, sizes and the visible range of days and
 * rows, then paints the layers in a fixed order on one surface. The set-up has to finish before
 * the first layer, because the layers read the members it fills. Dummy works and nodes also leave
 * lines in two shared sets, which are painted after the nodes. Clips are counted as they are
 * pushed, so that they can be taken off again before the surface and the view get their earlier
 * state back.
 */
#include "netdraw/dwltpainter.h"

#include "base/prefetch.h"
#include "base/screenmetrics.h"
#include "base/vbnumbers.h"
#include "device/drawobject.h"
#include "device/moxmeta.h"
#include "device/printset.h"
#include "device/surface.h"
#include "device/surfacekeeper.h"
#include "model/cproject.h"
#include "netdraw/drawlineset.h"
#include "views/cdwlt.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace varo {

namespace {

using gfx::Pen;
using namespace gfx::colors;

int32_t nearest(double v)
{
    return vb::CLng(v);
}

//! What a drawing changes on the surface and the view only while it runs.
class Keeper
{
public:
    Keeper(gfx::Surface &s, CDWLT &view)
        : m_surface(s, {gfx::SurfacePart::Pen, gfx::SurfacePart::Brush, gfx::SurfacePart::Font,
                        gfx::SurfacePart::BkMode, gfx::SurfacePart::Rop, gfx::SurfacePart::TextColor}),
          m_view(view), m_oper(view.WorkOper)
    {
        // The initialiser list has already saved the old value in m_oper, so the destructor can
        // put it back.
        view.WorkOper = 正在画图;
    }
    ~Keeper() { m_view.WorkOper = m_oper; }
    // A copy would restore the view a second time, perhaps in the middle of the drawing.
    Keeper(const Keeper &) = delete;
    Keeper &operator=(const Keeper &) = delete;

private:
    //! Destroyed after the destructor's body: the view's state comes back first, then the surface's.
    gfx::SurfaceKeeper m_surface;
    CDWLT &m_view;
    工作状态 m_oper;
};

} // namespace

// One pass resets Visible on every node and copies the fields of the used ones; a second maps each
// number to its position in m_spots. The spots hold raw pointers, so the nodes must outlive the
// index.
DwltNodeIndex::DwltNodeIndex(const CNodes &nodes)
{
    m_spots.reserve(size_t(nodes.Count()));
    int32_t most = 0;
    bool dense = true;
    constexpr int ahead = 16;
    auto next = nodes.begin();
    for (int i = 0; i < ahead && next != nodes.end(); ++i)
        ++next;
    for (const CNodePtr &node : nodes) {
        // This iterator runs 16 nodes ahead of the loop, so a node's memory is requested well
        // before its turn; in a shorter collection it simply stops at the end.
        if (next != nodes.end()) {
            prefetch::line(next->get(), true);
            ++next;
        }
        node->Visible = 0;
        if (node->Tag == 1)
            continue;
        m_spots.push_back({node->Nx, node->Ny, node->n, node->color, node->Stype, node.get()});
        most = std::max(most, node->n);
        dense = dense && node->n >= 0;
    }
    // A flat table is used while the numbers are not too scattered: 100 used nodes allow numbers
    // up to 2 * 100 + 1024 = 1224, beyond that the hash takes over. A negative number also rules
    // the table out, since it could not be an index.
    dense = dense && most <= 2 * int32_t(m_spots.size()) + 1024;
    if (dense)
        m_dense.assign(size_t(most) + 1, -1);
    else
        m_sparse.reserve(qsizetype(m_spots.size()));
    // If two used nodes share a number, the later one wins in the table and in the hash alike.
    for (size_t i = 0; i < m_spots.size(); ++i) {
        if (dense)
            m_dense[size_t(m_spots[i].n)] = int32_t(i);
        else
            m_sparse.insert(m_spots[i].n, int32_t(i));
    }
}

const DwltNodeIndex::Spot *DwltNodeIndex::find(int32_t n) const
{
    // An empty table means the hash was chosen: a chosen table has at least one entry, even
    // without any used node.
    int32_t i = -1;
    if (!m_dense.empty())
        i = n >= 0 && size_t(n) < m_dense.size() ? m_dense[size_t(n)] : -1;
    else
        i = m_sparse.value(n, -1);
    return i < 0 ? nullptr : &m_spots[size_t(i)];
}

// The clip and the context are held by reference, so the shifts made in clipToNetwork reach the
// caller's context. meta.mdc is dereferenced here and must not be null.
DwltPainter::DwltPainter(MoxMeta &meta, CDWLT &view, const DwltPlan &plan, DwltDrawContext &context)
    : m_meta(meta), m_s(*meta.mdc), m_view(view), m_plan(plan), m_context(context), m_print(context.print),
      m_target(context.target ? context.target : meta.ShadowPic), m_clip(context.clip), m_nodes(*view.dNodes)
{
}

void DwltPainter::draw()
{
    // Locals go in reverse order: on leaving, the guard below pops the clips first, then this one
    // restores the surface and the view.
    Keeper keep(m_s, m_view);
    struct ClipGuard
    {
        DwltPainter &p;
        ~ClipGuard() { p.popClips(); }
    } clipGuard{*this};
    setUp();
    drawRegionMarks();
    startFrontLine();
    drawWorks();
    drawFrontLine();
    drawInfoBar();
    if (!m_region)
        drawDummyWorks();
    drawNodes();
    // The sets are painted only now because drawNodes has just added the node boxes to the
    // horizontal one.
    m_meta.SetPen(Black, 0, 1);
    DrawLineSet(m_meta, m_horizontal, m_vertical, nearest(m_sc * m_mcr), m_hopRadius, m_clip);
    if (!m_region)
        drawNotes();
    m_meta.RestorePen();
}

void DwltPainter::setUp()
{
    m_start = m_plan.project.StartDate;
    m_device = m_print.Device;
    m_region = m_view.blnTimeRegion;
    m_sc = m_print.PFDSX();
    const bool printer = m_device == 打印;
    m_fsc = printer ? m_print.drawPFDSX() : m_sc;
    m_lwf = m_context.lineWidth;
    m_meta.MinX = m_clip.Left;
    m_meta.MinY = m_clip.Top;
    m_meta.maxx = m_clip.Right;
    m_meta.maxy = m_clip.Bottom;
    m_s.setPen(Pen{gfx::PS_SOLID, 1, Black});
    // Needs the scale, device, region and start date set above, and must come before the visible
    // days are worked out, since it moves xOffset.
    clipToNetwork();
    const FontType work = m_print.WorkFont();
    m_s.setBkMode(gfx::TRANSPARENT);
    m_s.setRop2(gfx::R2_COPYPEN);
    // At 4 twips per pixel and a line width factor of 1 a printed line is 28 / 4 = 7 pixels wide.
    // Elsewhere the width does not fall below 2, except in mode 9, which takes 0.
    if (printer)
        m_w = nearest(28 / m_context.printerTwipsX * m_lwf);
    else
        m_w = m_context.mode == 9 ? 0 : std::max(2, nearest(2 * m_lwf));
    const ScreenMetrics &screen = ScreenMetrics::current();
    // Height of a row in pixels before scaling: 300 twips at 15 per pixel give 20. Dummy works
    // compare their vertical spans with it.
    m_rowPx = m_view.RowHeight / double(nearest(printer ? m_context.printerTwipsY : screen.twipsPerPixelY()));
    setWorkFont(m_fsc * work.FontSize);
    setPens();
    // m_mcr is the node radius before scaling. In mode 9 dividing by the scale cancels it again:
    // at 0.5 the radius is 4, drawn as 2 pixels.
    if (m_print.Pstyle() == QStringLiteral("有数字"))
        m_mcr = m_context.nodeSize;
    else if (m_context.mode == 9)
        m_mcr = nearest(2 / m_sc);
    else
        m_mcr = nearest(500 / (screen.twipsPerPixelX() * 10.0));
    m_view.McR = m_mcr;
    // Legs meet the circle 15 degrees off the vertical. For a scaled radius of 20 the inset is 15,
    // which leaves the leg 5 pixels beside the centre, and the cut is 19, the height at which it
    // touches the circle.
    const double angle = 15 * 3.14159 / 180;
    m_legInset = nearest(m_sc * m_mcr * (1 - std::sin(angle)));
    m_legCut = nearest(m_sc * m_mcr * std::cos(angle));
    m_arrowRoom = ((m_lwf > 2 ? 8 : 5) + m_lwf) * m_sc;
    m_th = m_target ? m_target->TextHeight(QStringLiteral("建")) : m_s.textExtent(QStringLiteral("建")).height();
    m_waveStep = std::max(1, nearest(3 * m_sc));
    m_waveAmp = std::max(1, nearest(m_sc));
    m_hopRadius = nearest(6 * m_sc);
    // Both ranges use the text height and the radius found above, so they come last.
    setVisibleDays();
    setVisibleRows();
}

void DwltPainter::setVisibleRows()
{
    m_unitY = ScreenMetrics::current().twipsPerPixelY();
    // Without a row height pixels cannot be turned back into rows, so the infinite range lets
    // every row through.
    if (m_view.RowHeight <= 0) {
        m_firstRow = -std::numeric_limits<double>::infinity();
        m_lastRow = std::numeric_limits<double>::infinity();
        return;
    }
    const double slack = 8.0 * m_th + 4.0 * m_w + 2 * m_mcr * m_sc + 16;
    // Rounding outwards and one spare row at each end make the range err on the large side: a
    // hidden item may pass, and the pixel tests deal with it later.
    m_firstRow = std::floor(m_view.GetYPos(float(m_clip.Top - slack))) - 1;
    m_lastRow = std::ceil(m_view.GetYPos(float(m_clip.Bottom + slack))) + 1;
}

void DwltPainter::setVisibleDays()
{
    // Names wrap upwards within a few characters of their arrow; legs meet node circles.
    const double slack = 4.0 * m_th + 2 * m_mcr * m_sc + m_arrowRoom + 20;
    // The view knows nothing of xOffset, so it is taken off first; subtracting m_start gives days
    // from the project start, the unit of a node's Nx.
    m_firstDay = m_view.GetXDate(float(m_clip.Left - m_context.xOffset - slack)) - m_start - 1;
    m_lastDay = m_view.GetXDate(float(m_clip.Right - m_context.xOffset + slack)) - m_start + 1;
}

void DwltPainter::setWorkFont(double size)
{
    // Remembered so that drawNode can tell whether the font has to be set again.
    m_fontSize = size;
    const FontType f = m_print.WorkFont();
    gfx::FontSpec font;
    font.name = f.FontName;
    font.size = size;
    font.bold = f.FontBold;
    font.italic = f.FontItalic;
    font.underline = f.FontUnderline;
    font.strikethrough = f.FontStrikethru;
    if (m_context.target)
        m_context.target->setFont(font);
    else
        m_meta.SetFont(font);
}

void DwltPainter::setPens()
{
    const gfx::Color critical(m_print.WGJC), normal(m_print.WYBC);
    const int half = nearest(m_w / 2.0);
    m_pens.black = Pen{gfx::PS_SOLID, 1, Black};
    m_pens.blackDotted = Pen{gfx::PS_DOT, 1, Black};
    m_pens.red = Pen{gfx::PS_SOLID, 1, Red};
    m_pens.blue = Pen{gfx::PS_SOLID, 1, Blue};
    m_pens.magenta = Pen{gfx::PS_SOLID, 1, Magenta};
    m_pens.critical = Pen{gfx::PS_SOLID, m_w, critical};
    m_pens.normal = Pen{gfx::PS_SOLID, half, normal};
    m_pens.freeFloat = Pen{gfx::PS_SOLID, half, gfx::Color(m_print.WfreeC)};
    m_pens.criticalThin = Pen{gfx::PS_SOLID, half, critical};
    m_pens.criticalDotted = Pen{gfx::PS_DOT, 0, critical};
    m_pens.normalDotted = Pen{gfx::PS_DOT, 0, normal};
}

void DwltPainter::add(std::vector<CSLine> &set, int32_t x1, int32_t y1, int32_t x2, int32_t y2, gfx::Color color,
                      uint8_t kind, int16_t width)
{
    CSLine line;
    line.Id = int32_t(set.size()) + 1;
    line.X1 = x1;
    line.Y1 = y1;
    line.X2 = x2;
    line.Y2 = y2;
    line.c = int32_t(color);
    line.S = kind;
    line.W = width;
    set.push_back(line);
}

float DwltPainter::x(double day) const
{
    // The result lacks xOffset, which the callers add themselves.
    return m_view.GetDateX(m_start + day);
}

float DwltPainter::y(double row) const
{
    // TimeScaledView::GetPosY step by step, with the screen's unit read once per drawing.
    return (float(row) * float(m_view.RowHeight) / m_unitY - float(m_view.OffsetY)) * m_view.PFDSX();
}

int32_t DwltPainter::regionLeft() const
{
    return nearest(x(m_view.StartTimeRegion) + m_context.xOffset);
}

int32_t DwltPainter::regionRight() const
{
    return nearest(x(m_view.EndTimeRegion) + m_context.xOffset + 2);
}

void DwltPainter::pushClip(const RECT &r)
{
    // Right and Bottom lie just outside the RECT, while QRect built from two points includes both:
    // 10 to 20 becomes 10 to 19, still 10 pixels wide.
    m_s.pushClip(QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)));
    ++m_clips;
}

// The count ends at zero, so a second call, as from the guard in draw after drawInfoBar, pops
// nothing twice.
void DwltPainter::popClips()
{
    for (; m_clips > 0; --m_clips)
        m_s.popClip();
}

// Makes room for the info bar by adding its width to xOffset. The strip itself is clipped away
// only in the first page column, 0 or -1; for 存图元 the right edge moves out by the same width
// instead of a clip being pushed.
void DwltPainter::clipToNetwork()
{
    const float bar = m_view.mInfoBarW * m_sc;
    const bool firstColumn = m_print.mCurPageX == 0 || m_print.mCurPageX == -1;
    if (m_view.bShowInfoBar && !m_region) {
        m_context.xOffset += bar;
        if (!firstColumn)
            return;
        if (m_device == 存图元)
            m_clip.Right = nearest(m_clip.Right + bar);
        else
            pushClip(RECT{nearest(bar), m_clip.Top, m_clip.Right, m_clip.Bottom});
    } else if (m_device != 窗体 && m_region) {
        // The shift has to come before the clip, because regionLeft and regionRight read xOffset.
        if (m_view.bShowInfoBar)
            m_context.xOffset += bar;
        if (m_device != 存图元)
            pushClip(RECT{regionLeft(), m_clip.Top, regionRight(), m_clip.Bottom});
    }
}

void DwltPainter::drawRegionMarks()
{
    if (!m_region)
        return;
    const double xL = x(m_view.StartTimeRegion) + m_context.xOffset;
    const double xR = x(m_view.EndTimeRegion) + m_context.xOffset;
    // Each border is broken by a zigzag at mid-height: with a clip from 0 to 208 and scale 1 it
    // runs from 100 to 108, swinging 6 pixels to either side.
    const int32_t y1 = nearest((m_clip.Bottom - m_clip.Top - 8 * m_sc) / 2 + m_clip.Top);
    const int32_t y2 = nearest(8 * m_sc + y1);
    const double d = 6 * m_sc;
    m_s.setPen(m_pens.blue);
    const int32_t l = nearest(xL), r = nearest(xR);
    m_meta.LineT(l, y2, l, m_clip.Bottom);
    m_meta.LineT(l, m_clip.Top, l, y1);
    m_meta.LineT(l, y1, nearest(xL + d), y1);
    m_meta.LineT(nearest(xL + d), y1, nearest(xL - d), y2);
    m_meta.LineT(nearest(xL - d), y2, l, y2);
    m_meta.LineT(r, m_clip.Top, r, y1);
    m_meta.LineT(r, y1, nearest(xR + d), y1);
    m_meta.LineT(nearest(xR + d), y1, nearest(xR - d), y2);
    m_meta.LineT(nearest(xR - d), y2, r, y2);
    m_meta.LineT(r, y2, r, m_clip.Bottom);
    m_s.setPen(m_pens.black);
}

void DrawDwlt(MoxMeta &meta, CDWLT &view, const DwltPlan &plan, DwltDrawContext &context)
{
    // The painter's constructor dereferences mdc, so a missing surface has to end the call here.
    if (!meta.mdc)
        return;
    DwltPainter(meta, view, plan, context).draw();
}

} // namespace varo
