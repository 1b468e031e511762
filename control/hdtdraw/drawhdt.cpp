/*
 * Paints a bar chart of works onto one surface. DrawHdt guards the surface's state and runs one
 * HdtPainter, whose draw() first settles the scale, the chart's left edge, the region and the
 * check date, because the later steps read those fields. BarTops turns row numbers into pixels and
 * back, which lets drawWorks pass over works far from the clip. A visited work goes through
 * drawWork and drawWorkInRegion, which paint its layers and may add a point to m_front. The front
 * line is joined from those points once the last work is done.
 */
#include "drawhdt.h"

#include "chartparts/notedrawing.h"
#include "hdtlinks.h"
#include "hdtscene.h"
#include "hdttable.h"

#include "base/clock.h"
#include "base/vbnumbers.h"
#include "device/drawobject.h"
#include "device/moxmeta.h"
#include "device/surface.h"
#include "device/surfacekeeper.h"
#include "model/relationentry.h"
#include "views/selectiongrips.h"
#include "schedule/schedulecalc.h"
#include "views/chdt.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace varo {

namespace {

using gfx::Color;
using gfx::Pen;

using namespace gfx::colors;

// Serves both as the view's TStyle and as the style argument of GetTaskRect. Compare stacks the
// actual bar under plan A; Actual stacks plan A, plan B and the actual bar.
enum TimeStyleCode : int16_t { Compare = 0, Actual = 3, PlanA = 5, PlanB = 6 };

int32_t px(double v)
{
    return vb::CLng(v);
}

//! Calls \a visit with the leading number of each entry of \a list before its last ";" until it returns false.
template<typename Visit>
void forEachLeadingNumber(QStringView list, Visit visit)
{
    // Text after the last semicolon is not an entry, so "3;5" yields 3 alone and a list without a
    // semicolon yields nothing.
    for (qsizetype end = list.indexOf(u';'); end >= 0; end = list.indexOf(u';')) {
        if (!visit(RelationEntry::leadingNumber(list.first(end))))
            return;
        list = list.sliced(end + 1);
    }
}

bool contains(const QString &options, QStringView code)
{
    return options.contains(code);
}

gfx::FontSpec fontSpec(const FontType &f, double size)
{
    gfx::FontSpec font;
    font.name = f.FontName;
    font.size = size;
    font.bold = f.FontBold;
    font.italic = f.FontItalic;
    font.underline = f.FontUnderline;
    font.strikethrough = f.FontStrikethru;
    return font;
}

//! A point of the front line and the work it belongs to (0 for the ends).
struct FrontPoint
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t id = 0;
};

/*!
 * The Top of each work's bar as CHDT::GetTaskRect gives it, with the view's
 * constants read once: a drawing asks it of every work of a long plan to
 * pass over those off the screen.
 */
class BarTops
{
public:
    // m_pad is the gap between a row's top and its bar's top: half of what the bar leaves free of
    // the row height, rounded once so that each row gets the same offset.
    explicit BarTops(const CHDT &view)
        : m_view(view), m_unitY(TimeScaledView::UnitY()), m_zoom(view.PFDSX()),
          m_pad(vb::Round((view.RowHeight - view.HdtBarHeightCM() * 567) / m_unitY / 2 * m_zoom))
    {
    }

    int32_t of(const CTask &work) const
    {
        // Works with any other Flow are left to the view's own calculation, as the plain row
        // formula below does not cover them.
        if (work.Flow != 0 && work.Flow != 1)
            return m_view.GetTaskTop(work);
        // The same single-precision steps as the view's row mapping, so the tops agree to the pixel.
        const float row = float(work.HdtRow - 1);
        // HdtRow counts from 1, so row 1 lies at minus the scroll offset. With a pitch of 20
        // pixels, a pad of 3 and no offset, HdtRow 6 gives 5 * 20 + 3 = 103.
        const float y = (row * float(m_view.RowHeight) / m_unitY - float(m_view.OffsetY)) * m_zoom;
        constexpr double limit = 2147483647.0;
        // The clamp keeps a row far outside the picture within the 32-bit range before the
        // conversion, so it ends at the extreme pixel.
        return vb::CLng(std::clamp(double(y) + m_pad, -limit - 1, limit));
    }

