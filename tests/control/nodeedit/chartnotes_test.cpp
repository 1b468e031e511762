// Every chart places its notes by the one note geometry, finds them where
// that geometry puts them and keeps finding them there after a move: the bar
// chart and the double-code network keep notes in days and rows, the
// single-code network in drawing pixels.
#include "device/drawobject.h"
#include "chartparts/xoroverlay.h"
#include "device/printset.h"
#include "device/recordingsurface.h"
#include "drawnnote.h"
#include "dwltfixture.h"
#include "hdtedit/hdtnoteselection.h"
#include "nodedraw/drawswlt.h"
#include "nodeedit/swltnoteeditor.h"
#include "qstringprinter.h"
#include "views/chdt.h"
#include "views/cpics.h"
#include "views/cswlt.h"
#include "views/ctxts.h"
#include "views/notegeometry.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>

namespace varo {

namespace {

constexpr float Zoom = 1.5f;
//! Fifteen pixels a day and thirty a row at Zoom on the time-scaled charts.
constexpr int32_t DayUnit = 10;
constexpr int32_t RowTwips = 300;
constexpr double Start = DwltFixture::Start;
//! Notes 21 x 12 pixels at zoom 1.
constexpr int32_t Width = 21, Height = 12;

//! One chart with one text note, driven its own way.
class ChartNotes
{
public:
    virtual ~ChartNotes() = default;
    //! The note's window box as the shared note geometry gives it.
    virtual RECT shared() const = 0;
    //! The box of the note the chart's own hit test finds at (\a x, \a y); none when it finds none.
    virtual std::optional<RECT> foundAt(int32_t x, int32_t y) = 0;
    //! Moves the note the chart's own way by one day (fifteen pixels) and one row (thirty).
    virtual void move() = 0;
};


class BarChartNotes : public ChartNotes
{
public:
    BarChartNotes()
    {
        // Day serials and rows as on the double-code network's fixture.
        m_view.RulerSet->Ruler(0)->setStartDate(Start);
        m_view.RulerSet->Ruler(0)->setUnitX(DayUnit);
        m_view.RowHeight = RowTwips;
        m_view.setPFDSX(Zoom);
        m_note = m_view.DTXTS->Add(u"说明"_qs, float(Start + 4.35), 2.3f, Width, Height, 0, u"宋体"_qs, 9);
    }
    RECT shared() const override { return TextNoteBox(m_view, *m_note, {0, Zoom, 1}); }
    std::optional<RECT> foundAt(int32_t x, int32_t y) override
    {
        if (!m_notes.PInTxtDwlt(x, y, true))
            return std::nullopt;
        return m_notes.CatchRect;
    }
    void move() override
    {
        m_view.SeleTXTS->AddEx(m_note);
        m_notes.SeleObjectMove(1, 1, false);
    }

private:
    CHDT m_view;
    XorOverlay m_marks;
    HdtNoteSelection m_notes {m_view, m_marks};
    CTxtPtr m_note;
};

class DoubleCodeNotes : public ChartNotes
{
public:
    DoubleCodeNotes()
    {
        m_note = m_fixture.view.DTXTS->Add(u"说明"_qs, float(Start + 4.35), 2.3f, Width, Height, 0, u"宋体"_qs, 9);
    }
    RECT shared() const override { return TextNoteBox(m_fixture.view, *m_note, {0, Zoom, Zoom}); }
    std::optional<RECT> foundAt(int32_t x, int32_t y) override
    {
        if (!m_fixture.view.PInTxtDwlt(x, y, true))
            return std::nullopt;
        return m_fixture.view.CatchRect;
    }
    void move() override
    {
        m_fixture.view.SeleTXTS->AddEx(m_note);
        m_fixture.view.SeleObjectMove(1, 1, false, false);
    }

private:
    DwltFixture m_fixture {Zoom};
    CTxtPtr m_note;
};

/*!
 * The single-code network scrolled by (3, 2) drawing pixels at Zoom, its
 * note at a place whose own zoom-1 box would find it a pixel off the box
 * drawn: only the shared window box is found at its edges.
 */
class SingleCodeNotes : public ChartNotes
{
public:
    SingleCodeNotes()
    {
        m_page.mSWLT = m_view;
        m_page.Flag = 单代号;
        m_view->DTXTS = std::make_shared<CTxtS>();
        m_view->DPICS = std::make_shared<CPics>();
        m_view->OffsetX = 3;
        m_view->OffsetY = 2;
        m_view->setPFDSX(Zoom);
        m_note = m_view->DTXTS->Add(u"说明"_qs, 12, 13.4f, Width, Height, 0, u"宋体"_qs, 9);
    }
    RECT shared() const override { return TextNoteBox(*m_note, {3, 2, Zoom}); }
    std::optional<RECT> foundAt(int32_t x, int32_t y) override
    {
        if (!hover(QPoint(x, y)))
            return std::nullopt;
        const QRect body = m_editor.hRgnGrip()[8];
        return RECT {body.left(), body.top(), body.left() + body.width(), body.top() + body.height()};
    }
    void move() override
    {
        const RECT box = shared();
        const QPoint from(box.Left + 2, box.Top + 2), to = from + QPoint(15, 30);
        ASSERT_TRUE(hover(from));
        m_editor.handle(m_mouse, {SwltNoteEvent::Kind::Move, from});
        m_mouse.ptStart = m_mouse.ptEnd = m_mouse.ptDown = from;
        m_editor.handle(m_mouse, {SwltNoteEvent::Kind::Press, from});
        m_editor.handle(m_mouse, {SwltNoteEvent::Kind::Move, to});
        m_mouse.ptUp = to;
        m_editor.handle(m_mouse, {SwltNoteEvent::Kind::Release, to});
    }
    //! Where the network's drawing puts the note's text.
    POINTAPI drawn() const
    {
        gfx::RecordingSurface rec;
        DrawObject target {&rec};
        DrawSwltNotes(*m_view, target, m_view->OffsetX, m_view->OffsetY, Zoom, Zoom);
        const RECT box = drawnNote(rec, m_note->mText).box;
        return {box.Left, box.Top};
    }

private:
    bool hover(QPoint at)
    {
        m_mouse.strMode.clear();
        m_mouse.strTxtID.clear();
        m_mouse.strPicID.clear();
        return m_editor.handle(m_mouse, {SwltNoteEvent::Kind::Hover, at});
    }

