/*
 * Turns mouse events on the single-code network into gestures: selecting works, dragging them,
 * drawing a relation between two, and pulling a selection band. The mode string in the shared
 * mouse state carries a gesture from one event to the next. Moves without a gesture find the work
 * under the pointer and set the mode and pointer shape, a press picks the gesture from these,
 * further moves update it, and the release applies it and clears the mode. Modes for notes are
 * passed on to the note handler, and overlay() turns the current mode into the feedback to paint.
 */
#include "nodeedit/swltmousecontroller.h"

#include "base/prompt.h"
#include "base/vbnumbers.h"
#include "model/ctasks.h"
#include "nodeedit/swltcanvas.h"
#include "nodeedit/swltnotehandler.h"
#include "views/cswlt.h"

#include <QRect>
#include <algorithm>
#include <limits>

namespace varo {

namespace {

// Has to match the canvas pixels the view scrolls for one step of a bar, or the anchors moved by
// autoScroll would drift off the plan.
constexpr int32_t ScrollStep = 50;

QRect toQRect(const RECT &r)
{
    // RECT's right and bottom lie one past the last pixel, while QRect's are the last pixel
    // itself: a Right of 100 becomes right() 99, and toRECT adds the 1 back.
    return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
}

RECT toRECT(const QRect &r)
{
    return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

bool isMode(const QString &mode, const char16_t *name)
{
    return mode == QStringView(name);
}

//! A parent's id and name as the refusal names them.
QString parentText(const CTask &work)
{
    const CTaskPtr parent = work.Parent();
    return work.Name + u"-父工作是[" + QString::number(parent ? parent->Id : 0) + u']' +
           (parent ? parent->Name : QString());
}

int32_t parentId(const CTask &work)
{
    const CTaskPtr parent = work.Parent();
    return parent ? parent->Id : 0;
}

//! \a move, or less, so that a coordinate from \a low to \a high moved by it stays within 1..32767.
double clampMove(double move, int32_t low, int32_t high)
{
    // With low 50 and a move of -80 the result is 1 - 50 = -49, which puts the lowest coordinate
    // exactly on 1.
    if (low + move < 1)
        return 1.0 - low;
    if (high + move > std::numeric_limits<int16_t>::max())
        return double(std::numeric_limits<int16_t>::max()) - high;
    return move;
}

} // namespace

SwltMouseController::SwltMouseController(SwltMouseContext context) : m(context) {}

SwltScreenBoxes SwltMouseController::boxes() const
{
    // Built anew on each call, because scrolling during a gesture changes the offsets.
    return SwltScreenBoxes(m.view.PFDSX(), m.view.OffsetX, m.view.OffsetY, m.box);
}

bool SwltMouseController::noteMode() const
{
    return m.mouse.strMode.startsWith(u"TXT") || m.mouse.strMode.startsWith(u"PIC");
}

CTaskPtr SwltMouseController::workUnderPointer() const
{
    const QString &id = m.mouse.strWorkID;
    return id.isEmpty() || id == u"0" ? nullptr : m.works.Item(id);
}

void SwltMouseController::pointTo(const RECT &box, QPoint at)
{
    // The pointer shape is more than feedback: pressWork reads it to decide between a relation
    // (the rim of the box) and a drag or selection (its inner part).
    if (SwltScreenBoxes::contains(boxes().inner(box), at))
        m.mouse.MousePointer = FourWay;
    else
        m.mouse.MousePointer = Link;
}

// ---- Hover ----

void SwltMouseController::MouseMove(QPoint at)
{
    const QString &mode = m.mouse.strMode;
    if (noteMode()) {
        if (m.notes)
            m.notes->handle(m.mouse, {SwltNoteEvent::Kind::Move, at});
    } else if (isMode(mode, u"WOKCANCHANGE")) {
        hoverWork(at);
    } else if (isMode(mode, u"WOKCHANGE")) {
        dragTo(at);
    } else if (isMode(mode, u"WOKADDREL")) {
        relationTo(at);
    } else if (isMode(mode, u"SELEWORKS")) {
        bandTo(at);
    } else {
        hover(at);
    }
}

void SwltMouseController::hover(QPoint at)
{
    SwltMouseState &s = m.mouse;
    // The ids of the last hover go first, so that over empty canvas no press or release can act on
    // a work the pointer has left.
    s.strMode.clear();
    s.strWorkID.clear();
    s.strTxtID.clear();
    s.strPicID.clear();
    RECT box;
    if (const CTaskPtr work = boxes().hit(m.works, at, box)) {
        s.strWorkID = QString::number(work->Id);
        s.rcMark = toQRect(box);
        pointTo(box, at);
        // From here the next move goes to hoverWork and the next press to pressWork.
        s.strMode = QStringLiteral("WOKCANCHANGE");
        return;
    }
    // Works come before notes: where a note lies over a box the pointer finds the work.
    if (!m.notes || !m.notes->handle(s, {SwltNoteEvent::Kind::Hover, at}))
        s.MousePointer = Arrow;
}

void SwltMouseController::hoverWork(QPoint at)
{
    SwltMouseState &s = m.mouse;
    if (s.strWorkID.isEmpty())
        return;
    RECT box;
    const CTaskPtr work = boxes().hit(m.works, at, box);
    if (!work) {
        s.strMode.clear();
        s.MousePointer = Arrow;
        return;
    }
    // The pointer may pass straight onto a touching box.
    if (QString::number(work->Id) != s.strWorkID) {
        s.strWorkID = QString::number(work->Id);
        s.rcMark = toQRect(box);
    }
    pointTo(toRECT(s.rcMark), at);
}

// ---- Press ----

void SwltMouseController::MouseDown(int16_t button, int16_t shift, QPoint at)
{
    SwltMouseState &s = m.mouse;
    // ptStart is moved on during drags, relations and scrolling, while ptDown keeps the place of
    // the press.
    s.ptStart = s.ptEnd = s.ptDown = at;
    if (button == RightButton) {
        s.MousePointer = Arrow;
        return;
    }
    if (noteMode()) {
        if (m.notes)
            m.notes->handle(s, {SwltNoteEvent::Kind::Press, at});
    } else if (isMode(s.strMode, u"WOKCANCHANGE")) {
        pressWork(shift);
    } else {
        startBand(at);
    }
}

void SwltMouseController::pressWork(int16_t shift)
{
    // The rim wins over the Ctrl key: a press there starts a relation whatever shift holds.
    if (m.mouse.MousePointer == Link)
        startRelation();
    else if (shift == CtrlAlone)
        toggleSelected();
    else
        startDrag();
}

void SwltMouseController::toggleSelected()
{
    const CTaskPtr work = workUnderPointer();
    if (!work)
        return;
    if (m.selection.contains(m.mouse.strWorkID))
        m.selection.Remove(m.mouse.strWorkID);
    else
        m.selection.Add(work);
    m.canvas.repaint(false);
}

// ---- Dragging the selection ----

void SwltMouseController::startDrag()
{
    SwltMouseState &s = m.mouse;
    const CTaskPtr work = workUnderPointer();
    if (!work)
        return;
    const SwltScreenBoxes b = boxes();
    s.rcDrag.clear();
    // Pressing a selected work drags the whole selection; pressing any other makes it the only
    // selected work first. Either way the outlines start one pixel left of and above the boxes.
    if (m.selection.contains(s.strWorkID)) {
        for (const CTaskPtr &selected : m.selection) {
            RECT r = b.box(*selected);
            r = b.outline(r.Left, r.Top);
            --r.Left;
            --r.Top;
            s.rcDrag.push_back(toQRect(r));
        }
    } else {
        m.selection.Clear();
        m.selection.Add(work);
        // At zoom 2, a Cx2 of 130 with the view offset at 100 gives 2 * 30 - 1 = 59.
        const double z = b.zoom();
        s.rcDrag.push_back(toQRect(b.outline(vb::CLng(z * (double(work->Cx2) - m.view.OffsetX) - 1),
                                             vb::CLng(z * (double(work->Cy2) - m.view.OffsetY) - 1))));
    }
    // dragMove works out the final move from these two, so both have to be reset at the start of
    // each drag.
    m_dragTravel = {};
    m_dragOffsets = {m.view.OffsetX, m.view.OffsetY};
    s.strMode = QStringLiteral("WOKCHANGE");
}

void SwltMouseController::dragTo(QPoint at)
{
    SwltMouseState &s = m.mouse;
    if (s.rcDrag.empty()) {
        s.strMode.clear();
        return;
    }
    // Only the way since the last move is applied; m_dragTravel sums these steps for the drop, and
    // the works themselves stay put until then.
    const QPoint step = at - s.ptStart;
    const SwltScreenBoxes b = boxes();
    for (QRect &r : s.rcDrag)
        r = toQRect(b.outline(r.left() + step.x(), r.top() + step.y()));
    m_dragTravel += step;
    s.ptStart = at;
    autoScroll(at, [this](QPoint by) { m.mouse.ptStart += by; });
}

QPointF SwltMouseController::dragMove() const
{
    // The outlines' travel on the canvas plus the view's own move: where the outlines
    // stood when dropped, in zoom-1 pixels.
    const double z = m.view.PFDSX();
    // At zoom 2, a travel of 60 pixels while the view offset went from 100 to 125 makes 30 + 25 =
    // 55.
    double mx = m_dragTravel.x() / z + (m.view.OffsetX - m_dragOffsets.x());
    double my = m_dragTravel.y() / z + (m.view.OffsetY - m_dragOffsets.y());
    // Without works the extremes below would keep their start values and the clamping would make
    // no sense.
    if (m.selection.Count() == 0)
        return {mx, my};
    int32_t minX = std::numeric_limits<int32_t>::max(), minY = minX;
    int32_t maxX = std::numeric_limits<int32_t>::min(), maxY = maxX;
    for (const CTaskPtr &work : m.selection) {
        minX = std::min(minX, work->Cx2);
        minY = std::min(minY, work->Cy2);
        maxX = std::max(maxX, work->Cx2);
        maxY = std::max(maxY, work->Cy2);
    }
    // The move is limited by the outermost works and is the same for all, so the selection keeps
    // its shape at the border instead of being squeezed.
    return {clampMove(mx, minX, maxX), clampMove(my, minY, maxY)};
}

void SwltMouseController::endDrag()
{
    m.mouse.strMode.clear();
    // Taken once before the loop, since dragMove reads the very positions the loop changes. A
    // plain click also ends here, with a move of zero unless a work lies outside the permitted
    // range.
    const QPointF move = dragMove();
    // The undo record needs the old places, so it comes before the first change.
    m.canvas.recordMove();
    for (const CTaskPtr &work : m.selection) {
        work->Cy2 = vb::CLng(work->Cy2 + move.y());
        work->Cx2 = vb::CLng(work->Cx2 + move.x());
    }
    // A current work that is already set stays, even when it is not among the moved ones.
    if (!m.current && m.selection.Count() > 0)
        m.current = m.selection.Item(1);
    m.canvas.repaint(true);
}

// ---- Drawing a relation ----

void SwltMouseController::startRelation()
{
    SwltMouseState &s = m.mouse;
    const CTaskPtr work = workUnderPointer();
    if (!work)
        return;
    m.selection.Clear();
    m.selection.Add(work);
    // Kept apart from strWorkID as the start of the relation; endRelation looks the first work up
    // by it.
    s.strFromID = s.strWorkID;
    const SwltScreenBoxes b = boxes();
    const RECT box = b.box(*work);
    s.rcMark = toQRect(b.outline(box.Left, box.Top));
    const double z = b.zoom();
    // The rubber line starts at the middle of the box: at zoom 2, with a box width of 60 and Left
    // at 10, x is 2 * 60 / 2 + 10 = 70.
    s.ptStart = {vb::CLng(z * m.box.width() / 2 + box.Left), vb::CLng(z * m.box.height() / 2 + box.Top)};
    s.strMode = QStringLiteral("WOKADDREL");
}

void SwltMouseController::relationTo(QPoint at)
{
    m.mouse.ptEnd = at;
    // When the view scrolls, the start of the line goes with it and so stays on the first work.
    autoScroll(at, [this](QPoint by) { m.mouse.ptStart += by; });
}

void SwltMouseController::endRelation()
{
    SwltMouseState &s = m.mouse;
    s.MousePointer = Arrow;
    // Cleared before the repaint, so that overlay() no longer hands out the rubber line.
    s.strMode.clear();
    // The plan's work list keeps its order and the current work stays until a relation is made.
    m.canvas.repaint(false);
    const CTaskPtr first = s.strFromID.toInt() > 0 ? m.works.Item(s.strFromID) : nullptr;
    if (!first)
        return;
    RECT box;
    const CTaskPtr second = boxes().hit(m.works, s.ptUp, box);
    // Letting go over empty canvas, over the first work itself or over a work that is refused
    // changes neither the current work nor the plan.
    if (!second || second == first || !relationAllowed(*first, *second))
        return;
    // The dialog takes the current work as the predecessor, so this has to be set before it opens.
    m.current = first;
    m.canvas.editRelation(second);
    m.canvas.repaint(true);
}

bool SwltMouseController::relationAllowed(const CTask &first, const CTask &second)
{
    Prompt &prompt = Prompt::current();
    if (first.BLevel != second.BLevel) {
        prompt.message(QStringLiteral("两工作不在同一级,不能建立搭接关系"));
        return false;
    }
    // Both works are on the same level here, and at level 1 or below the checks on subnets and
    // parents do not apply.
    if (first.BLevel <= 1)
        return true;
    if (first.Flow == 2 || second.Flow == 2) {
        prompt.message(QStringLiteral("流水子网不能建立关系"));
        return false;
    }
    // A missing parent counts as id 0, so two works without parents pass as siblings.
    if (parentId(first) != parentId(second)) {
        prompt.message(u"两工作不是同一工作的子工作,不能建立搭接关系\r\r" + parentText(first) + u"\r\r" +
                       parentText(second) + u'\r');
        return false;
    }
    return true;
}

// ---- The band ----

void SwltMouseController::startBand(QPoint at)
{
    m.mouse.strMode = QStringLiteral("SELEWORKS");
    m.mouse.rcMark.setCoords(at.x(), at.y(), at.x(), at.y());
}

void SwltMouseController::bandTo(QPoint at)
{
    QRect &band = m.mouse.rcMark;
    // The corner follows the pointer and may end up left of or above the start, so the rectangle
    // can be inverted until overlay() sorts its sides for painting.
    band.setRight(at.x());
    band.setBottom(at.y());
    // Only the starting corner is shifted by a scroll, which keeps it on the same spot of the plan
    // while the other corner stays at the pointer.
    autoScroll(at, [&band](QPoint by) { band.setTopLeft(band.topLeft() + by); });
}

void SwltMouseController::endBand(int16_t shift)
{
    const QRect &band = m.mouse.rcMark;
    m.mouse.strMode.clear();
    // With Ctrl alone held, the works in the band join the present selection instead of replacing
    // it.
    if (shift != CtrlAlone)
        m.selection.Clear();
    for (const CTaskPtr &work : boxes().inBand(m.works, band.topLeft(), band.bottomRight()))
        m.selection.Add(work);
    m.canvas.repaint(true);
}

// ---- Scrolling at the edges ----

void SwltMouseController::autoScroll(QPoint at, const std::function<void(QPoint)> &moveAnchor)
{
    // Scrolls at most one step per axis for each mouse move beyond an edge. A hidden bar or one at
    // its limit leaves both the view and the anchor alone.
    const QSize canvas = m.canvas.canvasSize();
    SwltCanvas::Bar h = m.canvas.hBar();
    if (at.x() > canvas.width() && h.visible && h.value + 1 <= h.maximum) {
        // The anchor moves before the bar, because setting the bar repaints at once with the
        // gesture's feedback and would show the old anchor.
        moveAnchor({-ScrollStep, 0});
        m.canvas.setHBar(h.value + 1);
    }
    SwltCanvas::Bar v = m.canvas.vBar();
    if (at.y() > canvas.height() && v.visible && v.value + 1 <= v.maximum) {
        moveAnchor({0, -ScrollStep});
        m.canvas.setVBar(v.value + 1);
    }
    // Read again, as the steps above may have changed the bars.
    h = m.canvas.hBar();
    if (at.x() < 0 && h.visible && h.value - 1 >= h.minimum) {
        moveAnchor({ScrollStep, 0});
        m.canvas.setHBar(h.value - 1);
    }
    v = m.canvas.vBar();
    if (at.y() < 0 && v.visible && v.value - 1 >= v.minimum) {
        moveAnchor({0, ScrollStep});
        m.canvas.setVBar(v.value - 1);
    }
}

// ---- Release ----

void SwltMouseController::MouseUp(int16_t button, int16_t shift, QPoint at)
{
    SwltMouseState &s = m.mouse;
    // Set before anything else, since endRelation looks for the second work at this point.
    s.ptUp = at;
    if (button == RightButton)
        m.canvas.popupMenu(at);
    else if (button == LeftButton && isMode(s.strMode, u"WOKADDREL")) {
        endRelation();
        return;
    }
    // A right release gets here too once the menu has closed, and ends whatever mode is then set.
    // A relation under way is dropped in that case, as only the left button leads to endRelation.
    if (noteMode()) {
        if (m.notes)
            m.notes->handle(s, {SwltNoteEvent::Kind::Release, at});
        s.strMode.clear();
        m.canvas.repaint(false);
    } else if (isMode(s.strMode, u"SELEWORKS")) {
        endBand(shift);
    } else if (isMode(s.strMode, u"WOKCHANGE")) {
        endDrag();
    } else {
        s.strMode.clear();
    }
}

// ---- Feedback ----

SwltOverlay SwltMouseController::overlay(gfx::Color bandColor) const
{
    const SwltMouseState &s = m.mouse;
    SwltOverlay o;
    o.mode = s.strMode;
    if (isMode(s.strMode, u"WOKADDREL")) {
        o.rubberLine = QLine(s.ptStart, s.ptEnd);
        o.rubberColor = LineColor;
    } else if (isMode(s.strMode, u"WOKCHANGE")) {
        o.dragRects = s.rcDrag;
    } else if (isMode(s.strMode, u"SELEWORKS")) {
        const QRect &r = s.rcMark;
        // A band pulled from (200, 150) to (50, 40) is handed out as (50, 40) to (200, 150).
        o.band = QRect(QPoint(std::min(r.left(), r.right()), std::min(r.top(), r.bottom())),
                       QPoint(std::max(r.left(), r.right()), std::max(r.top(), r.bottom())));
        o.bandColor = bandColor;
    }
    return o;
}

} // namespace varo