    /*!
     * The rows (0-based) whose bar tops lie between the pixels \a top and
     * \a bottom, one more each way for rounding; none when the rows do not
     * advance down the picture.
     */
    std::optional<std::pair<int64_t, int64_t>> rowsBetween(double top, double bottom) const
    {
        const double pitch = double(m_view.RowHeight) / m_unitY * m_zoom;
        // Written as a negated test so that a NaN pitch is refused along with zero and negative
        // ones; the caller then visits the whole list.
        if (!(pitch > 0) || !std::isfinite(pitch))
            return std::nullopt;
        // Inverse of the formula in of(): with a pitch of 20, a pad of 3 and no offset, pixel 103
        // gives row 5.
        const auto rowAt = [&](double y) {
            const double row = ((y - m_pad) / m_zoom + double(m_view.OffsetY)) * m_unitY / double(m_view.RowHeight);
            constexpr double limit = 1e18;
            // The bound of 1e18 fits a 64-bit integer with room to spare, so neither the cast nor
            // the extra row each way can overflow.
            return std::clamp(row, -limit, limit);
        };
        // Continuing that example, pixels 103 to 203 are rows 5 to 10, returned as 4 and 11.
        return std::pair(int64_t(std::floor(rowAt(top))) - 1, int64_t(std::ceil(rowAt(bottom))) + 1);
    }

private:
    const CHDT &m_view;
    float m_unitY;
    float m_zoom;
    double m_pad;
};

// Holds the state of a single drawing and is thrown away after it. It binds references to the
// scene, the view, the layer and the surface, so all of them must outlive it, and meta.mdc must
// not be null when it is built.
class HdtPainter
{
public:
    HdtPainter(const HdtScene &scene, CHDT &view, DrawObject *target, MoxMeta &meta, const RECT &clip, float leftX,
               int32_t *namesRight)
        : m_scene(scene), m_ps(scene.print), m_view(view), m_target(target), m_meta(meta), m_s(*meta.mdc),
          m_clip(clip), m_leftX(leftX), m_p(m_ps.PFDSX()), m_window(m_ps.Device == 窗体), m_tops(view),
          m_namesRight(namesRight)
    {
    }

    // The order is binding. drawTableLines sets m_chartLeft, which the region marks and the check
    // date need; drawRegionMarks narrows m_chartRect before the row lines use it; placeCheckDate
    // must put the first point into m_front before the works add theirs.
    void draw()
    {
        setUp();
        drawTableLines();
        drawRegionMarks();
        placeCheckDate();
        drawRowLines();
        m_s.setTextColor(Color(m_ps.WorkFont().FontColor));
        drawWorks();
        drawFrontLine();
        if (!m_view.blnTimeRegion)
            drawNotes();
    }

private:
    void pen(Color c, int style = gfx::PS_SOLID) { m_s.setPen(Pen{style, 1, c}); }
    void black() { pen(Black); }

    void setUp()
    {
        m_meta.MinX = m_clip.Left;
        m_meta.MinY = m_clip.Top;
        m_meta.maxx = m_clip.Right;
        m_meta.maxy = m_clip.Bottom;
        m_rowH = float(m_view.RowHeight / m_ps.UnitWidthY());
        // Bar heights are whole pixels while the row height keeps its fraction, so that the
        // fraction is not lost when row bands are computed.
        m_barH = px(m_view.HdtBarHeightCM() * 567 / m_ps.UnitWidthY());
        m_comBarH = px(m_view.HdtComBarHCM() * 567 / m_ps.UnitWidthY());
        m_table = HdtTableColumns::of(m_view);
        m_start = m_scene.project.StartDate;
        const FontType work = m_ps.WorkFont();
        const double size = work.FontSize * (m_ps.Device == 打印 ? m_ps.drawPFDSX() : m_p);
        if (m_target)
            m_target->setFont(fontSpec(work, size));
        else
            m_meta.SetFont(fontSpec(work, size));
        m_fre = contains(m_view.HdFree, u"FRE");
        m_sch = contains(m_view.HdFree, u"SCH");
        m_nam = contains(m_view.HdFree, u"NAM");
        m_hol = contains(m_view.HdFree, u"HOL");
        m_log = contains(m_view.HdFree, u"LOG");
        // Starts as the whole clip; the table and then the print region cut it down to the part
        // where bars may appear.
        m_chartRect = m_clip;
        black();
    }

    void drawTableLines()
    {
        if (m_window) {
            m_chartLeft = px(m_leftX);
        } else {
            // The position is summed unrounded and rounded per line, so errors do not pile up
            // across columns. From 10 with widths 50 and 80 at scale 1, lines fall at 60 and 140,
            // and the chart starts at 140.
            double x = m_leftX;
            for (const QString &w : m_table.widths) {
                x += vb::Val(w) * m_p;
                m_meta.LineT(px(x), m_clip.Top, px(x), m_clip.Bottom);
            }
            m_chartLeft = px(x);
        }
        m_chartRect.Left = m_chartLeft;
    }

