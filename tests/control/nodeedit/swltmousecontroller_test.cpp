// The single-code canvas's mouse editing without a window: hover and
// pointers, the modes, the band, Ctrl+click, dragging (zoom, clamp,
// scrolling at the edge) and drawing relations with their refusals.
#include "nodeedit/swltmousecontroller.h"

#include "base/vbnumbers.h"
#include "model/ctasks.h"
#include "nodeedit/swltcanvas.h"
#include "nodeedit/swltnotehandler.h"
#include "nodewindow/swltscrollranges.h"
#include "views/cswlt.h"

#include "qstringprinter.h"
#include "scriptedprompt.h"

#include <gtest/gtest.h>
#include <vector>

namespace varo {

namespace {

using C = SwltMouseController;

//! The window as the editing sees it: bars that move the view as the window's do, and a record of the calls.
class FakeCanvas : public SwltCanvas
{
public:
    explicit FakeCanvas(CSWLT &view, SwltMouseState &mouse) : m_view(view), m_mouse(mouse) {}

    QSize canvasSize() const override { return size; }
    Bar hBar() const override { return h; }
    Bar vBar() const override { return v; }
    void setHBar(int32_t value) override
    {
        h.value = value;
        m_view.OffsetX = SwltScrollRanges::offsetFor(value, m_view.PFDSX());
        scrolled();
    }
    void setVBar(int32_t value) override
    {
        v.value = value;
        m_view.OffsetY = SwltScrollRanges::offsetFor(value, m_view.PFDSX());
        scrolled();
    }
    void repaint(bool overview) override
    {
        ++repaints;
        overviewRepaints += overview;
    }
    void popupMenu(QPoint) override { ++popups; }
    void recordMove() override { ++moveRecords; }
    void editRelation(const CTaskPtr &successor) override { relations.push_back(successor); }

    QSize size {600, 400};
    Bar h {true, 0, 0, 10};
    Bar v {true, 0, 0, 10};
    int repaints = 0;
    int overviewRepaints = 0;
    int popups = 0;
    int moveRecords = 0;
    std::vector<CTaskPtr> relations;
    //! The gesture's overlay as the repaint of each scroll would draw it.
    std::vector<SwltMouseState> atScroll;

private:
    void scrolled() { atScroll.push_back(m_mouse); }

    CSWLT &m_view;
    SwltMouseState &m_mouse;
};

//! A note editing that finds a note wherever the pointer is left of x = 50.
class FakeNotes : public SwltNoteHandler
{
public:
    bool handle(SwltMouseState &mouse, const SwltNoteEvent &event) override
    {
        kinds.push_back(event.kind);
        if (event.kind != SwltNoteEvent::Kind::Hover)
            return true;
        if (event.at.x() >= 50)
            return false;
        mouse.strMode = QStringLiteral("TXTCANCHANGE");
        mouse.strTxtID = QStringLiteral("7");
        mouse.MousePointer = 5;
        return true;
    }

    std::vector<SwltNoteEvent::Kind> kinds;
};

//! Boxes 113 x 57 (15 twips per pixel); work 1 at (100, 100) unless a test places it elsewhere.
class SwltMouse : public ::testing::Test
{
protected:
    CTaskPtr add(int32_t id, int32_t x, int32_t y, int16_t level = 1, const CTaskPtr &parent = nullptr)
    {
        const CTaskPtr w = CTask::create();
        w->Id = id;
        w->Name = u"工作"_qs + QString::number(id);
        w->drawNum = id;
        w->BLevel = level;
        w->Cx2 = x;
        w->Cy2 = y;
        w->setParent(parent);
        works.Add(w);
        return w;
    }

