/*
 * Paints one band of a time axis together with the date-bound background of the chart: dotted
 * lines, shaded rest days, and the start and end lines. DrawTimeRuler hands the work to a
 * RulerPainter, which fixes font, rows and target surface before a loop walks the axis one day at
 * a time. The loop closes row cells at their boundaries and collects line positions and rest-day
 * runs, which are painted after it ends. DrawTimeRulerOnPicture prepares two pictures for a top
 * band, and AdjustRulerInterval changes ruler intervals when cells get too narrow or too wide.
 */
#include "chartparts/timeruler.h"

#include "base/vberror.h"
#include "base/vbnumbers.h"
#include "device/drawobject.h"
#include "device/moxmeta.h"
#include "device/surface.h"
#include "device/printset.h"
#include "model/ccalendar.h"
#include "model/counteddays.h"
#include "model/cproject.h"
#include "model/drawingend.h"
#include "views/timescaledview.h"

#include <cmath>
#include <optional>
#include <vector>

namespace varo {

namespace {

using gfx::Color;
using gfx::Pen;

using gfx::colors::Blue;
using gfx::colors::White;
constexpr Color DotGrey = gfx::colors::Grey;
constexpr Color Light = 0xF0F0F0;
//! The system's button-highlight colour.
constexpr Color ButtonHighlight = 0xFFFFFF;
//! The narrowest day the day loop steps by, so a loop over a near-zero axis still ends soon.
constexpr float NarrowestDay = 0.2f;

int32_t px(double v)
{
    return vb::CLng(v);
}

//! Days between day numbers, from the width of a day at scale 1.
int32_t labelStepOf(float unitX)
{
    // Wide days get close labels: a width of 10 gives 5, a width of 6 gives 10. From 4 down the
    // step is a multiple of 10 that grows as days narrow: 2 gives 10 * floor(1.5 + 1) = 20, and
    // 0.5 gives 70.
    if (unitX > 8)
        return 5;
    if (unitX > 4)
        return 10;
    // Negated so that NaN is refused along with zero and negative widths.
    if (!(unitX > 0))
        throw VbError(VbError::DivisionByZero);
    // A near-zero width would ask for more days between labels than any axis shows.
    static constexpr double widest = 1e8;
    return 10 * int32_t(std::min(widest, std::floor(3 / double(unitX) + 1)));
}

// Moves a boundary on by the ruler's whole interval, one scale unit at a time. Flooring keeps it
// on a whole day, which the day loop's equality tests need, and at least one unit is taken even if
// the interval is 0.
double advance(const CTimeRuler &ruler, double day)
{
    const int16_t times = std::max<int16_t>(1, ruler.Interval());
    for (int16_t i = 0; i < times; ++i)
        day = std::floor(ruler.GetNextScaleDate(day));
    return day;
}

//! Integer quotient as the ruler counts it: both operands rounded, the result truncated.
int64_t quotient(double a, double b)
{
    // Truncation goes toward zero, so -10 by 7 gives -1, not -2; dayLoop relies on this for days
    // before the project start. The divisor must not round to 0.
    return int64_t(vb::Round(a)) / int64_t(vb::Round(b));
}

// One row of the band. Its cell is the one being built: top and bottom stay fixed after layout,
// while left and right travel along the axis.
struct Row
{
    RECT cell;
    bool shown = false;
};

// Holds the state of one band's drawing. The view must have a RulerSet, and all that is passed by
// reference or pointer must outlive the painter, except the two rectangles, which are copied.
class RulerPainter
{
public:
    RulerPainter(const TimeRulerScene &scene, const TimeScaledView &view, DrawObject *rulerObj, MoxMeta &meta,
                 const RECT &band, DrawObject *chartObj, const RECT &chart, bool top)
        : m_scene(scene), m_ps(scene.print), m_view(view), m_axis(*view.RulerSet), m_rulerObj(rulerObj),
          m_meta(meta), m_band(band), m_chartObj(chartObj), m_chart(chart), m_top(top),
          m_metafile(m_ps.Device == 存图元), m_printer(m_ps.Device == 打印)
    {
    }