    void drawRegionMarks()
    {
        if (!m_view.blnTimeRegion)
            return;
        const int32_t sx = px(m_view.GetDateX(m_start + m_view.StartTimeRegion) + m_chartLeft);
        const int32_t ex = px(m_view.GetDateX(m_start + m_view.EndTimeRegion) + m_chartLeft);
        // From here on bars, row lines and separators are confined to the region, since they take
        // their limits from m_chartRect.
        m_chartRect.Left = sx;
        m_chartRect.Right = ex;
        const double h = 8 * m_p;
        const double y1 = m_leftX > 0 ? (m_clip.Top + m_clip.Bottom - h) / 2
                                      : (m_ps.CurPagePicture().MainPicH - h) / 2;
        pen(Blue);
        for (int32_t x : {sx, ex})
            drawBreakMark(x, px(y1), px(px(y1) + h));
        black();
    }

    // One vertical line through the clip, broken by a Z: right by d, slanting down to d left of
    // the line, then back to it. At scale 1, d is 6 and the caller makes the Z 8 high.
    void drawBreakMark(int32_t x, int32_t y1, int32_t y2)
    {
        const int32_t d = px(6 * m_p);
        m_meta.LineT(x, m_clip.Top, x, y1);
        m_meta.LineT(x, y1, x + d, y1);
        m_meta.LineT(x + d, y1, x - d, y2);
        m_meta.LineT(x - d, y2, x, y2);
        m_meta.LineT(x, y2, x, m_clip.Bottom);
    }

    void placeCheckDate()
    {
        // The page model keeps the date the user chose; an early one is moved for this drawing only.
        double date = std::max(m_ps.mCurQFXDate, m_start);
        // Happens when the later of the two dates is zero; the view's start date then gives the
        // line a place on the chart.
        if (date == 0)
            date = m_view.StartDate();
        m_checkX = px(m_view.GetDateX(date) + m_chartLeft);
        // The front line starts at the check date on the top edge of the rows. drawFrontLine
        // relies on this point being there whenever m_sch is set.
        if (m_sch)
            m_front.push_back({m_checkX, px(m_view.GetPosY(0)), 0});
    }

    void drawRowLines()
    {
        if (!m_hol)
            return;
        if (m_view.intHorLineType == 1)
            black();
        else
            pen(Grey, gfx::PS_DOT);
        // An interval below 1 would divide by zero further down or keep the loop from advancing.
        const int32_t every = std::max<int32_t>(1, m_view.intHorLineInterval);
        const double y0 = m_view.GetPosY(0) - 2;
        const double step = vb::Round(m_rowH);
        // Only the rows that can reach the clip are visited, so a long plan costs no more than a screen.
        int64_t first = every;
        // Starts at the last multiple of the interval not below the clip's top. With an interval
        // of 5, a step of 20, y0 at 0 and the top at 1051, 1050 / 20 / 5 is 10.5, so the loop
        // begins at row 50, y 1000.
        if (step > 0)
            first = std::max<int64_t>(every, int64_t(std::floor((m_clip.Top - 1 - y0) / step / every)) * every);
        for (int64_t i = first; i <= m_view.Rows; i += every) {
            const int32_t y = px(y0 + step * double(i));
            // Lines only move down when the step is positive, so the first one past the clip ends
            // the loop.
            if (step > 0 && y > m_clip.Bottom + 1)
                break;
            m_meta.LineT(m_chartLeft, y, m_chartRect.Right, y);
        }
        black();
    }

    // The bars of one work: a is the main or plan A bar, b is plan B and c the actual one. Only a
    // is asked of the view when the style is neither Compare nor Actual.
    struct Bars
    {
        RECT a;
        RECT b;
        RECT c;
    };