    void zoom(float z) { view.setPFDSX(z); }
    void move(QPoint at) { controller.MouseMove(at); }
    void press(QPoint at, int16_t shift = 0, int16_t button = C::LeftButton)
    {
        controller.MouseMove(at);
        controller.MouseDown(button, shift, at);
    }
    void release(QPoint at, int16_t shift = 0, int16_t button = C::LeftButton) { controller.MouseUp(button, shift, at); }
    void drag(QPoint from, QPoint to)
    {
        press(from);
        move(to);
        release(to);
    }
    std::vector<int32_t> ids(const CTasks &list) const
    {
        std::vector<int32_t> out;
        for (const CTaskPtr &w : list)
            out.push_back(w->Id);
        return out;
    }
    void select(std::initializer_list<int32_t> idList)
    {
        for (int32_t id : idList)
            selection.Add(works.Item(QString::number(id)));
    }
    const QString &mode() const { return mouse.strMode; }

    CTasks works;
    CTasks selection;
    CTaskPtr current;
    CSWLT view;
    SwltMouseState mouse;
    FakeCanvas canvas {view, mouse};
    FakeNotes notes;
    SwltMouseController controller {{works, selection, current, view, QSize(113, 57), canvas, mouse, &notes}};
};

// The box holds its left and top edges, not its right and bottom ones; the
// middle 80 % drags (four-way arrow), the border band draws relations (link).
TEST_F(SwltMouse, ThePointerTellsInnerAreaFromBorderBand)
{
    struct Case
    {
        float zoom;
        QPoint at;
        int16_t pointer;
        QString id;
    };
    // Zoom 1: box 100..212 x 100..156, inner 111..201 x 106..150.
    // Zoom 0.5: box 50..106 x 50..78 (CLng rounds 106.5 to 106), inner 56..100 x 53..75.
    const Case cases[] = {
        {1, {150, 120}, C::FourWay, u"1"_qs}, {1, {111, 106}, C::FourWay, u"1"_qs}, {1, {110, 120}, C::Link, u"1"_qs},
        {1, {202, 120}, C::Link, u"1"_qs},    {1, {100, 100}, C::Link, u"1"_qs},    {1, {212, 156}, C::Link, u"1"_qs},
        {1, {213, 120}, C::Arrow, u""_qs},    {1, {150, 157}, C::Arrow, u""_qs},    {0.5, {80, 60}, C::FourWay, u"1"_qs},
        {0.5, {52, 60}, C::Link, u"1"_qs},    {0.5, {106, 60}, C::Arrow, u""_qs},   {0.5, {150, 120}, C::Arrow, u""_qs},
    };
    add(1, 100, 100);
    for (const Case &c : cases) {
        zoom(c.zoom);
        mouse = {};
        move(c.at);
        EXPECT_EQ(mouse.MousePointer, c.pointer) << c.zoom << " at " << c.at.x() << "," << c.at.y();
        EXPECT_EQ(mouse.strWorkID, c.id) << c.zoom << " at " << c.at.x() << "," << c.at.y();
        EXPECT_EQ(mode(), c.id.isEmpty() ? u""_qs : u"WOKCANCHANGE"_qs);
    }
}

// Boxes later in the list lie on top and are hit first; hidden works are never hit.
TEST_F(SwltMouse, TheBoxDrawnOnTopIsHit)
{
    add(1, 100, 100);
    add(2, 150, 120);
    add(3, 160, 125)->Flow = 99;
    add(4, 170, 130)->drawNum = 0;
    move({180, 140});
    EXPECT_EQ(mouse.strWorkID, u"2"_qs);
    EXPECT_EQ(mouse.rcMark, QRect(QPoint(150, 120), QPoint(262, 176)));
    move({120, 110});
    EXPECT_EQ(mouse.strWorkID, u"1"_qs);
}

// Hovering follows the pointer from a box onto a touching one without going
// idle, and a border pointer is kept while the pointer stays on the band.
TEST_F(SwltMouse, HoverFollowsTheWorkUnderThePointer)
{
    add(1, 100, 100);
    add(2, 213, 100);
    move({150, 120});
    move({212, 120});
    EXPECT_EQ(mouse.MousePointer, C::Link);
    move({214, 120});
    EXPECT_EQ(mode(), u"WOKCANCHANGE"_qs);
    EXPECT_EQ(mouse.strWorkID, u"2"_qs);
    EXPECT_EQ(mouse.rcMark.left(), 213);
    move({260, 120});
    EXPECT_EQ(mouse.MousePointer, C::FourWay);
    move({400, 120});
    EXPECT_EQ(mode(), QString());
    EXPECT_EQ(mouse.MousePointer, C::Arrow);
}

TEST_F(SwltMouse, EventsMoveTheModeAsTheGesturesGo)
{
    enum Kind { Move, Press, Release };
    struct Step
    {
        Kind kind;
        QPoint at;
        int16_t button = C::LeftButton;
        int16_t shift = 0;
    };
    struct Case
    {
        const char *name;
        QString startMode;
        std::vector<Step> steps;
        QString mode;
    };
    const QPoint inner(150, 120), border(102, 120), empty(400, 300);
    const std::vector<Case> cases = {
        {"hover over a box", u""_qs, {{Move, inner}}, u"WOKCANCHANGE"_qs},
        {"an unknown mode counts as idle", u"OVKMOV"_qs, {{Move, inner}}, u"WOKCANCHANGE"_qs},
        {"leaving the box", u""_qs, {{Move, inner}, {Move, empty}}, u""_qs},
        {"press inside drags", u""_qs, {{Move, inner}, {Press, inner}}, u"WOKCHANGE"_qs},
        {"press on the border draws a relation", u""_qs, {{Move, border}, {Press, border}}, u"WOKADDREL"_qs},
        {"press on empty space draws a band", u""_qs, {{Press, empty}}, u"SELEWORKS"_qs},
        {"Ctrl+press stays over the box", u""_qs, {{Move, inner}, {Press, inner, C::LeftButton, 2}}, u"WOKCANCHANGE"_qs},
        {"a right press changes nothing", u""_qs, {{Move, inner}, {Press, inner, C::RightButton}}, u"WOKCANCHANGE"_qs},
        {"any release over a box ends hovering", u""_qs, {{Move, inner}, {Release, inner, C::RightButton}}, u""_qs},
        {"a second button during a drag starts a band", u""_qs,
         {{Move, inner}, {Press, inner}, {Press, inner, C::MiddleButton}}, u"SELEWORKS"_qs},
        {"a middle release ends a relation line", u""_qs,
         {{Move, border}, {Press, border}, {Release, border, C::MiddleButton}}, u""_qs},
        {"a drag ends at any release", u""_qs, {{Move, inner}, {Press, inner}, {Release, inner, C::RightButton}}, u""_qs},
        {"a band ends at any release", u""_qs, {{Press, empty}, {Release, empty, C::MiddleButton}}, u""_qs},
    };
    add(1, 100, 100);
    for (const Case &c : cases) {
        mouse = {};
        mouse.strMode = c.startMode;
        for (const Step &s : c.steps) {
            if (s.kind == Move)
                controller.MouseMove(s.at);
            else if (s.kind == Press)
                controller.MouseDown(s.button, s.shift, s.at);
            else
                controller.MouseUp(s.button, s.shift, s.at);
        }
        EXPECT_EQ(mode(), c.mode) << c.name;
    }
    EXPECT_EQ(canvas.relations.size(), 0u);
}

// The works' boxes come first; a note is looked for only where there is no
// box, and the note modes go to the note editing, which ends at the release.
TEST_F(SwltMouse, NoteModesGoToTheNoteEditing)
{
    using K = SwltNoteEvent::Kind;
    add(1, 10, 100);
    move({20, 120});
    EXPECT_EQ(mode(), u"WOKCANCHANGE"_qs);
    EXPECT_TRUE(notes.kinds.empty());
    move({20, 300}); // off the box: idle first
    EXPECT_EQ(mode(), QString());
    move({20, 300});
    EXPECT_EQ(mode(), u"TXTCANCHANGE"_qs);
    EXPECT_EQ(mouse.MousePointer, 5);
    press({20, 300});
    EXPECT_EQ(mode(), u"TXTCANCHANGE"_qs); // the fake leaves the mode as it is
    move({30, 310});
    const int repaints = canvas.repaints;
    release({30, 310});
    EXPECT_EQ(mode(), QString());
    EXPECT_EQ(canvas.repaints, repaints + 1);
    EXPECT_EQ(notes.kinds, (std::vector<K> {K::Hover, K::Move, K::Press, K::Move, K::Release}));
    move({300, 300});
    EXPECT_EQ(mouse.MousePointer, C::Arrow);
    EXPECT_EQ(mouse.strTxtID, QString());
}

// A band selects every shown work its rectangle meets, whichever way it was
// drawn; Ctrl alone at the release adds to the selection.
TEST_F(SwltMouse, TheBandSelectsWhatItMeets)
{
    struct Case
    {
        const char *name;
        QPoint from, to;
        int16_t shift;
        std::vector<int32_t> selected;
    };
    const std::vector<Case> cases = {
        {"down and right", {90, 90}, {260, 200}, 0, {1, 2}},
        {"up and left", {260, 200}, {90, 90}, 0, {1, 2}},
        {"touching a box's last pixel", {212, 156}, {215, 158}, 0, {1}},
        {"ending before a box's first pixel", {50, 50}, {100, 100}, 0, {}},
        {"a click on empty space", {500, 300}, {500, 300}, 0, {}},
        {"a band of no height", {90, 120}, {500, 120}, 0, {}},
        {"Ctrl keeps the selection", {500, 300}, {500, 300}, 2, {3}},
        {"Ctrl adds to it", {90, 90}, {120, 120}, 2, {3, 1}},
        {"Ctrl with Shift is no Ctrl alone", {90, 90}, {120, 120}, 3, {1}},
    };
    add(1, 100, 100);
    add(2, 240, 100);
    add(3, 100, 300);
    add(4, 150, 150)->Flow = 99;
    for (const Case &c : cases) {
        selection.Clear();
        select({3});
        const int repaints = canvas.repaints;
        press(c.from);
        move(c.to);
        release(c.to, c.shift);
        EXPECT_EQ(ids(selection), c.selected) << c.name;
        EXPECT_EQ(canvas.repaints, repaints + 1) << c.name;
    }
}

// Ctrl+click toggles a work in the selection and repaints; it never drags.
TEST_F(SwltMouse, CtrlClickTogglesTheWork)
{
    add(1, 100, 100);
    add(2, 300, 100);
    select({2});
    press({150, 120}, 2);
    move({180, 140});
    release({180, 140}, 2);
    EXPECT_EQ(ids(selection), (std::vector<int32_t> {2, 1}));
    EXPECT_EQ(works.Item(u"1"_qs)->Cx2, 100);
    EXPECT_EQ(canvas.moveRecords, 0);
    press({150, 120}, 2);
    EXPECT_EQ(ids(selection), (std::vector<int32_t> {2}));
    EXPECT_EQ(canvas.repaints, 2);
}

// The selection moves by the pointer's travel in zoom-1 pixels and keeps its
// shape; no box goes left of x = 1 or above y = 1.
TEST_F(SwltMouse, DraggingMovesTheSelection)
{
    struct Case
    {
        const char *name;
        float zoom;
        QPoint travel;
        std::vector<QPoint> before;
        std::vector<QPoint> after;
    };
    const std::vector<Case> cases = {
        {"zoom 1", 1, {30, -20}, {{100, 100}, {300, 200}}, {{130, 80}, {330, 180}}},
        {"zoom 0.5 doubles the travel", 0.5, {100, 0}, {{100, 100}, {300, 200}}, {{300, 100}, {500, 200}}},
        {"zoom 2 halves it", 2, {-40, 60}, {{100, 100}, {300, 200}}, {{80, 130}, {280, 230}}},
        {"clamped at x = 1", 1, {-100, 0}, {{41, 100}, {300, 200}}, {{1, 100}, {260, 200}}},
        {"clamped at y = 1", 1, {0, -150}, {{100, 100}, {300, 120}}, {{100, 1}, {300, 21}}},
        {"kept within 32767", 1, {500, 0}, {{100, 100}, {32500, 200}}, {{367, 100}, {32767, 200}}},
    };
    for (const Case &c : cases) {
        works.Clear();
        selection.Clear();
        add(1, c.before[0].x(), c.before[0].y());
        add(2, c.before[1].x(), c.before[1].y());
        select({1, 2});
        zoom(c.zoom);
        const QPoint at(vb::CLng(c.zoom * (c.before[0].x() + 50)), vb::CLng(c.zoom * (c.before[0].y() + 25)));
        drag(at, at + c.travel);
        EXPECT_EQ(QPoint(works.Item(1)->Cx2, works.Item(1)->Cy2), c.after[0]) << c.name;
        EXPECT_EQ(QPoint(works.Item(2)->Cx2, works.Item(2)->Cy2), c.after[1]) << c.name;
    }
}

// A press on an unselected work selects it alone; a release without any
// travel still records the places for undo, makes it current and repaints.
TEST_F(SwltMouse, AClickSelectsTheWorkAlone)
{
    add(1, 100, 100);
    add(2, 300, 100);
    select({2});
    press({150, 120});
    EXPECT_EQ(ids(selection), (std::vector<int32_t> {1}));
    EXPECT_EQ(canvas.repaints, 0);
    release({150, 120});
    EXPECT_EQ(canvas.moveRecords, 1);
    EXPECT_EQ(works.Item(1)->Cx2, 100);
    EXPECT_EQ(current, works.Item(1));
    EXPECT_EQ(canvas.repaints, 1);
    EXPECT_EQ(canvas.overviewRepaints, 1);

    current = works.Item(2); // a current work stays current
    drag({150, 120}, {160, 120});
    EXPECT_EQ(current, works.Item(2));
}

// The outlines follow the pointer; scrolling at the canvas's edge moves the
// view a step, and the selection lands where its outlines were dropped.
TEST_F(SwltMouse, ADragThatScrollsLandsWhereItsOutlineWasDropped)
{
    struct Case
    {
        const char *name;
        float zoom;
        std::vector<QPoint> path;
    };
    const std::vector<Case> cases = {
        {"right, one step", 1, {{650, 120}}},
        {"right, two steps", 1, {{650, 120}, {660, 130}}},
        {"down at zoom 2", 2, {{300, 450}, {310, 460}}},
        {"right and back", 0.5, {{620, 120}, {300, 120}}},
    };
    for (const Case &c : cases) {
        works.Clear();
        selection.Clear();
        canvas.h.value = canvas.v.value = 0;
        view.OffsetX = view.OffsetY = 0;
        zoom(c.zoom);
        const CTaskPtr w = add(1, 100, 100);
        const QPoint at(vb::CLng(c.zoom * 150), vb::CLng(c.zoom * 120));
        press(at);
        for (const QPoint &p : c.path)
            move(p);
        ASSERT_GT(canvas.h.value + canvas.v.value, 0) << c.name;
        const QRect outline = mouse.rcDrag.at(0);
        release(c.path.back());
        const SwltScreenBoxes boxes(c.zoom, view.OffsetX, view.OffsetY, QSize(113, 57));
        const RECT box = boxes.box(*w);
        // The outline stands one pixel left of and above the box it stands for.
        EXPECT_NEAR(box.Left, outline.left() + 1, 1) << c.name;
        EXPECT_NEAR(box.Top, outline.top() + 1, 1) << c.name;
    }
}

// The fixed corner of the band and the start of a relation line move with
// the view, before the view scrolls and redraws them.
TEST_F(SwltMouse, ScrollingAtTheEdgeCarriesTheAnchor)
{
    add(1, 100, 100);
    press({400, 300});
    move({700, 300});
    move({500, -5});
    ASSERT_EQ(canvas.atScroll.size(), 1u); // the vertical bar stands at its minimum
    EXPECT_EQ(canvas.atScroll[0].rcMark.topLeft(), QPoint(350, 300));
    move({-5, 300});
    EXPECT_EQ(mouse.rcMark.topLeft(), QPoint(400, 300));
    EXPECT_EQ(canvas.h.value, 0);
    release({-5, 300});

    canvas.atScroll.clear();
    canvas.v.visible = false;
    press({102, 120});
    const QPoint centre = mouse.ptStart;
    EXPECT_EQ(centre, QPoint(156, 128)); // 156.5 and 128.5 round to the even neighbour
    move({300, 500});
    EXPECT_TRUE(canvas.atScroll.empty()); // a hidden bar does not scroll
    move({650, 200});
    ASSERT_EQ(canvas.atScroll.size(), 1u);
    EXPECT_EQ(canvas.atScroll[0].ptStart, centre - QPoint(50, 0));
    const SwltOverlay line = controller.overlay(0xFFFFFF);
    EXPECT_EQ(line.rubberLine, QLine(centre - QPoint(50, 0), QPoint(650, 200)));
    EXPECT_EQ(line.rubberColor, C::LineColor);
}

//! Two top-level works and three sub-works: 11 and 12 under 1, 21 under 2.
class SwltRelation : public SwltMouse
{
protected:
    SwltRelation()
    {
        const CTaskPtr a = add(1, 100, 100);
        const CTaskPtr b = add(2, 300, 100);
        add(11, 100, 300, 2, a);
        add(12, 300, 300, 2, a);
        add(21, 500, 300, 2, b);
    }