    // The order matters: rows are laid out before anything uses m_rowH, and the target is selected
    // before the first line goes out. The label and tick steps must be known before dayLoop.
    void draw()
    {
        setFont();
        prepareChart();
        layoutRows();
        // On devices other than 窗体 a switched-off time scale leaves just the info-bar lines.
        const bool reduced = !m_ps.bShowTimeScale && m_ps.Device != 窗体;
        selectTarget();
        if (!m_meta.mdc)
            return;
        if (!reduced) {
            drawOutline();
            m_meta.mdc->setTextColor(Color(m_ps.TimeFont().FontColor));
            m_labelStep = labelStepOf(m_ps.UnitX());
            // The added 0.1 keeps a label step of 5 off the tie at 0.5: 0.6 rounds to 1, where 0
            // would make dayCountCell divide by zero. A label step of 20 gives 2.1, so a tick
            // every 2 days.
            m_tickStep = int32_t(vb::Round(m_labelStep / 10.0 + 0.1));
        }
        drawInfoBarLines();
        if (!reduced) {
            dayLoop();
            if (m_top)
                drawStartEndLines();
        }
        restoreChart();
    }

    void restore()
    {
        if (m_kept && m_meta.mdc) {
            m_meta.mdc->setPen(m_kept->first);
            m_meta.mdc->setBrush(m_kept->second);
            m_meta.mdc->setBkMode(m_keptBkMode);
        }
    }

private:
    void setFont()
    {
        const FontType f = m_ps.TimeFont();
        gfx::FontSpec font;
        font.name = f.FontName;
        font.bold = f.FontBold;
        font.italic = f.FontItalic;
        if (m_metafile) {
            font.size = f.FontSize * m_ps.PFDSX();
            m_meta.SetFont(font);
        } else if (m_rulerObj) {
            font.size = f.FontSize * (m_printer ? m_ps.drawPFDSX() : m_ps.PFDSX());
            m_rulerObj->setFont(font);
            // Time lines and rest-day boxes stop this far inside the chart's top and bottom; for a
            // metafile it stays 0.
            m_inset = m_printer ? 4 : 1;
        }
    }

    void prepareChart()
    {
        if (!m_chartObj)
            return;
        m_chartFill = m_chartObj->FillColor;
        m_chartFore = m_chartObj->ForeColor;
        m_chartObj->ForeColor = Light;
        m_chartObj->FillColor = Light;
        m_chartObj->FillStyle = 0;
        m_chartObj->DrawStyle = gfx::PS_SOLID;
        m_chartObj->DrawWidth = 1;
    }

    void restoreChart()
    {
        if (!m_chartObj)
            return;
        m_chartObj->FillColor = m_chartFill;
        m_chartObj->ForeColor = m_chartFore;
    }

    // A main ruler with the scale 无 has no row, but dayLoop still steps through its boundaries in
    // a cell of zero height.
    bool noMainRow() const { return m_axis.MainRuler()->Scales() == u"无"; }

    // Splits the band evenly among its rows. With all three and a height of 60, a top band has day
    // counts at 0 to 20, the main ruler at 20 to 40 and the second row at 40 to 60. Below the
    // chart the order is reversed, so the second row is next to the chart in both.
    void layoutRows()
    {
        const bool days = m_axis.ShowDays();
        int rows = days ? 3 : 2;
        if (noMainRow())
            --rows;
        m_rowH = float(m_band.Bottom - m_band.Top) / float(rows);
        const double t = m_band.Top;
        const double h = m_rowH;
        const double mainH = noMainRow() ? 0 : h;
        const auto row = [&](double top, double bottom) {
            return RECT{m_band.Left, px(top), m_band.Left, px(bottom)};
        };
        if (m_top) {
            const double first = days ? t + h : t;
            m_days.cell = row(t, t + h);
            m_main.cell = row(first, first + mainH);
            m_second.cell = row(first + mainH, first + mainH + h);
        } else {
            m_second.cell = row(t, t + h);
            m_main.cell = row(t + h, t + h + mainH);
            m_days.cell = row(m_band.Bottom - h, m_band.Bottom);
        }
        m_days.shown = days;
        m_main.shown = !noMainRow();
        m_second.shown = true;
    }