    Bars barsOf(const CTask &work) const
    {
        Bars bars;
        const uint8_t style = m_view.TStyle;
        if (style != Compare && style != Actual) {
            bars.a = m_view.GetTaskRect(work);
        } else {
            bars.a = m_view.GetTaskRect(work, PlanA);
            bars.b = m_view.GetTaskRect(work, PlanB);
            // The vertical place is taken from the bar above instead of the view. If a ends at 110
            // and bars are 10 high, b spans 111 to 121, and c spans 122 to 132 under Actual but
            // 111 to 121 under Compare.
            bars.b.Top = bars.a.Bottom + 1;
            bars.b.Bottom = bars.b.Top + m_barH;
            bars.c = m_view.GetTaskRect(work, Actual);
            bars.c.Top = (style == Actual ? bars.b.Bottom : bars.a.Bottom) + 1;
            bars.c.Bottom = bars.c.Top + m_barH;
        }
        for (RECT *r : {&bars.a, &bars.b, &bars.c}) {
            // The view's x positions do not include the table, so the chart's left edge is added
            // to each bar once, here.
            r->Left += m_chartLeft;
            r->Right += m_chartLeft;
        }
        return bars;
    }

    // The region's ends are offsets from the project start, like drwPS and drwPF. A work that
    // touches either end still counts as inside.
    bool outsideRegion(const CTask &work) const
    {
        return m_view.blnTimeRegion
               && (work.drwPF < m_view.StartTimeRegion || work.drwPS > m_view.EndTimeRegion);
    }

    /*!
     * The works in list order, passing over those whose rows and relation
     * lines lie off the clip by the view model's index, unless the front
     * line runs through every work.
     */
    void drawWorks()
    {
        // Bands of rows reaching the clip, and the bars of rows whose band does.
        const double reach = std::abs(m_rowH) + std::abs(m_barH) + 2;
        // The front line needs a look at every work, since one off the screen can still add a
        // point, so no row range is asked for then.
        const auto rows = m_sch ? std::nullopt : m_tops.rowsBetween(m_clip.Top - reach, m_clip.Bottom + reach);
        if (!rows) {
            for (const CTaskPtr &work : m_scene.shown)
                drawWork(work);
            return;
        }
        const std::optional<uint64_t> revision =
            m_scene.changes ? std::optional(m_scene.changes->revision()) : std::nullopt;
        // The plan is handed over only when relation lines are drawn; without them a work's rows
        // alone decide whether it is visited.
        const CTasks *plan = m_log ? m_view.mTasks.get() : nullptr;
        for (int32_t position : m_view.mLinkSpans.visits(m_scene.shown, plan, revision, rows->first, rows->second))
            drawWork(m_scene.shown.Item(position));
    }

    //! The row band is wholly above or below the clip, and no line into the work can cross it.
    bool offScreen(const CTask &work, double top) const
    {
        const bool above = top + m_rowH < m_clip.Top - 1;
        const bool below = top > m_clip.Bottom + 1;
        if (!above && !below)
            return false;
        return !linksMayCross(work, above);
    }

    // Walks the predecessors of a work lying off the clip and stops at the first whose bar top is
    // on the clip or beyond its other side. With the clip starting at 100, a work above it and a
    // predecessor at 300, the line between them crosses the picture and the work must be visited.
    bool linksMayCross(const CTask &work, bool workAbove) const
    {
        if (!m_log || work.join.isEmpty() || !m_view.mTasks)
            return false;
        bool crosses = false;
        forEachLeadingNumber(work.join, [&](double number) {
            const CTaskPtr pred = m_view.mTasks->itemByNumber(number);
            // An unknown predecessor leaves the question open, so the work is kept rather than
            // passed over.
            if (!pred) {
                crosses = true;
                return false;
            }
            // A predecessor without a row gets no line from DrawHdtTaskLinks either, so it cannot
            // make the work visible.
            if (pred->HdtRow <= 0)
                return true;
            const int32_t predTop = m_tops.of(*pred);
            crosses = workAbove ? predTop >= m_clip.Top - 1 : predTop <= m_clip.Bottom + 1;
            return !crosses;
        });
        return crosses;
    }

    void drawWork(const CTaskPtr &task)
    {
        const CTask &work = *task;
        if (outsideRegion(work))
            return;
        const double rowTop = m_tops.of(work) - (m_rowH - m_barH) / 2.0;
        // Recorded before the off-screen test, because the front line's tail ends at the row of
        // the last work reached, drawn or not.
        m_lastRowBottom = rowTop + m_rowH;
        // Such a work may carry a front point, so it goes on to addFrontPoint even when its row is
        // off the screen.
        const bool frontWork = m_sch && work.kind == 一般工作;
        if (!frontWork && offScreen(work, rowTop))
            return;
        drawTableRow(work, rowTop);
        // Pushed after the table row, which lies outside the region. QRect corners are inclusive,
        // hence the minus 1 at the right and bottom. The drawing sits in a method of its own so
        // that its early return still reaches popClip.
        if (m_view.blnTimeRegion)
            m_s.pushClip(QRect(QPoint(m_chartRect.Left, m_chartRect.Top),
                               QPoint(m_chartRect.Right - 1, m_chartRect.Bottom - 1)));
        drawWorkInRegion(task, rowTop);
        if (m_view.blnTimeRegion)
            m_s.popClip();
    }

