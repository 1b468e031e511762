/*
 * Draws a bar chart's time scale onto a recording surface or into pictures and checks the calls or
 * pixels that come out. The fixture sets up one axis, which a test alters before it calls draw().
 * The helpers then sift the recorded calls by pen colour, style and position. The recorder keeps
 * adding calls, so a test that draws more than once into it clears it in between. The last test
 * needs no drawing and drives AdjustRulerInterval on a view of its own.
 */
#include "chartparts/timeruler.h"

#include "axistesting.h"
#include "base/vbnumbers.h"
#include "device/drawobject.h"
#include "device/moxmeta.h"
#include "device/paintersurface.h"
#include "device/printset.h"
#include "device/recordingsurface.h"
#include "model/ccalendar.h"
#include "model/cproject.h"

#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>

namespace varo {

namespace {

using gfx::RecordingSurface;

/*!
 * A bar-chart axis from S = 2024-01-01, 20 pixels a day, days in the second
 * row and months in the main row, drawn for the metafile recording (no ruler
 * picture) onto a recording surface, band 0..400 x 0..60, chart below to 200.
 */
class TimeRulerTest : public ::testing::Test
{
protected:
    static double s() { return axistesting::serial(2024, 1, 1); }

    TimeRulerTest()
    {
        CRulerSet &axis = *view->RulerSet;
        axis.Ruler(0)->setStartDate(s());
        axis.Ruler(0)->setUnitX(20);
        axis.Ruler(0)->setScales(u"天"_qs);
        axis.Ruler(0)->setInterval(1);
        axis.MainRuler()->setScales(u"月"_qs);
        axis.MainRuler()->setInterval(1);
        view->RowHeight = 300;
        view->SetLeftDay(s());
        ps.mHDT = view;
        ps.Device = 存图元;
        ps.bShowTimeScale = true;
        FontType font;
        font.FontName = u"DejaVu Sans"_qs;
        font.FontSize = 8;
        ps.setTimeFont(font);
        project.StartDate = s();
        project.restTime = 10;
        // From here on what meta draws lands in rec, where the tests read it back.
        meta.GetHDC(&rec);
    }

    // Built anew for each draw, so what a test changed in ps, project or calendar beforehand takes
    // effect.
    TimeRulerScene scene() { return TimeRulerScene{ps, project, calendar, false}; }

    // The default band of 400 pixels shows 20 days at 20 pixels each. The chart below stays 400
    // wide even when a test asks for a wider band.
    void draw(RECT band = {0, 0, 400, 60}, bool top = true)
    {
        DrawTimeRuler(scene(), *view, nullptr, meta, band, nullptr, RECT{0, 60, 400, 200}, top);
    }

    //! Lines drawn with a pen of \a color and \a style.
    QList<QList<int>> lines(uint32_t color, int style = gfx::PS_SOLID) const
    {
        // The arguments of a line are x1, y1, x2, y2, in the order drawn.
        QList<QList<int>> out;
        for (const auto &c : rec.calls(u"line"_qs))
            if (c.pen.color == color && c.pen.style == style)
                out << c.args;
        return out;
    }

    //! The y of every line across the whole band.
    QList<int> bandRules() const
    {
        // Matches lines from 0 to 400 exactly, so it suits the default band width and no other.
        QList<int> ys;
        for (const QList<int> &l : lines(0))
            if (l[0] == 0 && l[2] == 400 && l[1] == l[3])
                ys << l[1];
        return ys;
    }

    //! x of the dotted vertical time lines.
    QList<int> timeLines() const
    {
        QList<int> xs;
        for (const QList<int> &l : lines(0xA0A0A0, gfx::PS_DOT))
            xs << l[0];
        return xs;
    }

    //! Length of the day-count tick at \a x of a day row whose bottom is \a bottom; 0 for none.
    int tickAt(int x, int bottom) const
    {
        // Ticks are drawn upwards from the row's bottom, and y grows downwards: a line from 20 to
        // 13 is a tick of length 7.
        for (const QList<int> &l : lines(0))
            if (l[0] == x && l[2] == x && l[1] == bottom && l[3] < bottom)
                return bottom - l[3];
        return 0;
    }