    void selectTarget()
    {
        if (m_rulerObj && m_meta.mdc != m_rulerObj->hdc())
            m_meta.GetHDC(m_rulerObj->hdc());
        if (m_rulerObj)
            m_rulerObj->DrawWidth = 1;
        gfx::Surface *s = m_meta.mdc;
        if (!s)
            return;
        // Saved before the first change below; while it is empty, restore() touches nothing.
        m_kept = std::make_pair(s->pen(), s->brush());
        m_keptBkMode = s->bkMode();
        // Labels go out transparent, as on the pictures the rulers were drawn on.
        s->setBkMode(gfx::TRANSPARENT);
        rulerPen();
        s->setBrush(gfx::Brush{gfx::BS_NULL, 0, 0});
    }

    void rulerPen() { m_meta.mdc->setPen(Pen{gfx::PS_SOLID, 1, Color(m_ps.TimeFont().FontColor)}); }

    void drawOutline()
    {
        const RECT &b = m_band;
        if (b.Top == b.Bottom)
            return;
        m_meta.LineT(b.Left, b.Top, b.Right, b.Top);
        m_meta.LineT(b.Right, b.Top, b.Right, b.Bottom);
        m_meta.LineT(b.Left, b.Top, b.Left, b.Bottom);
        m_meta.LineT(b.Left, b.Bottom, b.Right, b.Bottom);
        // A missing main row needs no case of its own: with day counts and one other row, m_rowH
        // is half the band and y2 falls on its bottom edge.
        const int32_t y1 = px(b.Top + m_rowH);
        m_meta.LineT(b.Left, y1, b.Right, y1);
        if (m_axis.ShowDays()) {
            const int32_t y2 = px(b.Top + 2.0 * m_rowH);
            m_meta.LineT(b.Left, y2, b.Right, y2);
        }
    }

    void drawInfoBarLines()
    {
        if (m_ps.Flag != 双代号 || !m_scene.bShowInfoBar)
            return;
        const RECT &b = m_band;
        if (!m_top) {
            m_meta.LineT(b.Left, b.Top, b.Left, b.Bottom);
            return;
        }
        if (m_ps.blnShowRes() && (m_ps.mCurPageX == -1 || m_ps.mCurPageX == 0))
            m_meta.LineT(b.Left, b.Top, b.Left, m_chart.Bottom);
        // The title box left of the band gets a bottom edge, a right edge and a diagonal from
        // upper left to lower right that splits it in two.
        if (m_ps.bDrawTimelineTitle) {
            const int32_t xL = px(b.Left - m_ps.PFDSX() * m_scene.mInfoBarW);
            m_meta.LineT(xL, b.Bottom, b.Left, b.Bottom);
            m_meta.LineT(b.Left, b.Top, b.Left, b.Bottom);
            m_meta.LineT(xL, b.Top, b.Left, b.Bottom);
        }
    }

    bool rowsDrawn() const { return m_metafile || m_rulerObj; }