    void drawWorkInRegion(const CTaskPtr &task, double rowTop)
    {
        const CTask &work = *task;
        Bars bars = barsOf(work);
        RECT &a = bars.a;
        if (work.FT != 0)
            a.Bottom = a.Top + m_comBarH;
        const bool previewFlow = m_ps.Device == 打印预览 && m_view.FlowStyle != 0;
        // Links go first, so bars cover them, and they use the bar before clipToChart trims it, so
        // that they end at its real ends.
        if (!(work.Flow == 2 && previewFlow))
            DrawHdtTaskLinks(m_scene, m_view, m_meta, work, a, m_clip, m_chartLeft);
        drawFlowSeparator(work, a);
        // Must come before clipToChart: a bar from 100 to 300 at 25 percent has its point at 150,
        // while one trimmed to start at 200 would give 225.
        addFrontPoint(task, a);
        clipToChart(a);
        const double freeEnd = freeFloatEnd(work, a);
        // Reaches to the end of the free float, so a work whose bar is outside the chart but whose
        // float is inside still gets drawn.
        const RECT extent{a.Left, px(rowTop), px(freeEnd), px(rowTop + m_rowH)};
        if (!RectInRect(extent, m_chartRect, false))
            return;
        // drawBody must precede drawFreeFloat, because it flips m_alternate, which decides which
        // way the float of a flow work is shifted.
        drawBody(work, bars, previewFlow);
        drawFreeFloat(work, a, freeEnd, previewFlow);
        drawProgress(work, a);
        drawName(work, a, freeEnd);
    }

    void drawTableRow(const CTask &work, double rowTop)
    {
        if (m_window || !m_scene.grid)
            return;
        RECT row{px(m_leftX), px(rowTop), px(m_leftX), px(rowTop + m_rowH)};
        if (work.Flow == 2 && m_view.FlowStyle != 0 && m_view.FlowStyle != 1) {
            const CTaskPtr parent = work.Parent();
            // The label is written once per parent, at the work of its highest section. A work
            // named "Pier.2" gives the label "Pier".
            if (m_view.FlowStyle == 2 && parent && work.FlowSect == parent->MaxSec())
                DrawHdtFlowLabelRow(m_meta, row, m_table, work.Name.section(u'.', 0, 0), m_p,
                                    m_view.GridsAllWidth());
            return;
        }
        // A row that runs more than a pixel past the clip's bottom gets no cells, so the page
        // never ends in a cut line of text.
        if (RectInRect(row, m_clip, false) && row.Bottom <= m_clip.Bottom + 1) {
            black();
            DrawHdtTableCells(m_meta, row, m_table, work, *m_scene.grid, m_p);
        }
    }

    void drawFlowSeparator(const CTask &work, const RECT &a)
    {
        if (work.Flow != 2 || m_hol)
            return;
        const CTaskPtr parent = work.Parent();
        if (!parent)
            return;
        bool below = false;
        if (m_view.FlowStyle == 1) {
            const QStringList parts = parent->FlowInfo.split(u',');
            // The first comma-separated field less one is the last FlowNo: with "4,3" the line
            // goes under the work whose FlowNo is 3. A text without a comma gives no line.
            below = parts.size() >= 2 && vb::Val(parts[0]) - 1 == work.FlowNo;
        } else if (m_view.FlowStyle == 2) {
            below = work.FlowSect == parent->MaxSec();
        }
        if (!below)
            return;
        pen(Grey, gfx::PS_DOT);
        const int32_t y = px(a.Bottom + m_rowH / 3);
        m_meta.LineT(m_chartLeft, y, m_chartRect.Right, y);
        black();
    }

    //! Whether any successor of a complete work has started. A milestone
    //! after the work is reached with it, so it counts as started here; the
    //! drawing leaves its percentage as stored.
    bool successorStarted(const CTaskPtr &task) const
    {
        const QString list = ScheduleCalc::GetAllSuccessors(task);
        bool started = false;
        forEachLeadingNumber(list, [&](double number) {
            const CTaskPtr next = m_view.mTasks ? m_view.mTasks->itemByNumber(number) : nullptr;
            // A successor that cannot be found counts as started and ends the search. An empty
            // list leaves the result false, so a complete work with no successor keeps its front
            // point.
            started = !next || next->percent1 > 0 || next->kind == 里程碑;
            return !started;
        });
        return started;
    }