    CSWLTPtr m_view = std::make_shared<CSWLT>();
    PrintSet m_page;
    SwltMouseState m_mouse;
    SwltNoteEditor m_editor {m_page};
    CTxtPtr m_note;
};

struct Chart
{
    const char *name;
    std::function<std::unique_ptr<ChartNotes>()> make;
};

const Chart Charts[] = {
    {"bar chart", [] { return std::make_unique<BarChartNotes>(); }},
    {"double-code network", [] { return std::make_unique<DoubleCodeNotes>(); }},
    {"single-code network", [] { return std::make_unique<SingleCodeNotes>(); }},
};

//! The note is found at its box's corners, in the box and nowhere just outside it.
void expectFoundExactlyIn(ChartNotes &chart, const RECT &box, const char *name)
{
    const int32_t l = box.Left, t = box.Top, r = box.Right - 1, b = box.Bottom - 1;
    for (const auto &[x, y] : {std::pair {l, t}, std::pair {r, t}, std::pair {l, b}, std::pair {r, b}})
        EXPECT_EQ(chart.foundAt(x, y), std::optional<RECT>(box)) << name << " at " << x << ", " << y;
    for (const auto &[x, y] : {std::pair {l - 1, t}, std::pair {r + 1, t}, std::pair {l, t - 1}, std::pair {l, b + 1}})
        EXPECT_EQ(chart.foundAt(x, y), std::nullopt) << name << " at " << x << ", " << y;
}

} // namespace

TEST(ChartNotes, EveryChartFindsItsNoteInTheBoxTheSharedGeometryGivesBeforeAndAfterAMove)
{
    for (const Chart &kind : Charts) {
        const std::unique_ptr<ChartNotes> chart = kind.make();
        const RECT placed = chart->shared();
        expectFoundExactlyIn(*chart, placed, kind.name);
        chart->move();
        const RECT moved = chart->shared();
        // The corner moves the whole way; the size is scaled from the corner again.
        EXPECT_EQ((POINTAPI {moved.Left, moved.Top}), (POINTAPI {placed.Left + 15, placed.Top + 30})) << kind.name;
        expectFoundExactlyIn(*chart, moved, kind.name);
    }
}

TEST(ChartNotes, TheSingleCodeNetworkDrawsItsNoteWhereItFindsIt)
{
    SingleCodeNotes chart;
    const RECT box = chart.shared();
    EXPECT_EQ(chart.drawn(), (POINTAPI {box.Left, box.Top}));
    chart.move();
    const RECT moved = chart.shared();
    EXPECT_EQ(chart.drawn(), (POINTAPI {moved.Left, moved.Top}));
}

} // namespace varo