    // At step d, x is where day d - 1 ends and day d begins. A boundary on d therefore closes the
    // cell begun at ms or bs and opens the next one there. m and b hold the next boundaries of the
    // main and second rows, g the number of the ruler in force for the second row.
    void dayLoop()
    {
        const double s = m_scene.project.StartDate;
        // Cells close where the running day equals a boundary, so the first day and every boundary are whole days.
        const double f = std::floor(m_view.LeftDay == 0 ? s : m_view.LeftDay);
        const CTimeRuler &main = *m_axis.MainRuler();
        const CTimeRuler &base = *m_axis.Ruler(0);
        double m = std::floor(main.GetNextScaleDate(f));
        double b = 0;
        // A 天 ruler counts cells from the project start, so they don't shift with the first
        // visible day. With start 100 and step 7, first day 110 gives q = 1 and boundary 114;
        // first day 90 gives q = -1 and boundary 93.
        if (base.Scales() == u"天") {
            const int32_t step = std::max<int16_t>(1, base.Interval());
            const int64_t q = quotient(f - s, step);
            b = f >= s ? s + double(q + 1) * step : s + double(q) * step;
        } else {
            b = std::floor(base.GetNextScaleDate(f));
        }
        double ms = f;
        double bs = f;
        int16_t g = 0;
        const float p = m_ps.PFDSX();
        double x = m_band.Left + m_view.GetDateX(f - 1);
        for (double d = f;; d += 1) {
            const double before = x;
            x += p * std::max(NarrowestDay, m_axis.GetDateWidth(d - 1));
            // x stops growing if the scale is 0 or not a number. It would then never pass the
            // band's right edge, and the loop would run on to the last date.
            if (!(x > before))
                break;
            // The day after the last date only closes the cells of the last day; no date is asked of it.
            const bool pastDates = d > double(CountedDays::last);
            const bool last = pastDates || x > m_band.Right;
            if (last) {
                // Makes both rows close their open cell on this day; closeCell cuts it at the
                // band's right edge.
                m = d;
                b = d;
            }
            if (rowsDrawn() && m_days.shown && !last)
                dayCountCell(x, d, s);
            if (d == m) {
                mainCell(x, main.GetDateName(s, ms));
                ms = d;
                if (!last)
                    m = advance(main, m);
            }
            // Where another ruler takes over, the open cell ends early and the next boundary is
            // counted from this day with the new ruler.
            if (m_axis.GetDateRuler(d) != g)
                b = d;
            if (d == b) {
                secondCell(x, s, bs, d);
                bs = d;
                g = m_axis.GetDateRuler(d);
                if (!last)
                    b = advance(*m_axis.Ruler(g), b);
            }
            if (!pastDates && m_scene.calendar.IsRest(d))
                extendRest(d);
            else
                flushRest();
            if (last)
                break;
        }
        flushRest();
        // The background goes on after the loop, each kind with its pen and brush chosen once:
        // boxes after lines, as each rest day's box covered the line at its left edge.
        drawTimeLines();
        drawRestDays();
    }

    //! Rest days next to each other are shaded as one box: the same pixels, far fewer fills on a long axis.
    void extendRest(double d)
    {
        // The end is exclusive: rest days 6 and 7 are kept as 6 to 8. dayLoop flushes at each
        // working day, so a run has no gaps.
        if (!m_restRun)
            m_restRun = std::make_pair(d, d + 1);
        else
            m_restRun->second = d + 1;
    }

    void flushRest()
    {
        if (m_restRun)
            m_restRuns.push_back(*m_restRun);
        m_restRun.reset();
    }

    // Draws the tick of day n, counted from the project start, and one day later the number n - 1.
    // With a label step of 20, the tick is full height at 20, two thirds at 10 and one third at 4.
    // Days before the start get ticks but no number, as a negative remainder is never 1.
    void dayCountCell(double x, double d, double s)
    {
        RECT &r = m_days.cell;
        r.Right = px(x);
        const int64_t n = int64_t(vb::Round(d - s));
        if (n % m_tickStep == 0) {
            double len = m_rowH / 3;
            if (n % m_labelStep == 0)
                len = m_rowH;
            else if (n % 5 == 0)
                len = m_rowH * 2 / 3;
            m_meta.LineT(r.Right, r.Bottom, r.Right, px(r.Bottom - len));
        }
        if (n % m_labelStep == 1) {
            QString t = QString::number(n - 1);
            // The number straddles the full tick at r.Left, half on each side. A space makes its
            // length even: 100 is padded to four characters and split into a space with 1, and 00.
            if (t.size() % 2 == 1)
                t.prepend(u' ');
            const qsizetype half = t.size() / 2;
            const int32_t y = px(r.Bottom - m_rowH);
            m_meta.TextPnt(t.left(half), r.Left, y, 上右对齐);
            m_meta.TextPnt(t.mid(half), r.Left, y, 上左对齐);
        }
        r.Left = r.Right;
    }