    // A work in progress puts its point at its share of the bar: 25 percent of 100 to 300 gives
    // 150. An unstarted work counts only if it has no predecessor and should have begun before
    // today by the clock, not by the check date. A complete one counts while no successor has
    // started.
    void addFrontPoint(const CTaskPtr &task, const RECT &a)
    {
        const CTask &work = *task;
        if (!m_sch || work.kind != 一般工作)
            return;
        const float done = work.percent1;
        bool point = done > 0 && done < 100;
        if (done == 0)
            point = ScheduleCalc::GetAllPredecessors(task).isEmpty()
                    && m_start + work.drwPS < Clock::current().todaySerial();
        else if (done == 100)
            point = !successorStarted(task);
        if (point)
            m_front.push_back({px(a.Left + done * (a.Right - a.Left) / 100.0), px((a.Top + a.Bottom) / 2.0),
                               work.Id});
    }

    void clipToChart(RECT &a) const
    {
        // Only a bar that straddles an edge is trimmed. One wholly outside keeps its coordinates,
        // so the extent test afterwards sees its true place.
        if (a.Left < m_chartRect.Left && a.Right > m_chartRect.Left)
            a.Left = m_chartRect.Left;
        if (a.Right > m_chartRect.Right && a.Left < m_chartRect.Right)
            a.Right = m_chartRect.Right;
    }

    // Without a float to show this is the bar's right end, so the extent and the name's position
    // need no case of their own.
    double freeFloatEnd(const CTask &work, const RECT &a) const
    {
        if (m_fre && work.PlanTime > 0 && !m_view.blnTimeRegion)
            return m_view.GetDateX(m_start + work.drwEF + work.drwFF) + m_chartLeft;
        return a.Right;
    }

    void drawBody(const CTask &work, const Bars &bars, bool previewFlow)
    {
        const RECT &a = bars.a;
        // This also selects the brush on the layer, so it must run before the rectangles below are
        // filled.
        const std::optional<gfx::Brush> brush = SelectBarBrush(m_scene, work, m_meta);
        static constexpr int32_t thinnest = 3;
        // On a bar under 3 pixels high the outline would hide the filling, so the outline takes
        // the brush's colour.
        if (a.Bottom - a.Top < thinnest)
            pen(brush ? brush->color : Black);
        else
            black();
        if (work.kind == 里程碑) {
            // A diamond centred on the bar's left end. For a left of 100, a top of 10 and a bottom
            // of 20, h is 5 and the corners are (100,20), (95,15), (100,10) and (105,15), with the
            // first repeated to close it.
            const int32_t h = px((a.Bottom - a.Top) / 2.0);
            const POINTAPI d[] = {{a.Left, a.Bottom},
                                  {a.Left - h, a.Bottom - h},
                                  {a.Left, a.Bottom - 2 * h},
                                  {a.Left + h, a.Bottom - h},
                                  {a.Left, a.Bottom}};
            m_meta.DrawPolygon(&m_s, 5, d, Color(m_ps.WGJC), Black);
        } else if (work.kind == 摘要工作 || work.kind == 工作计划) {
            m_meta.DrawMain(a, 0, brush);
        } else if (work.Flow > 1 && previewFlow) {
            m_meta.Rectrgn(a.Left, a.Top, a.Right, a.Bottom);
            if (m_view.TStyle == Compare)
                fill(bars.c, Yellow);
            m_alternate = !m_alternate;
        } else {
            m_meta.Rectrgn(a.Left, a.Top, a.Right, a.Bottom);
            drawComparison(work, bars);
            drawConstraint(work, a);
        }
        black();
    }

    // Replaces the brush selected on the layer, so whoever draws next must select its own.
    void fill(const RECT &r, Color c)
    {
        m_meta.SetBrush(c, 0);
        m_meta.Rectrgn(r.Left, r.Top, r.Right, r.Bottom);
    }

