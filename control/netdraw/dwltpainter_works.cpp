// The work arrows, their names, free-float waves and heads, and the front line.
#include "netdraw/dwltpainter.h"

#include "base/clock.h"
#include "base/prefetch.h"
#include "base/vbnumbers.h"
#include "device/moxmeta.h"
#include "device/printset.h"
#include "device/surface.h"
#include "model/relationentry.h"
#include "netdraw/expandedsummary.h"
#include "views/selectiongrips.h"
#include "schedule/schedulecalc.h"
#include "views/cdwlt.h"
#include "views/rectgeometry.h"

#include <algorithm>
#include <cmath>

namespace varo {

namespace {

int32_t nearest(double v)
{
    return vb::CLng(v);
}

} // namespace

// Must run before drawWorks and drawFrontLine: it decides whether there is a front line and puts
// in its first point, which drawFrontLine takes from m_points without testing for an empty list.
void DwltPainter::startFrontLine()
{
    const QString &options = m_print.mDWLT ? m_print.mDWLT->HdFree : m_view.HdFree;
    m_front = options.contains(QStringLiteral("SCH"));
    if (!m_front)
        return;
    m_today = Clock::current().todaySerial();
    // A check date of 0 counts as not set, and the line then stands at the view's start date.
    const double check = m_print.mCurQFXDate != 0 ? m_print.mCurQFXDate : m_view.StartDate();
    m_qx = nearest(m_view.GetDateX(check));
    m_points.push_back({nearest(m_context.xOffset + m_qx), nearest(y(0)), 0});
}

bool DwltPainter::skipped(const CTask &work) const
{
    if (work.drawNum == 0 || work.Flow == 99)
        return true;
    // The test of the first letter comes first because it is cheap and settles the matter for
    // nearly any other code before a string is built.
    if (!work.WBS.isEmpty() && work.WBS.front() == u'c' && work.WBS.startsWith(QStringLiteral("cut")))
        return true;
    return IsExpanded(work);
}

void DwltPainter::drawWorks()
{
    // Off-screen works are passed over by their rows and days before anything else of them is read:
    // on a long network that is what the drawing costs. The front line needs every work.
    constexpr int ahead = 16;
    // This iterator runs up to 16 works ahead of the loop below, so the fields the loop reads
    // first are already on their way into the cache. It stops at the end of the list while the
    // loop finishes the last works.
    auto next = m_plan.shown.begin();
    const auto last = m_plan.shown.end();
    for (int i = 0; i < ahead && next != last; ++i)
        ++next;
    for (const CTaskPtr &task : m_plan.shown) {
        if (next != last) {
            prefetch::line(&(*next)->Ns);
            prefetch::line(&(*next)->Visible, true);
            ++next;
        }
        CTask &work = *task;
        // Written only when it changes, so works that stay out of sight do not have their memory
        // dirtied on each drawing.
        if (work.Visible != 0)
            work.Visible = 0;
        const Spot *start = m_nodes.find(work.Ns);
        const Spot *end = m_nodes.find(work.Ne);
        // offClip and arrowOf take both nodes by reference, so a work with a missing node has to
        // leave here, with Visible already 0.
        if (!start || !end)
            continue;
        const bool off = offClip(work, *start, *end);
        if ((off && !m_front) || skipped(work))
            continue;
        if (m_region) {
            m_regionNodes.insert(start->n);
            m_regionNodes.insert(end->n);
        }
        if (work.kind == 里程碑)
            m_milestoneNodes.insert(start->n);
        // Only reached with a front line. The arrow passed on holds nothing but the work's row,
        // which is all addFrontPoint reads of it, and the row still counts towards the lowest
        // point of the drawing.
        if (off) {
            const int32_t top = nearest(y(work.drawY));
            m_maxBottom = std::max(m_maxBottom, float(top));
            addFrontPoint(task, Arrow{RECT{0, top, 0, top}});
            continue;
        }
        Arrow a = arrowOf(work, *start, *end);
        m_maxBottom = std::max(m_maxBottom, float(a.r.Bottom));
        // Plain means the arrow runs level into the node. The tolerance lets coordinates one pixel
        // apart through rounding still count as level, while a difference of two needs a leg.
        const bool startPlain = std::abs(a.yS - a.r.Top) < 1.5 && start->Stype == 1;
        const bool endPlain = std::abs(a.yE - a.r.Top) < 1.5 && end->Stype == 1;
        drawWork(work, a, startPlain, endPlain);
        if (m_front)
            addFrontPoint(task, a);
    }
}

bool DwltPainter::offClip(const CTask &work, const Spot &start, const Spot &end) const
{
    // Rows grow downwards; the row band allows for names stacked upwards over their arrow.
    const int32_t first = std::min({work.drawY, start.Ny, end.Ny});
    // Both nodes count with the arrow's own row because the legs span the rows between. A work on
    // row 5 with its end node on row 8 is kept for a clip starting at row 7.
    const int32_t last = std::max({work.drawY, start.Ny, end.Ny});
    if (last < m_firstRow || first > m_lastRow)
        return true;
    // Days grow with x, so a work whose days all lie beside the clip draws nothing in it. A name moved
    // sideways, or one running past a printed region, may reach further.
    if (m_region || work.TxtMouseOffset.Left != 0)
        return false;
    const double from = std::min({double(work.drwPS), double(start.Nx), double(end.Nx)});
    const double to = std::max({double(work.drwPF), double(start.Nx), double(end.Nx)});
    return to < m_firstDay || from > m_lastDay;
}

// Works out the arrow in surface pixels: r is the solid line, yS and yE are the rows of the two
// nodes, and xEnd is where the end node's circle begins. When xEnd lies right of r.Right, the gap
// between them is the wave.
DwltPainter::Arrow DwltPainter::arrowOf(const CTask &work, const Spot &start, const Spot &end) const
{
    const double radius = m_mcr * m_sc;
    double left = x(work.drwPS) + radius;
    double right = x(work.drwPF) - radius;
    Arrow a;
    // Bit 1 marks a start cut by the region and bit 2 a cut end, so a work running past both sides
    // has 3. A cut side gives up no node radius, as the line runs to the region's edge there.
    if (m_region) {
        if (work.drwPS < m_view.StartTimeRegion) {
            left = x(m_view.StartTimeRegion);
            a.regionType |= 1;
        }
        if (work.drwPF > m_view.EndTimeRegion) {
            right = x(m_view.EndTimeRegion);
            a.regionType |= 2;
        }
    }
    // With free float no node stands at the work's end: the arrow runs on into its wave.
    a.catchFF = work.drwFF > 0 && (a.regionType & 2) == 0;
    if (a.catchFF)
        right += radius;
    const float shift = m_context.xOffset;
    const int32_t top = nearest(y(work.drawY));
    a.r = RECT{nearest(nearest(left) + shift), top, nearest(nearest(right) + shift), top};
    a.yS = nearest(y(start.Ny));
    a.yE = nearest(y(end.Ny));
    a.xEnd = nearest(x(end.Nx) - radius + shift);
    if (a.r.Top != a.yS)
        a.r.Left -= m_legInset;
    // The end moves towards the node to meet its vertical leg. r.Right and xEnd move together, so
    // the gap that drawWave fills keeps its width.
    if (a.r.Top != a.yE) {
        a.r.Right += m_legInset;
        a.xEnd += m_legInset;
    }
    return a;
}

gfx::Pen DwltPainter::workPen(const CTask &work) const
{
    return work.FT == 0 ? m_pens.critical : m_pens.normal;
}

void DwltPainter::selectWorkPen(const CTask &work)
{
    m_s.setPen(workPen(work));
}

// The name and wave come first because they select colours and pens of their own; the work's pen
// is then set again for the legs, line and head. The arrow is changed on the way, and the later
// steps depend on that.
void DwltPainter::drawWork(CTask &work, Arrow &a, bool startPlain, bool endPlain)
{
    RECT &r = a.r;
    // Measured to xEnd and not to r.Right, so a work with only its wave inside the clip is still
    // found.
    const RECT rr = NormalisedRect(RECT{r.Left, r.Top, a.xEnd, r.Bottom});
    if (RectInRect(rr, m_clip, false)) {
        work.Visible = 1;
        if (m_context.mode != 9)
            drawName(work, a, !startPlain);
        if (work.PlanTime != 0) {
            // drawEndLegAndHead returns early for a plain end, so the solid line of such a work
            // has to be drawn here.
            if (endPlain) {
                selectWorkPen(work);
                m_meta.LineT(r.Left, r.Top, r.Right, r.Top);
            }
            // Without a gap to fill, the right end is set to the node's edge, so the line and head
            // drawn later meet the node exactly.
            if (a.xEnd > r.Right)
                drawWave(work, a);
            else
                r.Right = a.xEnd;
        }
    }
    selectWorkPen(work);
    const gfx::Pen pen = workPen(work);
    drawStartLeg(work, a);
    add(m_horizontal, r.Left + 1, r.Top, a.xEnd - 1, r.Bottom, pen.color, 0, int16_t(pen.width));
    drawEndLegAndHead(work, a, endPlain);
}

// Places the text box above the line, lets DrawTaskName write into it and stores the box back in
// NameOffset. Offsets are kept divided by the scale: with scale 2, m_w 3 and the line at 100, an
// offset of -5 puts the bottom at 87, and (87 - 100 + 3) / 2 gives -5 again.
void DwltPainter::drawName(CTask &work, const Arrow &a, bool showName)
{
    const RECT &r = a.r;
    m_s.setTextColor(gfx::Color(m_print.WorkFont().FontColor));
    const QString id = m_print.SetBH ? QString() : u'[' + QString::number(work.Id) + u']';
    RECT u = r;
    const auto shift = int16_t(work.TxtMouseOffset.Left);
    // A reset name sits on its line; the mark stays, so every drawing places it the same.
    if (work.TxtMouseOffset.Bottom == 999)
        u.Bottom = r.Bottom - m_w;
    else
        u.Bottom = nearest(r.Bottom - m_w + m_sc * work.NameOffset.Bottom);
    u.Top = u.Bottom - m_th;
    const POINTAPI down{r.Left + m_w + 2, r.Top + m_w + 1};
    // A value of 2 or 3 means the region cuts the work's end, so the box is widened to let the
    // name run on past the edge.
    if (a.regionType >= 2)
        u.Right += 5500;
    // The name may spread over the wave as well. This never meets the widening above, since
    // catchFF is only set when the end is not cut.
    if (a.catchFF)
        u.Right = a.xEnd;
    QString label = work.RemarkOrder > 0 ? u"注" + QString::number(work.RemarkOrder) : work.Name;
    const int32_t th = std::max(1, m_th);
    m_meta.DrawTaskName(id, label, vb::singleText(work.PlanTime), u, down, th, th, showName, m_view.txtAli, shift);
    work.NameOffset = RECT{nearest((u.Left - r.Left) / m_sc), nearest((u.Top - r.Bottom + m_w) / m_sc),
                           nearest((u.Right - r.Left) / m_sc), nearest((u.Bottom - r.Bottom + m_w) / m_sc)};
}

// Draws a zigzag over the gap between r.Right and xEnd. A gap of 40 with a step of 8 gives n = 5,
// hence seven points: the start, five corners and the return to the line at xEnd. Odd corners rise
// two amplitudes and even ones dip by one.
void DwltPainter::drawWave(const CTask &work, const Arrow &a)
{
    const RECT &r = a.r;
    const int32_t n = nearest(double(a.xEnd - r.Right) / m_waveStep);
    if (work.drwFF <= 0 || m_context.mode == 3 || n <= 0)
        return;
    std::vector<POINTAPI> points;
    points.reserve(size_t(n) + 2);
    points.push_back({r.Right, r.Top});
    for (int32_t i = 1; i <= n; ++i)
        points.push_back({std::min(r.Right + i * m_waveStep, a.xEnd),
                          i % 2 == 0 ? r.Top + m_waveAmp : r.Top - 2 * m_waveAmp});
    points.push_back({a.xEnd, r.Top});
    m_s.setPen(m_pens.freeFloat);
    // The count is passed as a 16-bit number, so a longer wave is cut off at 32767 points instead
    // of wrapping to a negative count.
    m_meta.PLine(points, int16_t(std::min<size_t>(points.size(), 32767)));
}

void DwltPainter::drawStartLeg(CTask &work, const Arrow &a)
{
    const RECT &r = a.r;
    if (a.regionType == 1 || a.regionType == 3 || work.kind == 里程碑 || a.yS == r.Top)
        return;
    // Set before the clip test, so a work with a start leg gets past the Visible check in
    // drawEndLegAndHead even when the leg is outside; nearClip decides there what is drawn.
    work.Visible = 1;
    if (!RectInRect(NormalisedRect(RECT{r.Left, r.Top, r.Left + 1, a.yS}), m_clip, false))
        return;
    // A leg no longer than one row is drawn at once with the pen drawWork selected. Longer ones go
    // into m_vertical and stop m_legCut before the node.
    if (m_rowPx >= std::abs(a.yS - r.Top)) {
        m_meta.LineT(r.Left, r.Top, r.Left, a.yS);
        return;
    }
    const gfx::Pen pen = workPen(work);
    if (a.yS > r.Top)
        add(m_vertical, r.Left, r.Top, r.Left, a.yS - m_legCut, pen.color, 0, int16_t(pen.width));
    else
        add(m_vertical, r.Left, a.yS + m_legCut, r.Left, r.Top, pen.color, 0, int16_t(pen.width));
}

void DwltPainter::drawEndLegAndHead(CTask &work, const Arrow &a, bool endPlain)
{
    const RECT &r = a.r;
    const gfx::Pen pen = workPen(work);
    // Critical works get a head half as large again: with m_lwf 1 and scale 1 the factor is 1 for
    // a normal work and 1.5 for a critical one.
    const float fx = (m_lwf + 2) * m_sc / 3 * (work.FT == 0 ? 1.5f : 1.0f);
    const int32_t yE = a.yE, xEnd = a.xEnd;
    if (work.PlanTime > 0 && yE != r.Top) {
        work.Visible = 1;
        if (RectInRect(NormalisedRect(RECT{xEnd, r.Top, xEnd + 1, yE}), m_clip, false)) {
            if (m_rowPx / 2 >= std::abs(yE - r.Top)) {
                m_meta.DrawAnyWayTr(m_meta.mdc, xEnd, r.Top, xEnd, yE, pen.color, 9, 3, fx, true, true);
            } else if (yE > r.Top) {
                // Without free float the leg drops from the arrow's own right end; otherwise it
                // drops from beyond the wave. It stops short of the node by m_arrowRoom as well,
                // leaving space for the head drawn below.
                const int32_t at = work.drwFF == 0 ? r.Right : xEnd;
                add(m_vertical, at, r.Top, at, nearest(yE - m_legCut - m_arrowRoom), pen.color, 0,
                    int16_t(pen.width));
            } else {
                add(m_vertical, xEnd, nearest(yE + m_legCut + m_arrowRoom), xEnd, r.Top, pen.color, 0,
                    int16_t(pen.width));
            }
        }
    }
    if (work.Visible == 0 || work.kind == 里程碑 || endPlain)
        return;
    m_s.setPen(pen);
    // A work seen only by a leg passing through the clip draws its line and head nowhere near it.
    const int32_t head = nearest(10 * fx) + pen.width + 2;
    // The box is grown by the head's size, so a head whose tip lies just outside the clip is still
    // drawn where it reaches in. A factor of 1.5 and a pen of 2 give a margin of 15 + 2 + 2 = 19
    // pixels.
    const auto nearClip = [&](int32_t left, int32_t top, int32_t right, int32_t bottom) {
        return RectInRect(NormalisedRect(RECT{left - head, top - head, right + head, bottom + head}), m_clip, false);
    };
    const int32_t dy = yE - r.Top;
    // With the node on another row the head belongs to the vertical leg, so it is drawn at the
    // node's edge, pointing up or down, and the level head further down is left out.
    if (dy != 0) {
        if (nearClip(r.Left, r.Top, r.Right, r.Top))
            m_meta.LineT(r.Left, r.Top, r.Right, r.Top);
        const int32_t from = dy > 0 ? r.Bottom : r.Top;
        const int32_t tip = dy > 0 ? yE - m_legCut : yE + m_legCut;
        if (nearClip(xEnd, tip, xEnd, tip))
            m_meta.DrawAnyWayTr(m_meta.mdc, xEnd, from, xEnd, tip, pen.color, 9, 3, fx, true, false);
        return;
    }
    if (!nearClip(r.Left, r.Top, std::max(r.Right, xEnd), r.Top))
        return;
    if (xEnd > r.Right) {
        m_meta.LineT(r.Left, r.Top, r.Right, r.Top);
    } else if (r.Right - m_arrowRoom >= r.Left) {
        m_meta.LineT(r.Left, r.Top, nearest(r.Right - m_arrowRoom), r.Top);
    } else {
        // The arrow is too short to leave room for its head. This call yields the x where the line
        // must stop, and no value or -1 means that no line is drawn.
        const std::optional<int32_t> back =
            m_meta.DrawAnyWayTr(m_meta.mdc, r.Left, r.Top, xEnd, yE, pen.color, 9, 3, fx, false, false);
        if (back && *back != -1)
            m_meta.LineT(r.Left, r.Top, nearest(*back - 1.0), r.Top);
    }
    m_meta.DrawAnyWayTr(m_meta.mdc, r.Left, r.Top, xEnd, yE, pen.color, 9, 3, fx, true, false);
}

// A work gives a point when it is in progress, when it is late to start and has no predecessors,
// or when it is complete and no successor has started. Milestones are left out of the second case.
bool DwltPainter::frontLinePoint(const CTaskPtr &task)
{
    const CTask &work = *task;
    const float done = m_reached.contains(work.Id) ? 100.0f : work.percent1;
    if (done > 0 && done < 100)
        return true;
    if (m_start + work.drwPS < m_today && done == 0 && ScheduleCalc::GetAllPredecessors(task).isEmpty())
        return work.kind != 里程碑;
    if (done != 100)
        return false;
    bool started = false;
    const QString successors = ScheduleCalc::GetAllSuccessors(task);
    for (const QStringView entry : QStringView(successors).split(u';')) {
        if (entry.isEmpty())
            continue;
        const CTaskPtr next = m_plan.tasks.itemByNumber(RelationEntry::leadingNumber(entry));
        if (!next)
            continue;
        // An unstarted milestone after a complete work is noted as reached and counts as complete
        // if its turn comes later. The first predecessor keeps its point, but a second one then
        // finds the milestone started and gives none. The result therefore depends on the order of
        // the works.
        if (next->percent1 > 0 || m_reached.contains(next->Id))
            started = true;
        else if (next->kind == 里程碑)
            m_reached.insert(next->Id);
    }
    return !started;
}

void DwltPainter::addFrontPoint(const CTaskPtr &task, const Arrow &a)
{
    if (!frontLinePoint(task))
        return;
    const CTask &work = *task;
    // With m_start 100, today 120 and waitTime1 0, a drwCF of 12 lies before today, so drwPS is
    // used; a drwCF of 25 is used itself.
    const double day = work.waitTime1 == 0 && m_start + work.drwCF < m_today ? work.drwPS : work.drwCF;
    const int32_t px = nearest(m_context.xOffset + nearest(x(day)));
    const int32_t py = work.kind == 里程碑 ? a.r.Top + 2 : nearest((a.r.Top + a.r.Bottom) / 2.0);
    m_points.push_back({px, py, work.Id});
}

void DwltPainter::drawFrontLine()
{
    if (!m_front)
        return;
    const int32_t maxBottom = nearest(m_maxBottom / m_sc);
    // The first point stays out of the sort because it anchors the line at the top. The stable
    // sort keeps works on the same row in drawing order.
    std::stable_sort(m_points.begin() + 1, m_points.end(),
                     [](const FrontPoint &a, const FrontPoint &b) { return a.y < b.y; });
    // Brings the line back to the check date's x below the last work, unless that point already
    // lies at or below the clip's bottom.
    if (m_points.back().y < m_clip.Bottom)
        m_points.push_back(
            {nearest(m_context.xOffset + m_qx), m_device == 打印预览 ? maxBottom : m_clip.Bottom, 0});
    m_s.setPen(m_pens.magenta);
    for (size_t i = 1; i < m_points.size(); ++i)
        m_meta.LineT(m_points[i - 1].x, m_points[i - 1].y, m_points[i].x, m_points[i].y);
    if (!m_region) {
        m_s.setPen(m_pens.red);
        const FrontPoint &top = m_points.front();
        m_meta.LineT(top.x, top.y, top.x, m_device == 存图元 ? maxBottom : m_clip.Bottom);
    }
    m_s.setPen(m_pens.black);
}

} // namespace varo