    void closeCell(RECT &cell, double x)
    {
        cell.Right = std::min(px(x), m_band.Right);
    }

    void mainCell(double x, const QString &label)
    {
        RECT &c = m_main.cell;
        closeCell(c, x);
        if (rowsDrawn() && m_main.shown) {
            m_meta.TextRectA(label, c, 水平垂直居中);
            m_meta.LineT(c.Left, c.Top, c.Left, c.Bottom);
        }
        c.Left = c.Right;
    }

    void secondCell(double x, double s, double bs, double d)
    {
        RECT &c = m_second.cell;
        closeCell(c, x);
        if (rowsDrawn()) {
            // Day d may already belong to the next ruler, so the day before it decides which ruler
            // names the cell.
            const int16_t segment = m_axis.GetDateRuler(d - 1);
            const QString label = m_axis.Ruler(segment)->GetDateName(s, bs);
            if (segment > 0) {
                m_meta.mdc->setBrush(gfx::Brush{gfx::BS_SOLID, ButtonHighlight, 0});
                m_meta.Rectrgn(c.Left, c.Top, c.Right + 1, c.Bottom + 1);
                m_meta.mdc->setBrush(gfx::Brush{gfx::BS_NULL, 0, 0});
            }
            m_meta.TextRectA(label, c, 水平垂直居中);
            m_meta.LineT(c.Left, c.Top, c.Left, c.Bottom);
        }
        // A cell starting on the band's left edge gets no line down the chart.
        if (c.Left > m_band.Left)
            m_timeLines.push_back(c.Left);
        c.Left = c.Right;
    }

    // Without a ruler object the lines go out through m_meta whatever verticalTimeLines says; with
    // one they go to the chart's own surface, and only if that setting is on.
    void drawTimeLines()
    {
        const int32_t top = m_chart.Top + m_inset;
        const int32_t bottom = m_chart.Bottom - m_inset;
        const Pen dotted{gfx::PS_DOT, 1, DotGrey};
        if (!m_rulerObj) {
            m_meta.mdc->setPen(dotted);
            for (int32_t x : m_timeLines)
                m_meta.LineT(x, top, x, bottom);
            rulerPen();
            return;
        }
        if (!m_chartObj || !m_scene.verticalTimeLines || !m_chartObj->hdc())
            return;
        // A thin, light, dotted line on pictures and paper alike.
        gfx::Surface &chart = *m_chartObj->hdc();
        const Pen kept = chart.pen();
        chart.setPen(dotted);
        for (int32_t x : m_timeLines) {
            chart.moveTo(x, top);
            chart.lineTo(x, bottom);
        }
        chart.setPen(kept);
    }

    //! The columns of the rest-day runs, cut to the chart rectangle; empty ones left out.
    std::vector<std::pair<int32_t, int32_t>> restColumns() const
    {
        std::vector<std::pair<int32_t, int32_t>> columns;
        // With a chart from 100 to 500, a run from 70 to 120 becomes 100 to 120. One from 510 to
        // 530 is dropped, as its cut end of 500 lies before its start.
        for (const auto &[first, end] : m_restRuns) {
            const double x1 = std::max<double>(m_chart.Left + m_view.GetDateX(first), m_chart.Left);
            const double x2 = std::min<double>(m_chart.Left + m_view.GetDateX(end), m_chart.Right);
            if (x1 < x2)
                columns.emplace_back(px(x1), px(x2));
        }
        return columns;
    }