    void drawComparison(const CTask &work, const Bars &bars)
    {
        const uint8_t style = m_view.TStyle;
        if (style != Compare && style != Actual)
            return;
        const RECT &a = bars.a;
        const RECT &c = bars.c;
        black();
        // Nothing done yet: an empty frame as wide as the plan bar stands in the actual row.
        if (work.percent1 <= 0 && work.factS <= 0) {
            fill(RECT{a.Left, c.Top, a.Right, c.Bottom}, White);
        } else {
            fill(c, White);
            m_meta.SetBrush(Color(m_ps.WdoneC), m_ps.StyleDone);
            // The done part covers the white bar from its left: 40 percent of 100 to 300 ends at
            // 180.
            m_meta.Rectrgn(c.Left, c.Top, px(c.Left + work.percent1 * (c.Right - c.Left) / 100.0), c.Bottom);
        }
        if (style == Actual)
            fill(bars.b, Green);
    }

    void drawConstraint(const CTask &work, const RECT &a)
    {
        if (!m_view.blnShowForceTime || (work.forceType != 1 && work.forceType != 2))
            return;
        const int32_t mid = px((a.Top + a.Bottom) / 2.0);
        const bool start = work.forceType == 1;
        // Type 1 marks the beginning of the day and type 2 its end, hence the added day. The
        // triangle points at that edge: for x at 200 its tip and back are at 199 and 196 for type
        // 1, and at 201 and 204 for type 2.
        const double x = m_view.GetDateX(work.forceTime + (start ? 0 : 1)) + m_chartLeft;
        const double tip = start ? x - 1 : x + 1;
        const double back = start ? x - 4 : x + 4;
        const POINTAPI t[] = {{px(tip), mid}, {px(back), a.Top}, {px(back), a.Bottom}};
        m_meta.DrawPolygon(&m_s, 3, t, Color(m_ps.WGJC));
    }

    void drawFreeFloat(const CTask &work, const RECT &a, double freeEnd, bool previewFlow)
    {
        if (work.drwFF <= 0 || !m_fre || work.kind == 里程碑)
            return;
        m_meta.SetBrush(Color(m_ps.WfreeC), m_ps.StyleFree);
        double top = a.Top;
        double bottom = a.Bottom;
        if (work.Flow == 2 && previewFlow) {
            // Neighbouring flow works shift their floats in opposite directions by a tenth of a
            // row, 2 pixels for a row of 20, so that overlapping ones can be told apart.
            const double shift = (m_alternate ? 1 : -1) * m_rowH / 10;
            top += shift;
            bottom += shift;
        }
        m_meta.Rectrgn(a.Right, px(top), px(freeEnd), px(bottom));
    }

    void drawProgress(const CTask &work, const RECT &a)
    {
        if (!m_sch || !(work.drwCF > work.drwPS))
            return;
        pen(Yellow);
        m_meta.SetBrush(Yellow, 0);
        // The strip fills the middle third: on a bar 12 high it runs from 4 to 8 below the top. At
        // least one pixel keeps it from vanishing on thin bars.
        const double t = std::max(1.0, (a.Bottom - a.Top) / 3.0);
        m_meta.Rectrgn(a.Left, px(a.Top + t), px(a.Left + work.percent1 * (a.Right - a.Left) / 100.0),
                       px(a.Top + 2 * t));
        black();
    }

    void drawName(const CTask &work, const RECT &a, double freeEnd)
    {
        const bool flowName = work.Flow == 2 && m_ps.Flag == 横道图;
        // In the flow styles only flow works are named, and those only when the page's Flag is
        // 横道图.
        if (!m_nam || (m_view.FlowStyle != 0 && !flowName))
            return;
        m_s.setTextColor(Color(m_ps.WorkFont().FontColor));
        double x = freeEnd;
        // These kinds need a wider gap, as a milestone's diamond reaches past the bar's end. With
        // a bar height of 0.5 and scale 1, a milestone's name starts 20 + 4 pixels after it and a
        // summary's 10 + 4.
        if (work.kind == 摘要工作 || work.kind == 工作计划)
            x += m_view.HdtBarHeightCM() * 20 * m_p;
        else if (work.kind == 里程碑)
            x += m_view.HdtBarHeightCM() * 40 * m_p;
        QString text = work.Name;
        if (m_sch)
            text = vb::singleText(work.percent1) + u"%  " + work.Name;
        const int32_t left = px(x + 4 * m_p);
        m_meta.TextPnt(text, left, px(a.Top - m_p), 上左对齐);
        if (m_namesRight)
            *m_namesRight = std::max(*m_namesRight, left + m_s.textExtent(text).width());
    }

