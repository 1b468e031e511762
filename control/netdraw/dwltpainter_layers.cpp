// The info bar, dummy works, nodes, text notes and pictures of the network drawing.
#include "netdraw/dwltpainter.h"

#include "base/screenmetrics.h"
#include "base/vbnumbers.h"
#include "device/ctxtdraw.h"
#include "device/drawobject.h"
#include "device/moxmeta.h"
#include "device/printset.h"
#include "device/surface.h"
#include "netdraw/milestoneflag.h"
#include "netdraw/nodenumbersize.h"
#include "views/selectiongrips.h"
#include "chartparts/notedrawing.h"
#include "views/cdwlt.h"
#include "views/rectgeometry.h"

#include <algorithm>
#include <cmath>

namespace varo {

namespace {

using namespace gfx::colors;

int32_t nearest(double v)
{
    return vb::CLng(v);
}

} // namespace

void DwltPainter::drawInfoBar()
{
    if (!m_view.bShowInfoBar)
        return;
    const bool metafile = m_device == 存图元;
    // The clip pushed in the set-up hides the bar's strip, so it must go before anything is
    // painted there; the end of this method pushes one again for the layers that follow.
    popClips();
    m_dottedStyle = true;
    const float bar = m_view.mInfoBarW * m_sc;
    // Where clipToNetwork has added the bar to xOffset, taking it off again gives the bar's left
    // edge.
    const double left = m_context.xOffset - bar;
    const double unitY = ScreenMetrics::current().twipsPerPixelY();
    DrawObject own(&m_s);
    // The target serves only if it draws on this very surface; otherwise a temporary object wraps
    // the surface, so that the text does not land elsewhere.
    DrawObject &obj = m_target && m_target->hdc() == &m_s ? *m_target : own;
    double prevY = -m_print.OffsetY() * m_sc;
    const CTxtS &notes = *m_view.DBarTXTS;
    for (int32_t i = 1; i <= notes.Count(2); ++i) {
        const CTxt &t = *notes.Item(i, 2);
        // Mtop counts rows and marks the lower edge of a note's band: row height 300, Mtop 4, 15
        // twips per pixel and an offset of 20 give 80 - 20 = 60 at scale 1. prevY carries that
        // edge on as the top of the next band, so the notes' order matters.
        const double yy = (m_view.RowHeight * t.Mtop / unitY - m_print.OffsetY()) * m_sc;
        // This note draws nothing and only sets where the next band begins.
        if (t.Id == 1) {
            prevY = yy;
            continue;
        }
        m_s.setPen(m_pens.blackDotted);
        m_meta.LineT(nearest(left), nearest(yy), m_clip.Right, nearest(yy));
        const RECT band{nearest(left), nearest(prevY), nearest(m_context.xOffset), nearest(yy)};
        m_s.setTextColor(Black);
        if (metafile) {
            gfx::FontSpec font;
            font.name = t.MFONT;
            font.size = t.MFSIZE * m_fsc;
            font.bold = t.bnbold;
            font.italic = t.bnItalic;
            m_meta.SetFont(font);
            m_s.setTextColor(gfx::Color(t.Mcolor));
            m_meta.TextRect(t.mText, band.Left, band.Top, band.Right, band.Bottom, 1);
        } else {
            CTxtDraw::TXOutBar(t, obj, band.Left, band.Top, band.Right, band.Bottom, m_fsc);
        }
        prevY = yy;
    }
    m_s.setPen(m_pens.black);
    if (!metafile)
        m_meta.LineT(nearest(m_context.xOffset), 0, nearest(m_context.xOffset), m_clip.Bottom);
    // Later layers must stay out of the bar again, or inside the time region if there is one.
    if ((m_print.mCurPageX == 0 || m_print.mCurPageX == -1) && !metafile) {
        if (m_region)
            pushClip(RECT{regionLeft(), m_clip.Top, regionRight(), m_clip.Bottom});
        else
            pushClip(RECT{nearest(bar), m_clip.Top, m_clip.Right, m_clip.Bottom});
    }
}

void DwltPainter::drawDummyWorks()
{
    const double radius = m_mcr * m_sc;
    const float shift = m_context.xOffset;
    for (const CFworkPtr &dummy : *m_view.dFws) {
        CFwork &f = *dummy;
        // Reset before the first test, so that a dummy work passed over below does not keep the
        // mark of an earlier drawing.
        f.Visible = 0;
        const Spot *start = m_nodes.find(f.S);
        const Spot *end = m_nodes.find(f.E);
        // Also true for nodes with Tag 1, which the index leaves out.
        if (!start || !end)
            continue;
        // Days and rows are compared first, which spares distant dummy works the conversion to
        // pixels.
        if (std::max(start->Nx, end->Nx) < m_firstDay || std::min(start->Nx, end->Nx) > m_lastDay)
            continue;
        // The dummy work's own row counts too, since it may lie above or below both nodes.
        if (std::max({start->Ny, end->Ny, f.Y}) < m_firstRow || std::min({start->Ny, end->Ny, f.Y}) > m_lastRow)
            continue;
        const int32_t yS = nearest(y(start->Ny)), yE = nearest(y(end->Ny));
        const bool vertical = start->Nx == end->Nx;
        const double xs = x(start->Nx), xe = x(end->Nx);
        RECT r;
        if (vertical) {
            // Both ends move in from the centres to the circles' edges: from 100 down to 200 with
            // radius 10 the line runs from 110 to 190, and upwards from 190 to 110.
            const double toward = yE >= yS ? radius : -radius;
            r = RECT{nearest(nearest(xs) + shift), nearest(yS + toward), nearest(nearest(xs) + shift),
                     nearest(yE - toward)};
        } else {
            const int32_t row = nearest(y(f.Y));
            r = RECT{nearest(nearest(xs + radius) + shift), row, nearest(nearest(xe - radius) + shift), row};
        }
        const RECT rr = NormalisedRect(r);
        // The node rows are included because legs may reach into the clip while the row itself
        // lies outside it.
        if (std::max({rr.Bottom, yS, yE}) < m_clip.Top - 1 || std::min({rr.Top, yS, yE}) > m_clip.Bottom + 1)
            continue;
        // The colours of the two end nodes decide this, not anything in the dummy work itself.
        const bool critical = start->color == m_print.WGJC && end->color == m_print.WGJC;
        const gfx::Pen pen = critical ? m_pens.criticalDotted : m_pens.normalDotted;
        const auto width = int16_t(critical ? m_w : std::max(1, nearest(m_w / 2.0)));
        m_s.setPen(pen);
        if (vertical)
            drawVerticalDummy(f, r, rr, pen.color, width);
        else
            drawHorizontalDummy(f, r, rr, yS, yE, pen.color, width);
    }
}

void DwltPainter::drawVerticalDummy(CFwork &f, const RECT &r, const RECT &rr, gfx::Color color, int16_t width)
{
    if (!RectInRect(rr, m_clip, false))
        return;
    f.Visible = 1;
    // A span no longer than one row is dashed at once; a longer one goes into the set that
    // DrawLineSet paints later.
    if (m_rowPx >= rr.Bottom - rr.Top)
        m_meta.LineDash(r.Left, rr.Top, r.Left, rr.Bottom, width);
    else
        add(m_vertical, r.Left, rr.Top, r.Left, rr.Bottom, color, 2, width);
    // r still has its direction, unlike rr, so its Bottom is the end node's side: the head turns
    // to 270 for a line running down and 90 for one running up.
    m_meta.DrawTr(m_meta.mdc, r.Right, r.Bottom, r.Bottom > r.Top ? 270 : 90, color, m_sc);
}

void DwltPainter::drawHorizontalDummy(CFwork &f, RECT r, const RECT &rr, int32_t yS, int32_t yE, gfx::Color color,
                                      int16_t width)
{
    // An end that needs a leg moves in towards its node's centre: with a scaled radius of 20 and
    // the centre at 100, the left end goes from 120 to 105, where the leg then stands.
    if (r.Top != yS)
        r.Left -= m_legInset;
    if (r.Top != yE)
        r.Right += m_legInset;
    if (RectInRect(rr, m_clip, false)) {
        f.Visible = 1;
        m_meta.LineDash(r.Left, r.Top, r.Right, r.Bottom, width);
        add(m_horizontal, rr.Left + 1, rr.Top, rr.Right - 1, rr.Bottom, color, 2, width);
    }
    // Draws or records the leg at x position at, from the row to the node's row to, and tells
    // whether it reached the clip. A recorded leg stops short of the node: from 100 down to 200
    // with a cut of 19 and room 6 for the arrowhead it ends at 175.
    const auto leg = [&](int32_t at, int32_t to, double room) {
        const RECT box = NormalisedRect(RECT{at, r.Top, at + 1, to});
        if (!RectInRect(box, m_clip, false))
            return false;
        if (m_rowPx >= std::abs(to - r.Top))
            m_meta.LineDash(box.Left, r.Top, box.Left, to, width);
        else if (to > r.Top)
            add(m_vertical, box.Left, r.Top, box.Left, nearest(to - m_legCut - room), color, 2, width);
        else
            add(m_vertical, box.Left, nearest(to + m_legCut + room), box.Left, r.Top, color, 2, width);
        return true;
    };
    if (yS != r.Top)
        leg(r.Left, yS, 0);
    // The call draws the leg as well as answering, and is not reached when the end node is on the
    // row. A start leg seen alone does not set Visible, so no arrowhead follows it.
    if (yE != r.Top && leg(r.Right, yE, m_arrowRoom))
        f.Visible = 1;
    if (f.Visible == 0)
        return;
    // The head sits where the line meets the end circle: on its upper or lower edge after a leg,
    // at its side when the row runs straight in.
    const int32_t dy = yE - r.Top;
    if (dy > 0)
        m_meta.DrawAnyWayTr(m_meta.mdc, r.Right, r.Top, r.Right, yE - m_legCut, color, 9, 3, m_sc, true, false);
    else if (dy < 0)
        m_meta.DrawAnyWayTr(m_meta.mdc, r.Right, r.Bottom, r.Right, yE + m_legCut, color, 9, 3, m_sc, true, false);
    else
        m_meta.DrawAnyWayTr(m_meta.mdc, r.Left, r.Top, r.Right, yE, color, 9, 3, m_sc, true, false);
}

void DwltPainter::drawNodes()
{
    m_s.setBrush(gfx::Brush{gfx::BS_SOLID, White, 0});
    m_s.setRop2(gfx::R2_COPYPEN);
    const double points = m_print.WorkFont().FontSize;
    setWorkFont(points);
    const bool numbers = m_print.Pstyle() == QStringLiteral("有数字");
    const double radius = m_mcr * m_sc;
    // Measuring a number really sets the work font, and setWorkFont notes the size, so m_fontSize
    // stays true to the font in force when drawNode compares it.
    NodeNumberSize sizes(points, m_pens.normal.width, [this](const QString &text, double size) {
        setWorkFont(size);
        return m_s.textExtent(text);
    });
    const float shift = m_context.xOffset;
    for (const Spot &n : m_nodes.spots()) {
        if (n.Ny < m_firstRow || n.Ny > m_lastRow || n.Nx < m_firstDay || n.Nx > m_lastDay)
            continue;
        const double cy = y(n.Ny);
        const bool outside = n.Nx < m_view.StartTimeRegion || n.Nx > m_view.EndTimeRegion;
        // With a time region a node must lie within its dates and also be listed in m_regionNodes.
        if (m_region && (outside || !m_regionNodes.contains(n.n)))
            continue;
        const double cx = x(n.Nx);
        // The position is rounded before the shift is added and once more after it, just as for
        // dummy works, so that circles and line ends land on the same pixels.
        const RECT r{nearest(nearest(cx - radius) + shift), nearest(cy - radius), nearest(nearest(cx + radius) + shift),
                     nearest(cy + radius)};
        if (!RectInRect(r, m_clip, false))
            continue;
        // Set only for nodes that reach the clip; the index has cleared the mark on all nodes
        // beforehand.
        n.node->Visible = 1;
        drawNode(*n.node, r, numbers ? &sizes : nullptr);
        add(m_horizontal, r.Left, r.Top, r.Right, r.Bottom, n.color, 9, 0);
    }
}

void DwltPainter::drawNode(const CNode &n, const RECT &r, NodeNumberSize *numbers)
{
    m_s.setPen(n.color == m_print.WGJC ? m_pens.criticalThin : m_pens.normal);
    // Such a node gets a small box without a number: in a 20 by 20 rectangle the insets are 4 and
    // 6, which leaves 12 by 8. The null brush keeps its inside open, and the saved brush must come
    // back for the circles after it.
    if (n.Stype == 1) {
        m_s.setPen(gfx::Pen{m_dottedStyle ? gfx::PS_DOT : gfx::PS_SOLID, 1, gfx::Color(m_print.WYBC)});
        const gfx::Brush fill = m_s.brush();
        m_s.setBrush(gfx::Brush{gfx::BS_NULL, White, 0});
        const int32_t w = r.Right - r.Left, h = r.Bottom - r.Top;
        m_s.rectangle(r.Left + w / 5, r.Top + h / 3, r.Right - w / 5, r.Bottom - h / 3);
        m_s.setBrush(fill);
        return;
    }
    if (n.Stype == 2 || m_milestoneNodes.contains(n.n)) {
        // On top of the circle: right of it stand the names of the works leaving the node, the milestone's own.
        const int32_t side = nearest(2 * m_mcr * m_sc);
        DrawObject own(&m_s);
        own.PaintPicture(MilestoneFlag(), r.Left, r.Top - side, side, side);
    }
    m_meta.ArcT(0, r.Left, r.Top, r.Right, r.Bottom, 0, 0, 0, 0);
    if (!numbers)
        return;
    // A node without a shown text falls back on its point number.
    const QString text = n.Text.isEmpty() ? QString::number(n.n) : n.Text;
    const double size = numbers->of(text, QSize(r.Right - r.Left, r.Bottom - r.Top));
    // Neighbouring nodes often share a size, so the font is set only when it differs from the last
    // one.
    if (size != m_fontSize)
        setWorkFont(size);
    m_s.setTextColor(gfx::Color(m_print.WorkFont().FontColor));
    m_meta.TextRect(text, r.Left, r.Top, r.Right, r.Bottom, 1);
}

void DwltPainter::drawNotes()
{
    DrawObject own(&m_s);
    DrawObject &obj = m_target && m_target->hdc() == &m_s ? *m_target : own;
    NoteDrawing notes(m_view, {nearest(m_context.xOffset), m_sc, m_view.PFDSX()});
    for (const CTxtPtr &txt : *m_view.DTXTS) {
        if (txt->mText.isEmpty() || txt->TxtType != 0)
            continue;
        // Only the text note being moved at this moment gets the focus look; its Id is compared as
        // text.
        const bool focus = m_view.NowWork == 正在移动 && m_view.CatchType == 文本
                           && m_view.CatchName == QString::number(txt->Id);
        notes.drawText(*txt, obj, m_fsc, m_sc, focus);
    }
    // The object may be the caller's target, which lives on after the drawing, so the last note's
    // style is cleared from it.
    obj.setFontItalic(false);
    obj.setFontBold(false);
    // Pictures follow the notes and therefore cover them where they overlap.
    for (const CPicPtr &pic : *m_view.DPICS)
        notes.drawPicture(*pic, obj);
}

} // namespace varo