    void drawRestDays()
    {
        const int32_t top = m_chart.Top + m_inset;
        const int32_t bottom = m_chart.Bottom - m_inset;
        const std::vector<std::pair<int32_t, int32_t>> columns = restColumns();
        if (columns.empty())
            return;
        if (!m_rulerObj) {
            const gfx::Brush kept = m_meta.mdc->brush();
            m_meta.mdc->setPen(Pen{gfx::PS_SOLID, 1, Light});
            m_meta.mdc->setBrush(gfx::Brush{gfx::BS_SOLID, Light, 0});
            for (const auto &[x1, x2] : columns)
                m_meta.Rectrgn(x1, top, x2, bottom);
            m_meta.mdc->setBrush(kept);
            rulerPen();
            return;
        }
        if (!m_chartObj || !m_chartObj->hdc())
            return;
        gfx::Surface &chart = *m_chartObj->hdc();
        const Pen keptPen = chart.pen();
        const gfx::Brush keptBrush = chart.brush();
        chart.setPen(Pen{gfx::PS_NULL, 0, 0});
        chart.setBrush(gfx::Brush{gfx::BS_SOLID, Color(m_ps.RestDataColor), 0});
        for (const auto &[x1, x2] : columns)
            chart.rectangle(x1, top, x2, bottom);
        chart.setBrush(keptBrush);
        chart.setPen(keptPen);
    }

    // Draws in a metafile or on the chart object, but not on the latter if blnTimeRegion() holds.
    // A date on or beyond the chart's left or right edge gets no line.
    void drawStartEndLines()
    {
        const double s = m_scene.project.StartDate;
        const double xs = m_chart.Left + m_view.GetDateX(s);
        const double xe = m_chart.Left + m_view.GetDateX(DrawingEnd(m_scene.project));
        if (!m_metafile && (!m_chartObj || m_ps.blnTimeRegion()))
            return;
        if (m_chartObj)
            m_chartObj->DrawMode = gfx::R2_COPYPEN;
        for (double x : {xs, xe}) {
            if (!(x > m_chart.Left && x < m_chart.Right))
                continue;
            if (m_metafile) {
                m_meta.mdc->setPen(Pen{gfx::PS_SOLID, 1, Blue});
                m_meta.LineT(px(x), m_chart.Top, px(x), m_chart.Bottom);
            } else {
                m_chartObj->Line(px(x), m_chart.Top, px(x), m_chart.Bottom, Blue);
            }
        }
    }