    //! Draws a line from the border of \a from's box to the middle of \a to's (or to empty space).
    void line(int32_t from, int32_t to)
    {
        const CTaskPtr a = works.Item(QString::number(from));
        press({a->Cx2 + 2, a->Cy2 + 20});
        const CTaskPtr b = to ? works.Item(QString::number(to)) : nullptr;
        const QPoint end = b ? QPoint(b->Cx2 + 50, b->Cy2 + 25) : QPoint(590, 390);
        move(end);
        release(end);
    }
};

// A relation opens the dialog with the first work current; every refusal
// stops the gesture. The work list keeps its order and, unless a relation
// is made, the current work stays.
TEST_F(SwltRelation, TheRulesDecideWhetherTheDialogOpens)
{
    const QString parentRefusal = u"两工作不是同一工作的子工作,不能建立搭接关系\r\r工作11-父工作是[1]工作1\r\r"
                                  u"工作21-父工作是[2]工作2\r"_qs;
    struct Case
    {
        const char *name;
        int32_t from, to;
        int16_t flow;
        QStringList messages;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"two top-level works", 2, 1, 0, {}, true},
        {"two sub-works of one parent", 11, 12, 0, {}, true},
        {"a top-level work and a sub-work", 1, 11, 0, {u"两工作不在同一级,不能建立搭接关系"_qs}, false},
        {"sub-works of two parents", 11, 21, 0, {parentRefusal}, false},
        {"a flow sub-network", 12, 11, 2, {u"流水子网不能建立关系"_qs}, false},
        {"a flow part of another parent", 12, 21, 2, {u"流水子网不能建立关系"_qs}, false},
        {"top-level flow works are no sub-network", 1, 2, 2, {}, true},
        {"back on the first box", 1, 1, 0, {}, false},
        {"on empty space", 1, 0, 0, {}, false},
    };
    for (const Case &c : cases) {
        ScriptedPrompt prompt;
        const std::vector<int32_t> order = ids(works);
        for (const CTaskPtr &w : works)
            w->Flow = 0;
        works.Item(QString::number(c.from))->Flow = c.flow;
        canvas.relations.clear();
        const CTaskPtr before = current = works.Item(u"12"_qs);
        line(c.from, c.to);
        EXPECT_EQ(prompt.texts(), c.messages) << c.name;
        for (const auto &shown : prompt.shown())
            EXPECT_EQ(shown.icon, Prompt::NoIcon) << c.name;
        EXPECT_EQ(ids(works), order) << c.name;
        EXPECT_EQ(ids(selection), std::vector<int32_t> {c.from}) << c.name;
        EXPECT_EQ(mode(), QString()) << c.name;
        if (c.opens) {
            ASSERT_EQ(canvas.relations.size(), 1u) << c.name;
            EXPECT_EQ(canvas.relations[0]->Id, c.to) << c.name;
            EXPECT_EQ(current->Id, c.from) << c.name;
        } else {
            EXPECT_TRUE(canvas.relations.empty()) << c.name;
            EXPECT_EQ(current, before) << c.name;
        }
    }
}

} // namespace

} // namespace varo