    std::shared_ptr<CHDT> view = std::make_shared<CHDT>();
    PrintSet ps;
    CProject project;
    CCalendar calendar;
    RecordingSurface rec;
    MoxMeta meta;
};

} // namespace

TEST_F(TimeRulerTest, RowsByDayCountAndMainUnit)
{
    struct Case
    {
        bool days;
        const char16_t *main;
        QList<int> rules;
    };
    // The band's own edges 0 and 60 come first, then the rules between rows: three rows of 20 give
    // 20 and 40, two rows of 30 give 30. Without a main row the last rule falls on the band's
    // bottom edge, so 60 appears twice.
    const Case cases[] = {
        {true, u"月", {0, 60, 20, 40}},
        {false, u"月", {0, 60, 30}},
        {true, u"无", {0, 60, 30, 60}},
        {false, u"无", {0, 60, 60}},
    };
    // Taken before the loop, while the main ruler still counts in months; the cases switch its
    // scale.
    const QString january = view->RulerSet->MainRuler()->GetDateName(s(), s());
    for (const Case &c : cases) {
        rec.clear();
        view->RulerSet->setShowDays(c.days);
        view->RulerSet->MainRuler()->setScales(QString::fromUtf16(c.main));
        draw();
        EXPECT_EQ(bandRules(), c.rules) << c.days << QString::fromUtf16(c.main).toStdString();
        bool monthLabel = false;
        for (const auto &t : rec.calls())
            monthLabel = monthLabel || t.text == january;
        // The view compares the characters; comparing the bare pointers would not.
        EXPECT_EQ(monthLabel, c.main == std::u16string_view(u"月")) << c.days;
    }
}

TEST_F(TimeRulerTest, TicksAndNumbersStepByTheDayWidth)
{
    view->RulerSet->setShowDays(true);
    struct Case
    {
        float unitX;
        QList<std::pair<int, int>> ticks;  // day number, tick length (row 20)
    };
    // Ticks are a full row, two thirds or one third of it high: 20, 13 or 7. As days get narrower
    // the ticks thin out: at 1 pixel a day the days 1 and 3 have none and day 4 is the first short
    // one, with the middle tick at 20 and the full one at 40. At 0.5 pixels the steps are 7, 35
    // and 70.
    const Case cases[] = {
        {40, {{0, 20}, {1, 7}, {4, 7}, {5, 20}, {10, 20}}},
        {5, {{0, 20}, {1, 7}, {5, 13}, {10, 20}, {15, 13}}},
        {1, {{1, 0}, {3, 0}, {4, 7}, {20, 13}, {40, 20}}},
        {0.5f, {{5, 0}, {7, 7}, {35, 13}, {70, 20}}},
    };
    for (const Case &c : cases) {
        rec.clear();
        view->RulerSet->Ruler(0)->setUnitX(c.unitX);
        draw();
        for (const auto &[n, length] : c.ticks)
            EXPECT_EQ(tickAt(int(vb::Round(n * c.unitX)), 20), length) << c.unitX << " day " << n;
    }
}

TEST_F(TimeRulerTest, DayNumbersAreSplitAroundTheirTick)
{
    view->RulerSet->setShowDays(true);
    view->RulerSet->Ruler(0)->setUnitX(4.5f);
    // The start lies three days in, at 3 x 4.5 = 13.5, drawn at 14. Day 10 follows at 14 + 45 = 59
    // and day 100 at 14 + 450 = 464, which needs the wider band.
    view->SetLeftDay(s() - 3);
    draw({0, 0, 600, 60});
    QStringList texts;
    // Texts at y 0 belong to the day-count row. Each is noted as text@x, with < when it ends at x
    // and > when it begins there.
    for (const auto &t : rec.calls(u"text"_qs))
        if (t.args[1] == 0 && !t.text.isEmpty())
            texts << t.text + u'@' + QString::number(t.args[0]) + (t.textAlign & gfx::TA_RIGHT ? u"<"_qs : u">"_qs);
    // Label step 10: "0" right of the start's tick at x 14, "10" and "100" split around theirs.
    EXPECT_TRUE(texts.contains(u"0@14>"_qs)) << texts.join(u' ').toStdString();
    EXPECT_TRUE(texts.contains(u"1@59<"_qs) && texts.contains(u"0@59>"_qs)) << texts.join(u' ').toStdString();
    EXPECT_TRUE(texts.contains(u"1@464<"_qs) && texts.contains(u"00@464>"_qs)) << texts.join(u' ').toStdString();
    // The three days before the start are in view but must get no negative numbers.
    for (const QString &t : texts)
        EXPECT_FALSE(t.startsWith(u'-'));
}

TEST_F(TimeRulerTest, DayCellsAlignToTheProjectStart)
{
    view->RulerSet->Ruler(0)->setInterval(2);
    // Two-day cells are counted from the project start, not from the left edge: with five days in
    // front, the bounds are four days, two days and no days before the start, at 20, 60 and 100.
    view->SetLeftDay(s() - 5);
    draw();
    EXPECT_EQ(timeLines().mid(0, 3), (QList<int>{20, 60, 100}));
    rec.clear();
    // Now a bound falls on the left edge itself, where no line is listed, and the first one comes
    // at 40.
    view->SetLeftDay(s() - 4);
    draw();
    EXPECT_EQ(timeLines().mid(0, 3), (QList<int>{40, 80, 120}));
}

TEST_F(TimeRulerTest, MonthCellsRunFromTheNextFirstInStepsOfTheInterval)
{
    view->RulerSet->Ruler(0)->setScales(u"月"_qs);
    view->RulerSet->Ruler(0)->setInterval(3);
    view->RulerSet->Ruler(0)->setUnitX(2);
    view->SetLeftDay(axistesting::serial(2024, 1, 15));
    draw({0, 0, 500, 60});
    // From 15 January it is 17 days to 1 February, so 34 pixels at 2 a day. Three months on, 1 May
    // is 90 days later at 214, and 1 August another 92 days later at 398. The next bound, at 582,
    // is past the band.
    EXPECT_EQ(timeLines(), (QList<int>{34, 214, 398}));
}

TEST_F(TimeRulerTest, InsertedSegmentCellsCloseAtItsEdgesAndAreFilled)
{
    view->RulerSet->Ruler(0)->setScales(u"月"_qs);
    // Ten days at 20 pixels put the segment's left edge at 200, in the middle of the January cell,
    // which has to close there.
    const auto segment = view->RulerSet->InsertRuler(s() + 10, 5);
    ASSERT_TRUE(segment);
    segment->setUnitX(40);
    segment->setScales(u"天"_qs);
    draw({0, 0, 600, 60});
    EXPECT_EQ(timeLines().mid(0, 2), (QList<int>{200, 240}));
    QList<QList<int>> filled;
    for (const auto &c : rec.calls(u"rectangle"_qs))
        if (c.brush.style == gfx::BS_SOLID && c.brush.color == 0xFFFFFF)
            filled << c.args;
    ASSERT_EQ(filled.size(), 5);
    // The cell is 40 wide and fills the lower row from 30 to 60; the rectangle's right and bottom
    // edges lie one pixel further.
    EXPECT_EQ(filled.front(), (QList<int>{200, 30, 241, 61}));
}

TEST_F(TimeRulerTest, MetafileShadesRestDaysAndDrawsStartAndEndLinesStrictlyInside)
{
    calendar.AddRestDay(s() + 3);
    view->SetLeftDay(s() - 5);
    draw();
    QList<QList<int>> grey;
    for (const auto &c : rec.calls(u"rectangle"_qs))
        if (c.brush.color == 0xF0F0F0)
            grey << c.args;
    // The rest day is eight days from the left edge, so its column runs from 160 to 180 over the
    // full height of the chart.
    EXPECT_EQ(grey, (QList<QList<int>>{{160, 60, 180, 200}}));
    // The start is five days in, at 100, and the end ten days after it, at 300.
    EXPECT_EQ(lines(0xFF0000), (QList<QList<int>>{{100, 60, 100, 200}, {300, 60, 300, 200}}));
    rec.clear();
    view->SetLeftDay(s());
    draw();
    // With the start on the chart's left edge its line is left out, and the end line alone
    // remains, at 200.
    EXPECT_EQ(lines(0xFF0000), (QList<QList<int>>{{200, 60, 200, 200}}));
}

TEST_F(TimeRulerTest, DayLoopEndsOnAnyAxis)
{
    // At this width 400 pixels would take 400 million days, so the loop can't count on reaching
    // the right edge.
    view->RulerSet->Ruler(0)->setUnitX(1e-6f);
    draw();
    EXPECT_FALSE(rec.calls(u"line"_qs).isEmpty());
    rec.clear();
    view->RulerSet->Ruler(0)->setUnitX(20);
    const auto segment = view->RulerSet->InsertRuler(s() + 2, 10);
    ASSERT_TRUE(segment);
    // With a negative width each day would step to the left, away from the edge that normally ends
    // the loop.
    segment->setUnitX(-5);
    draw();
    EXPECT_FALSE(rec.calls(u"line"_qs).isEmpty());
}

// A plan at the end of the calendar: the last day's cells close where the day after it would begin, and the
// axis past it stays empty.
TEST_F(TimeRulerTest, TheLastDayOfTheCalendarHasItsCells)
{
    const double start = axistesting::serial(9999, 12, 20);
    view->RulerSet->Ruler(0)->setStartDate(start);
    view->SetLeftDay(start);
    project.StartDate = start;
    project.restTime = 12;
    draw();
    QList<QPair<QString, int>> cells;
    // The third argument is the right edge of the box the text is drawn in, which is where the
    // cell closes.
    for (const auto &c : rec.calls(u"drawText"_qs))
        cells << qMakePair(c.text, c.args[2]);
    // Stops the test here on an empty list, since last() needs an element.
    ASSERT_GE(cells.size(), 2);
    // From 20 to 31 December are twelve days, so the last cell closes at 240.
    const int end = 12 * 20;
    EXPECT_EQ(cells.last(), qMakePair(u"31"_qs, end)) << "the day row";
    EXPECT_TRUE(std::any_of(cells.begin(), cells.end(),
                            [end](const auto &cell) { return cell.first.contains(u"12"_qs) && cell.second == end; }))
        << "the month row";
    EXPECT_FALSE(std::any_of(cells.begin(), cells.end(), [end](const auto &cell) { return cell.second > end; }));
}

TEST_F(TimeRulerTest, WithoutTheScaleOnPaperOnlyTheBandIsSkipped)
{
    ps.bShowTimeScale = false;
    // With a rest day in view, an empty list of rectangles shows that its shading is left out
    // along with the scale.
    calendar.AddRestDay(s() + 3);
    draw();
    EXPECT_TRUE(rec.calls(u"text"_qs).isEmpty());
    EXPECT_TRUE(rec.calls(u"rectangle"_qs).isEmpty());
}

TEST_F(TimeRulerTest, WindowPicturesGetRestDaysTimeLinesAndStartLine)
{
    ps.Device = 窗体;
    // Colours hold blue in the high byte and red in the low one, so this is the yellow qRgb(0xC0,
    // 0xC0, 0) looked for below.
    ps.RestDataColor = 0x00C0C0;
    calendar.AddRestDay(s() + 3);
    view->SetLeftDay(s() - 5);
    for (bool vertical : {false, true}) {
        // The images start without defined contents, so the white pixels checked below must come
        // from the drawing call itself.
        QImage strip(400, 40, QImage::Format_RGB32);
        QImage canvas(400, 200, QImage::Format_RGB32);
        {
            // The inner block ends the surfaces before the pixels are read.
            gfx::PainterSurface stripSurface(&strip);
            gfx::PainterSurface canvasSurface(&canvas);
            DrawObject stripPic(&stripSurface);
            DrawObject canvasPic(&canvasSurface);
            TimeRulerScene sc = scene();
            sc.verticalTimeLines = vertical;
            DrawTimeRulerOnPicture(sc, *view, stripPic, strip.size(), canvasPic, canvas.size());
        }
        EXPECT_EQ(canvas.pixel(170, 100), qRgb(0xC0, 0xC0, 0)) << vertical;
        EXPECT_EQ(canvas.pixel(170, 0), qRgb(255, 255, 255)) << "inset " << vertical;
        EXPECT_EQ(canvas.pixel(100, 100), qRgb(0, 0, 255)) << vertical;
        bool dotted = false;
        // A dotted line leaves gaps, so the whole column is searched. x 40 is a day bound clear of
        // the rest day and the start line.
        for (int y = 1; y < 199; ++y)
            dotted = dotted || canvas.pixel(40, y) != qRgb(255, 255, 255);
        EXPECT_EQ(dotted, vertical);
        EXPECT_NE(strip.pixel(0, 10), qRgb(255, 255, 255)) << "band outline";
    }
}

TEST(AdjustRulerInterval, HalvesOrDoublesOneStepPerCall)
{
    CHDT view;
    CTimeRuler &main = *view.RulerSet->MainRuler();
    CTimeRuler &base = *view.RulerSet->Ruler(0);
    main.setScales(u"月"_qs);
    base.setScales(u"天"_qs);
    struct Case
    {
        float unitX;
        int16_t mainFrom;
        QList<int16_t> mainSteps;
        int16_t baseFrom;
        QList<int16_t> baseSteps;
    };
    // At 0.5 pixels a day one month is about 15 pixels wide and is doubled to two, while 64 days,
    // 32 pixels, are halved to 32. At 4 pixels three months shrink over two calls: half of 3 is
    // 1.5, taken as 2, and then 1. At 5 pixels a single day is too narrow and becomes two. The
    // repeated values show that an interval that fits is left alone by further calls.
    const Case cases[] = {
        {0.5f, 1, {2, 2}, 64, {32, 32}},
        {4, 3, {2, 1, 1}, 3, {3, 3, 3}},
        {5, 1, {1, 1}, 1, {2, 2}},
        {40, 1, {1, 1}, 1, {1, 1}},
    };
    for (const Case &c : cases) {
        // The cases share one view, so each sets the width and both intervals afresh.
        base.setUnitX(c.unitX);
        main.setInterval(c.mainFrom);
        base.setInterval(c.baseFrom);
        QList<int16_t> mainSeen, baseSeen;
        for (qsizetype i = 0; i < c.mainSteps.size(); ++i) {
            AdjustRulerInterval(view);
            mainSeen << main.Interval();
            baseSeen << base.Interval();
        }
        EXPECT_EQ(mainSeen, c.mainSteps) << c.unitX;
        EXPECT_EQ(baseSeen.mid(0, c.baseSteps.size()), c.baseSteps) << c.unitX;
    }
}

} // namespace varo