    const TimeRulerScene &m_scene;
    const PrintSet &m_ps;
    const TimeScaledView &m_view;
    const CRulerSet &m_axis;
    DrawObject *m_rulerObj;
    MoxMeta &m_meta;
    RECT m_band;
    DrawObject *m_chartObj;
    RECT m_chart;
    bool m_top;
    bool m_metafile;
    bool m_printer;
    int32_t m_inset = 0;
    float m_rowH = 0;
    Row m_days;
    Row m_main;
    Row m_second;
    int32_t m_labelStep = 10;
    int32_t m_tickStep = 1;
    Color m_chartFill = 0;
    Color m_chartFore = 0;
    std::optional<std::pair<Pen, gfx::Brush>> m_kept;
    int m_keptBkMode = gfx::OPAQUE;
    // First day and day after the last of the run being built; finished runs move to m_restRuns.
    std::optional<std::pair<double, double>> m_restRun;
    std::vector<std::pair<double, double>> m_restRuns;
    std::vector<int32_t> m_timeLines;
};

// Takes one step per call, so a cell far out of range needs several. The 0.5 keeps halving off
// ties and above 0: an interval of 1 gives 0.75 and stays 1, 3 gives 1.75 and becomes 2.
void halveOrDouble(CTimeRuler &ruler, double width, double narrow, double wide)
{
    if (width < narrow) {
        // 16383 is the largest interval whose double, 32766, fits an int16_t. Nothing here catches
        // the error, so AdjustRulerInterval passes it to its caller.
        if (ruler.Interval() > 32767 / 2)
            throw VbError(VbError::Overflow);
        ruler.setInterval(int16_t(ruler.Interval() * 2));
    } else if (width > wide) {
        ruler.setInterval(vb::CInt((ruler.Interval() + 0.5) / 2));
    }
}

void clear(DrawObject &pic, QSize size)
{
    if (!pic.hdc())
        return;
    const QPoint box[] = {{0, 0}, {size.width(), 0}, {size.width(), size.height()}, {0, size.height()}};
    pic.hdc()->fillPolygon(box, gfx::Brush{gfx::BS_SOLID, White, 0});
}

} // namespace

void DrawTimeRuler(const TimeRulerScene &scene, const TimeScaledView &aView, DrawObject *aRulerObj, MoxMeta &aMeta,
                   const RECT &aRulerRect, DrawObject *aChartObj, const RECT &aChartRect, bool bTopRuler)
{
    if (!aView.RulerSet)
        return;
    RulerPainter painter(scene, aView, aRulerObj, aMeta, aRulerRect, aChartObj, aChartRect, bTopRuler);
    try {
        painter.draw();
    } catch (const VbError &) {
        // A ruler that cannot be drawn ends quietly; what was drawn stays.
    }
    painter.restore();
}

void DrawTimeRulerOnPicture(const TimeRulerScene &scene, const TimeScaledView &aView, DrawObject &aRulerPic,
                            QSize rulerSize, DrawObject &aChartPic, QSize chartSize)
{
    const PrintSet &ps = scene.print;
    RECT chart{0, 0, chartSize.width(), chartSize.height()};
    RECT band{0, 0, rulerSize.width(), rulerSize.height() - 1};
    // Makes room for the info-bar column. The band moves as a whole by its width; the chart's left
    // edge moves only for page values -1 and 0, and its right edge on devices other than 打印预览.
    if (ps.Flag == 双代号 && scene.bShowInfoBar) {
        const double w = ps.PFDSX() * scene.mInfoBarW;
        if (ps.mCurPageX == -1 || ps.mCurPageX == 0)
            chart.Left = px(chart.Left + w);
        if (ps.Device != 打印预览)
            chart.Right = px(chart.Right + w);
        band.Left = px(band.Left + w);
        band.Right = px(band.Right + w);
    }
    MoxMeta meta;
    meta.MinX = chart.Left;
    meta.MinY = chart.Top;
    meta.maxx = chart.Right;
    meta.maxy = chart.Bottom;
    meta.ShadowPic = &aRulerPic;
    clear(aRulerPic, rulerSize);
    clear(aChartPic, chartSize);
    DrawTimeRuler(scene, aView, &aRulerPic, meta, band, &aChartPic, chart, true);
    meta.GetHDC(nullptr);
}

// The view must have a RulerSet. A cell's width is days per unit times interval times day width:
// 7-day units at interval 1 with days 2 wide give 14, below 30, so the main interval becomes 2.
// The next call finds 28 and makes it 4.
void AdjustRulerInterval(const TimeScaledView &aView)
{
    CTimeRuler &main = *aView.RulerSet->MainRuler();
    CTimeRuler &base = *aView.RulerSet->Ruler(0);
    const double unitX = base.UnitX();
    static constexpr double mainNarrow = 30, mainWide = 90, baseNarrow = 10, baseWide = 30;
    // Each upper bound is three times the lower, so a cell just doubled or halved does not swing
    // back on the next call.
    halveOrDouble(main, double(main.DaysInScale()) * main.Interval() * unitX, mainNarrow, mainWide);
    halveOrDouble(base, double(base.DaysInScale()) * base.Interval() * unitX, baseNarrow, baseWide);
}

} // namespace varo