    void drawFrontLine()
    {
        if (!m_sch)
            return;
        // placeCheckDate has added a point under the same condition, so back() has an element. A
        // line that ends above the clip's bottom is led back to the check date at the last row's
        // bottom.
        if (m_front.back().y < m_clip.Bottom)
            m_front.push_back({m_checkX, px(m_lastRowBottom), 0});
        pen(Magenta);
        for (size_t i = 1; i < m_front.size(); ++i)
            m_meta.LineT(m_front[i - 1].x, m_front[i - 1].y, m_front[i].x, m_front[i].y);
        if (!m_view.blnTimeRegion) {
            pen(Red);
            m_meta.LineT(m_checkX, m_front.front().y, m_checkX, m_clip.Bottom);
        }
        black();
    }

    void drawNotes()
    {
        const int32_t shift = m_window ? px(m_leftX) : m_chartLeft;
        const bool printer = m_ps.Device == 打印;
        const float fx = printer ? m_ps.drawPFDSX() : m_p;
        const float arrowFx = printer ? m_p : 1;
        // Notes go through the same surface as the bars, so they reach the metafile and the printer too.
        DrawObject own(&m_s);
        // The caller's object is used only when it draws on this very surface; for any other
        // target the notes would land elsewhere.
        DrawObject &obj = m_target && m_target->hdc() == &m_s ? *m_target : own;
        NoteDrawing notes(m_view, {shift, m_p, 1});
        for (const CTxtPtr &txt : *m_view.DTXTS) {
            if (txt->mText.isEmpty() || txt->TxtType != 0)
                continue;
            // Only the note being moved in the window is shown with focus, matched by its number
            // written as text.
            const bool focus = m_window && m_view.NowWork == 正在移动
                               && QString::number(txt->Id) == m_view.CatchName;
            notes.drawText(*txt, obj, fx, arrowFx, focus);
        }
        // The object may belong to the caller, so the styles the notes changed are put back to
        // plain values.
        obj.setFontItalic(false);
        obj.setFontBold(false);
        for (const CPicPtr &pic : *m_view.DPICS)
            notes.drawPicture(*pic, obj);
        obj.DrawStyle = gfx::PS_SOLID;
        obj.FillStyle = 1;
        obj.ForeColor = 0;
    }

    const HdtScene &m_scene;
    PrintSet &m_ps;
    CHDT &m_view;
    DrawObject *m_target;
    MoxMeta &m_meta;
    gfx::Surface &m_s;
    RECT m_clip;
    float m_leftX;
    float m_p;
    bool m_window;
    BarTops m_tops;
    int32_t *m_namesRight;
    float m_rowH = 0;
    int32_t m_barH = 0;
    int32_t m_comBarH = 0;
    HdtTableColumns m_table;
    double m_start = 0;
    bool m_fre = false;
    bool m_sch = false;
    bool m_nam = false;
    bool m_hol = false;
    bool m_log = false;
    // The pixel at which the view's x of 0 lies; it is added to every GetDateX and GetTaskRect
    // result.
    int32_t m_chartLeft = 0;
    RECT m_chartRect;
    int32_t m_checkX = 0;
    double m_lastRowBottom = 0;
    // Flips with each flow work drawn in the preview, so it depends on the order of drawing.
    bool m_alternate = false;
    std::vector<FrontPoint> m_front;
};

} // namespace

// Has an effect beyond its result: the brush becomes the layer's current one, and later rectangles
// are filled with it.
std::optional<gfx::Brush> SelectBarBrush(const HdtScene &scene, const CTask &work, MoxMeta &meta)
{
    const PrintSet &ps = scene.print;
    if (work.FT == 0)
        return meta.SetBrush(Color(ps.WGJC), ps.StyleGJ);
    return meta.SetBrush(Color(ps.WYBC), ps.StyleYB);
}

void DrawHdt(const HdtScene &scene, CHDT &view, DrawObject *target, MoxMeta &meta, const RECT &clip, float leftX,
             int32_t *namesRight)
{
    // The painter binds a reference to the surface, so a layer without one must be turned away
    // before it is built.
    if (!meta.mdc)
        return;
    // The pen and background mode come back however the drawing ends. Texts go out transparent
    // meanwhile, as on the pictures the charts were drawn on: names never blank out a bar or a line.
    const gfx::SurfaceKeeper keep(*meta.mdc, {gfx::SurfacePart::BkMode, gfx::SurfacePart::Pen});
    meta.mdc->setBkMode(gfx::TRANSPARENT);
    HdtPainter(scene, view, target, meta, clip, leftX, namesRight).draw();
}

} // namespace varo
