#include "hdtedit/hdtcanvascontroller.h"

#include "base/dayserial.h"
#include "base/vbnumbers.h"
#include "hdtedit/barpicking.h"
#include "hdtedit/editdialogs.h"
#include "hdtedit/hdtcanvashost.h"
#include "planops/selectiongrips.h"
#include "schedule/schedulecalc.h"
#include "schedule/workchecks.h"
#include "store/controlstate.h"
#include "views/chdt.h"

#include <algorithm>
#include <cmath>

namespace varo {

namespace {

using namespace BarPicking;

constexpr int16_t LeftButton = 1;
constexpr int16_t RightButton = 2;
constexpr int16_t CtrlKey = 2;
constexpr int32_t White = 0xFFFFFF;
constexpr float MaxSpanDays = 3650;

QString dateText(double serial) { return vb::serialToDate(serial).toString(u"yyyy-MM-dd"_qs); }

POINTAPI rounded(float x, float y) { return {vb::CLng(x), vb::CLng(y)}; }

bool holds(const RECT &r, const POINTAPI &p) { return r.Left <= p.x && p.x < r.Right && r.Top <= p.y && p.y < r.Bottom; }

RECT ordered(RECT r)
{
    OrderRectCorners(r);
    return r;
}

// A stored picture may be mirrored (negative width or height); the grip the
// user took on the screen is then another grip of the stored rectangle.
int16_t storedGrip(const RECT &r, int16_t grip)
{
    auto exchange = [grip](std::initializer_list<std::pair<int16_t, int16_t>> pairs) {
        for (const auto &[a, b] : pairs) {
            if (grip == a)
                return b;
            if (grip == b)
                return a;
        }
        return grip;
    };
    if (r.Right < r.Left && r.Top < r.Bottom)
        return exchange({{1, 3}, {4, 8}, {5, 7}});
    if (r.Right < r.Left && r.Bottom < r.Top)
        return exchange({{1, 5}, {2, 6}, {3, 7}, {4, 8}});
    if (r.Left < r.Right && r.Bottom < r.Top)
        return exchange({{1, 7}, {2, 6}, {3, 5}});
    return grip;
}

int16_t pointerFor(HdtNoteSelection::Hit hit) { return int16_t(hit); }

} // namespace

HdtCanvasController::HdtCanvasController(ControlState &state, HdtCanvasHost &host, const EditFlags &flags)
    : m_state(state), m_host(host), m_flags(flags), m_notes(*state.printSet->mHDT, m_feedback.marks)
{
}

CHDT &HdtCanvasController::view() const { return *m_state.printSet->mHDT; }

void HdtCanvasController::redraw()
{
    m_host.hdtRedraw();
    markSelection();
}

void HdtCanvasController::markSelection()
{
    m_feedback.marks.clear();
    m_notes.SeleObjectShadow(0, 0);
}

void HdtCanvasController::placeTip(float anchorX, float y)
{
    const float W = float(m_host.canvasWidth());
    const float H = float(m_host.canvasHeight());
    float left = anchorX;
    if (left < 10)
        left = 10;
    else if (W - 10 < left + 265)
        left = W - 275;
    const float top = H - 60 >= y + 10 ? y + 10 : y - 60;
    m_gesture.sngTipLeft = left;
    m_gesture.sngTipTop = top;
    m_feedback.tip.shown = true;
    m_feedback.tip.at = QPointF(left, top);
}

QString HdtCanvasController::workTip(const CTask &work) const
{
    return u"[工作名称]"_qs + work.Name + u"\r\n[开始时间]"_qs + dateText(m_gesture.dtTipStart) +
           u"    [持续时间]"_qs + vb::singleText(work.PlanTime) + u"\r\n[结束时间]"_qs +
           dateText(m_gesture.dtTipEnd) + u"    [自由时差]"_qs + vb::singleText(work.FF);
}

// ---- press ------------------------------------------------------------

CanvasOutcome HdtCanvasController::press(int16_t button, int16_t shift, float x, float y)
{
    CanvasOutcome outcome;
    CHDT &v = view();
    if (const CTaskPtr hit = SelectTask(v, PickPoint, x, y))
        outcome.events.push_back({CanvasEvent::TaskClick, hit});
    if (!m_flags.AllowEdit)
        return outcome;
    m_feedback.tip.shown = false;
    Gesture &g = m_gesture;
    g.sngDownX = x;
    g.lngDownY = vb::CLng(y);
    g.ptCanvasMouse = g.DownPoint = g.LastPoint = rounded(x, y);
    g.dragResultValid = false;
    v.NowRow = vb::CLng(v.GetYPos(float(g.lngDownY)));
    if (button != LeftButton)
        return pressOther(x, y, std::move(outcome));
    if (pressNotes(shift, x, y))
        return outcome;
    v.SelTasks->Clear();
    if (v.mMouseMoveQFX == 移动到前锋线) {
        v.mMouseMoveQFX = 选中前锋线;
        m_feedback.frontMarkerShown = true;
        m_feedback.frontMarkerX = x;
        placeTip(x, y);
        const double day = m_state.printSet->mCurQFXDate != 0 ? m_state.printSet->mCurQFXDate : v.StartDate();
        m_feedback.tip.text = u"[前锋线时间]"_qs + dateText(day);
        return outcome;
    }
    pressWorks(shift, x, y);
    return outcome;
}

// A left press on a note selects it and starts a note move; true when a note was caught.
bool HdtCanvasController::pressNotes(int16_t shift, float x, float y)
{
    CHDT &v = view();
    m_feedback.canvasPointer = pointerFor(m_notes.PointerObject(x, y, false));
    if (v.WorkOper != 移动 || v.NowWork == 增加图元)
        return false;
    if (v.SelePICS->Count() == 1 && v.nHandle > 0) {
        v.NowWork = 改变图元大小;
        return false;
    }
    if (v.CatchType == 空图元) {
        m_notes.SeleObjectAdd(99, false);
        v.NowWork = 空类型;
        return false;
    }
    const bool selected = m_notes.IsSeleObject(x, y, false);
    redraw();
    m_notes.SeleObjectAdd(shift, selected);
    v.NowWork = 正在移动;
    v.SelTasks->Clear();
    m_gesture.sngNoteGrabX = x - float(m_notes.CatchRect.Left);
    if (v.CatchType == 文本) {
        if (const CTxtPtr t = v.DTXTS->Item(v.CatchName, 1)) {
            CanvasFeedback::NoteLabel &label = m_feedback.label;
            label = {true, QPointF(m_notes.CatchRect.Left, m_notes.CatchRect.Top), t->mText, t->MFONT,
                     t->MFSIZE, t->Mcolor, t->bnbold, t->bnItalic};
        }
    }
    v.SetWorkState(WK_VIEW);
    return true;
}

void HdtCanvasController::pressWorks(int16_t shift, float x, float y)
{
    CHDT &v = view();
    CTaskPtr &current = m_state.CurrentTask;
    if (shift == CtrlKey) {
        const CTaskPtr t = SelectTask(v, TogglePoint, x, y);
        if (!t) {
            v.SetWorkState(WK_SELECT);
            return;
        }
        if (!current || t->Parent() == current->Parent())
            current = t;
    } else {
        v.SelTasks->Clear();
        current = SelectTask(v, PickPoint, x, y);
        if (!current) {
            if (v.WorkState == WK_VIEW)
                m_host.RefreshGridAndChart();
            else if (v.WorkState == WK_ADD)
                v.SetWorkState(WK_DRAWTASK);
            return;
        }
        v.SetWorkState(WK_MOVETASK);
    }
    prepareDrag(x, y);
}

void HdtCanvasController::prepareDrag(float x, float y)
{
    CHDT &v = view();
    const CTaskPtr &current = m_state.CurrentTask;
    const double start = m_state.Project->StartDate;
    m_gesture.sngPlanStartX = v.GetDateX(start + current->drwPS);
    m_gesture.lngPlanFinishX = vb::CLng(v.GetDateX(start + current->drwPF));
    m_gesture.rcDrag = v.GetTaskRect(*current);
    m_host.selectGridRowOf(current);
    current->getStartEnd(DateType(m_state.printSet->TStyle()), start, m_gesture.dtTipStart, m_gesture.dtTipEnd);
    placeTip(x - 132, y);
    m_feedback.tip.text = workTip(*current);
}

CanvasOutcome HdtCanvasController::pressOther(float x, float y, CanvasOutcome outcome)
{
    CHDT &v = view();
    if (v.SelTasks->Count() == 0) {
        m_gesture.lngDownY = 0;
        m_state.CurrentTask = SelectTask(v, PickPoint, x, y);
        if (v.SelTasks->Count() > 0) {
            redraw();
            m_host.selectGridRowOf(m_state.CurrentTask);
        }
    }
    if (m_flags.AllowPopMenu) {
        outcome.follow = CanvasOutcome::TaskPopup;
        outcome.popupAt = QPointF(x, y);
    }
    return outcome;
}

// ---- moves ------------------------------------------------------------

void HdtCanvasController::move(int16_t buttons, int16_t shift, float x, float y)
{
    CHDT &v = view();
    if (v.mMouseMoveQFX == 选中前锋线) {
        moveFrontLine(x, y);
        return;
    }
    if (hoverFrontLine(x))
        return;
    const NoteStep notes = moveNotes(x, y);
    if (notes == NoteStep::Stop)
        return;
    m_gesture.LastPoint = m_gesture.ptCanvasMouse;
    if (notes == NoteStep::Handled) {
        v.SelTasks->Clear();
        return;
    }
    if (!m_state.CurrentTask && buttons != 0) {
        if (v.WorkState == WK_VIEW)
            v.SetWorkState(WK_SELECT);
        else if (v.WorkState == WK_ADD)
            v.SetWorkState(WK_DRAWTASK);
    }
    if (v.WorkState == WK_VIEW || v.WorkState == WK_ADD)
        hoverBars(x, y);
    if (m_gesture.lngDownY == 0)
        return;
    m_feedback.controlPointer = 0;
    const uint8_t style = m_state.printSet->TStyle();
    if (!m_flags.AllowDrag || (style != 1 && style != 5) || shift > 0)
        return;
    if (v.WorkState == WK_MOVETASK && buttons != 0) {
        if (!dragBar(x, y))
            return;
    } else if (buttons == LeftButton) {
        dragBand(x, y);
    }
    scrollAtEdges(x, y);
}

void HdtCanvasController::moveFrontLine(float x, float y)
{
    m_feedback.controlPointer = 9;
    m_feedback.frontMarkerShown = true;
    m_feedback.frontMarkerX = x;
    placeTip(x, y);
    m_feedback.tip.text = u"[前锋线时间]"_qs + dateText(view().GetXDate(x));
}

bool HdtCanvasController::hoverFrontLine(float x)
{
    CHDT &v = view();
    const double date = m_state.printSet->mCurQFXDate;
    const float lineX = v.GetDateX(date != 0 ? date : m_state.Project->StartDate);
    if (v.HdFree.contains(u"SCH"_qs) && std::fabs(x - lineX) < 5) {
        m_feedback.controlPointer = 9;
        v.mMouseMoveQFX = 移动到前锋线;
        return true;
    }
    m_feedback.controlPointer = 0;
    v.mMouseMoveQFX = 空操作;
    m_feedback.frontMarkerShown = false;
    return false;
}

HdtCanvasController::NoteStep HdtCanvasController::moveNotes(float x, float y)
{
    CHDT &v = view();
    const POINTAPI cur = rounded(x, y);
    const POINTAPI prev = m_gesture.LastPoint;
    const POINTAPI down = m_gesture.DownPoint;
    m_gesture.ptCanvasMouse = cur;
    if (v.WorkOper != 移动 && v.WorkOper != 可增加工作 && v.WorkOper != 6 && v.WorkOper != 可增加虚工作)
        return NoteStep::None;
    m_feedback.drawStyle = 2;
    switch (v.NowWork) {
    case 空类型:
        return hoverNotes(x, y);
    case 正在移动:
        if (!m_flags.AllowDrag)
            return NoteStep::Stop;
        dragNotes(x, y, cur, prev, down);
        return NoteStep::Handled;
    case 改变图元大小:
        m_feedback.drawStyle = 0;
        for (const CPicPtr &p : *v.SelePICS) {
            const RECT r = ordered(m_notes.GetObjectRect(RECT(), QString::number(p->Id), 图片));
            RECT before = r, after = r;
            m_feedback.marks.draw({XorMark::Outline, MoveRectByGrip(before, v.nHandle, prev), White, 0, 1});
            m_feedback.marks.draw({XorMark::Outline, MoveRectByGrip(after, v.nHandle, cur), White, 0, 1});
        }
        return NoteStep::Handled;
    default:
        return NoteStep::None;
    }
}

HdtCanvasController::NoteStep HdtCanvasController::hoverNotes(float x, float y)
{
    CHDT &v = view();
    m_feedback.canvasPointer = pointerFor(m_notes.PointerObject(x, y, false));
    bool onNote = m_feedback.canvasPointer != 0;
    if (v.SelePICS->Count() == 1) {
        const CPicPtr p = v.SelePICS->Item(1);
        const RECT r = ordered(m_notes.GetObjectRect(RECT(), QString::number(p->Id), 图片));
        const int16_t grip = HitTestGrip(vb::CLng(x), vb::CLng(y), r);
        v.nHandle = grip;
        if (grip != 0) {
            m_feedback.canvasPointer = GripMousePointer(grip);
            onNote = true;
        }
    }
    return onNote ? NoteStep::Handled : NoteStep::None;
}

void HdtCanvasController::dragNotes(float x, float y, const POINTAPI &cur, const POINTAPI &prev, const POINTAPI &down)
{
    CHDT &v = view();
    if (v.CatchType == 文本) {
        if (m_feedback.canvasPointer == HdtNoteSelection::LeaderEnd) {
            RECT leader;
            m_notes.GetObjectRect(RECT(), v.CatchName, 文本, &leader);
            m_feedback.line = {true, QPointF(leader.Left, leader.Top), QPointF(x, y)};
        } else {
            m_feedback.label.at += QPointF(cur.x - prev.x, cur.y - prev.y);
        }
        return;
    }
    m_notes.SeleObjectShadow(float(prev.y - down.y), float(prev.x - down.x));
    m_notes.SeleObjectShadow(float(cur.y - down.y), float(cur.x - down.x));
}

void HdtCanvasController::hoverBars(float x, float y)
{
    int16_t location = 0;
    const CTaskPtr t = PickTask(view(), x, y, location);
    if (!t) {
        m_feedback.tip.shown = false;
        m_feedback.canvasPointer = 0;
        m_gesture.bytHoverKind = 0;
    } else if (t->kind == 0 && location == 1) {
        m_gesture.bytHoverKind = 1;
        m_feedback.canvasPointer = 9;
    } else {
        m_gesture.bytHoverKind = 2;
        m_feedback.canvasPointer = 5;
    }
}

bool HdtCanvasController::dragBar(float x, float y)
{
    CHDT &v = view();
    Gesture &g = m_gesture;
    const CTaskPtr w = m_state.CurrentTask;
    const double band = double(v.RowHeight) * 0.6 / double(CHDT::UnitY());
    if (band < std::fabs(double(y) - double(g.lngDownY))) {
        // Relations are never drawn to or from a work that must not be edited.
        if (!w || w->readOnly)
            return false;
        g.strDragOper = u"Join"_qs;
        m_feedback.line = {true, QPointF(g.sngDownX, g.lngDownY), QPointF(x, y)};
        m_feedback.tip.shown = false;
        m_feedback.band.shown = false;
        m_feedback.canvasPointer = 2;
        return true;
    }
    if (!w || w->kind == 里程碑 || w->readOnly)
        return false;
    if (m_feedback.line.shown) {
        m_feedback.line.shown = false;
        m_feedback.tip.shown = true;
        m_feedback.tip.at = QPointF(g.sngTipLeft, g.sngTipTop);
    }
    g.strDragOper = u"MOVE"_qs;
    return g.bytHoverKind == 1 ? pullBar(*w, x, y) : moveBar(*w, x, y);
}

bool HdtCanvasController::pullBar(const CTask &work, float x, float y)
{
    CHDT &v = view();
    Gesture &g = m_gesture;
    m_feedback.canvasPointer = 9;
    if (x < float(g.rcDrag.Left))
        x = float(g.rcDrag.Left);
    g.rcDrag.Right = vb::CLng(x - g.sngDownX + float(g.lngPlanFinishX));
    const double d0 = v.GetXDate(float(g.rcDrag.Left));
    const float span = std::min(float(v.GetXDate(float(g.rcDrag.Right)) - d0), MaxSpanDays);
    if (span <= 0) {
        // A bar pulled back onto its start gives no duration: the release applies nothing.
        g.dragResultValid = false;
        return false;
    }
    g.dtDragStart = d0;
    g.sngDragPlanTime = std::floor(m_state.Calendar->GetWorkDays(d0, d0 + span - 1));
    g.dragResultValid = true;
    barFeedback(work, x, y, span, true);
    return true;
}

bool HdtCanvasController::moveBar(const CTask &work, float x, float y)
{
    CHDT &v = view();
    Gesture &g = m_gesture;
    const double start = m_state.Project->StartDate;
    g.bytHoverKind = 3;
    m_feedback.canvasPointer = 5;
    int32_t left = vb::CLng(x - g.sngDownX + g.sngPlanStartX);
    if (work.forceType == 0 && work.kind == 0) {
        const float x1 = v.GetDateX(start + work.drwES);
        if (x1 > float(left))
            left = vb::CLng(x1);
    } else if (work.forceType == 1) {
        const CTaskPtr current = m_state.CurrentTask;
        const int16_t earliest = WorkChecks(m_state.scheduleModel()).CalcEarliestStartFromPreds(current);
        const float x1 = v.GetDateX(start + earliest);
        if (x1 > float(left))
            left = vb::CLng(x1);
    } else if (work.forceType == 2) {
        const float x2 = v.GetDateX(m_state.Calendar->GetWorkDate(work.forceTime, 1 - work.PlanTime, false));
        if (x2 < float(left))
            left = vb::CLng(x2);
    }
    g.rcDrag.Left = left;
    const double newStart = v.RulerSet->GetPosDate(v.GetXPos(float(left)));
    const float span = std::min(m_state.Calendar->GetDays(newStart, work.PlanTime, false), MaxSpanDays);
    if (span <= 0)
        return false;
    g.dtDragStart = newStart;
    g.sngDragPlanTime = work.PlanTime;
    g.dragResultValid = true;
    barFeedback(work, x, y, span, false);
    return true;
}

void HdtCanvasController::barFeedback(const CTask &work, float x, float y, float span, bool pull)
{
    CHDT &v = view();
    Gesture &g = m_gesture;
    g.rcDrag.Left = vb::CLng(v.GetDateX(g.dtDragStart));
    g.rcDrag.Right = vb::CLng(v.GetDateX(g.dtDragStart + span));
    g.sngShadowLeft = std::max(float(g.rcDrag.Left), -10.0f);
    g.sngShadowRight = std::min(float(g.rcDrag.Right), float(m_host.canvasWidth() + 10));
    const float right = pull ? x : g.sngShadowRight;
    m_feedback.band = {true, g.sngShadowLeft, float(g.rcDrag.Top), std::fabs(right - g.sngShadowLeft),
                       float(std::abs(g.rcDrag.Bottom - g.rcDrag.Top))};

    const double start = m_state.Project->StartDate;
    g.dtTipStart = g.dtDragStart;
    g.dtTipEnd = g.dtDragStart + span;
    const double reference = start + (m_state.printSet->TStyle() == 1 ? work.drwEF : work.drwPF);
    g.strTipFree = std::fabs(g.dtTipEnd - reference) >= 1 ? u" ? "_qs : vb::singleText(std::floor(work.FF));
    if (work.PlanTime > 0)
        g.dtTipEnd -= 1;
    QString duration = vb::singleText(g.sngDragPlanTime);
    if (g.sngDragPlanTime != span)
        duration += u'(' + vb::singleText(span) + u')';
    placeTip(x - 132, y);
    m_feedback.tip.text = u"[工作名称]"_qs + work.Name + u"\r\n[开始时间]"_qs + dateText(g.dtTipStart) +
                          u"  [持续时间]"_qs + duration + u"\r\n[结束时间]"_qs + dateText(g.dtTipEnd) +
                          u"  [自由时差]"_qs + g.strTipFree;
}

void HdtCanvasController::dragBand(float x, float y)
{
    Gesture &g = m_gesture;
    const float downY = float(g.lngDownY);
    g.rcDrag = {vb::CLng(x < g.sngDownX ? x : g.sngDownX), vb::CLng(y < downY ? y : downY),
                vb::CLng(std::fabs(x - g.sngDownX)), vb::CLng(std::fabs(y - downY))};
    m_feedback.band = {true, float(g.rcDrag.Left), float(g.rcDrag.Top), float(g.rcDrag.Right),
                       float(g.rcDrag.Bottom)};
    m_feedback.tip.shown = false;
}

// A drag at the canvas's edges scrolls one step; the press point follows the
// view by what it really moved, so the drag keeps measuring from the pressed day.
void HdtCanvasController::scrollAtEdges(float x, float y)
{
    Gesture &g = m_gesture;
    int32_t rows = 0;
    int32_t pixels = 0;
    if (y < float(m_host.rulerStripHeight()))
        rows = m_host.scrollGridRows(-1);
    else if (y > float(m_host.canvasHeight() - m_host.scrollBarHeight()))
        rows = m_host.scrollGridRows(1);
    else if (x < 0)
        pixels = m_host.scrollChart(-1);
    else if (x >= float(m_host.canvasWidth() - 1))
        pixels = m_host.scrollChart(1);
    if (rows != 0)
        g.lngDownY = vb::CLng(float(g.lngDownY) - float(rows) * m_host.gridRowPixels());
    g.sngDownX -= float(pixels);
    if (rows != 0 || pixels != 0)
        markSelection();
}

// ---- release ----------------------------------------------------------

CanvasOutcome HdtCanvasController::release(int16_t button, int16_t shift, float x, float y)
{
    CanvasOutcome outcome;
    CHDT &v = view();
    m_gesture.ptCanvasMouse = rounded(x, y);
    m_feedback.controlPointer = 0;
    m_feedback.tip.shown = false;
    outcome.events.push_back({CanvasEvent::MouseUp, nullptr, button, shift, x, y});
    if (v.mMouseMoveQFX == 选中前锋线) {
        releaseFrontLine(x);
        return outcome;
    }
    m_gesture.UpPoint = rounded(x, y);
    const bool applied = v.WorkOper == 移动 && releaseNotes(x, y);
    v.NowWork = 空类型;
    if (applied) {
        v.SetWorkState(WK_VIEW);
        v.SelTasks->Clear();
        return outcome;
    }
    if (!m_flags.AllowEdit || button == RightButton)
        return outcome;
    if (v.WorkState == WK_MOVETASK && m_gesture.strDragOper == u"Join"_qs)
        releaseRelation(x, y, outcome);
    else if (v.WorkState == WK_MOVETASK && m_gesture.strDragOper == u"MOVE"_qs && m_gesture.bytHoverKind != 0)
        releaseBar(x);
    else if (v.WorkState == WK_SELECT)
        releaseBand(x);
    resetAfterRelease();
    return outcome;
}

void HdtCanvasController::releaseFrontLine(float x)
{
    CHDT &v = view();
    m_feedback.frontMarkerShown = false;
    const double day = v.GetXDate(x);
    m_state.printSet->mCurQFXDate = day >= v.LeftDay + 1 ? day : v.LeftDay + 1;
    v.mMouseMoveQFX = 空操作;
    redraw();
}

bool HdtCanvasController::releaseNotes(float x, float y)
{
    CHDT &v = view();
    const Gesture &g = m_gesture;
    switch (v.NowWork) {
    case 正在移动: {
        const float days = float(v.GetXTime(float(g.LastPoint.x) - g.sngNoteGrabX) -
                                 v.GetXTime(float(g.DownPoint.x) - g.sngNoteGrabX));
        const float rows = v.GetYPos(float(g.LastPoint.y)) - v.GetYPos(float(g.DownPoint.y));
        if (days != 0 || rows != 0) {
            m_feedback.line.shown = false;
            const bool leaderEnd = m_feedback.canvasPointer == HdtNoteSelection::LeaderEnd;
            if (leaderEnd && x > 5)
                m_notes.SeleObjectMove(rows, days, true);
            else if (!leaderEnd)
                m_notes.SeleObjectMove(rows, days, false);
            m_feedback.drawStyle = 0;
            redraw();
        }
        if (v.CatchType == 文本)
            m_feedback.label.shown = false;
        return true;
    }
    case 区域选择: {
        v.SelePICS = std::make_shared<CPics>();
        v.SeleTXTS = std::make_shared<CTxtS>();
        RECT band{g.DownPoint.x, g.DownPoint.y, g.LastPoint.x, g.LastPoint.y};
        OrderRectCorners(band);
        const bool inside = g.DownPoint.x < g.LastPoint.x;
        for (const CTxtPtr &t : *v.DTXTS) {
            if (t->TxtType == 0 && RectInRect(m_notes.GetObjectRect(RECT(), QString::number(t->Id), 文本), band, inside))
                v.SeleTXTS->AddEx(t, QString(), 1);
        }
        m_notes.SeleObjectShadow(0, 0);
        return false;
    }
    case 改变图元大小:
        releasePicture(x, y);
        return true;
    default:
        return false;
    }
}

void HdtCanvasController::releasePicture(float x, float y)
{
    CHDT &v = view();
    for (const CPicPtr &p : *v.SelePICS) {
        RECT r = m_notes.GetObjectRect(RECT(), QString::number(p->Id), 图片);
        const RECT moved = MoveRectByGrip(r, storedGrip(r, v.nHandle), rounded(x, y));
        p->Ptop = v.GetYPos(float(moved.Top));
        p->Pleft = float(v.GetXDate(float(moved.Left)));
        p->Pheight = float(moved.Bottom - moved.Top);
        p->Pwidth = float(moved.Right - moved.Left);
    }
    redraw();
}

bool HdtCanvasController::releaseRelation(float x, float y, CanvasOutcome &outcome)
{
    const CTaskPtr p = m_state.CurrentTask;
    const CTaskPtr t = SelectTask(view(), PickPoint, x, y);
    if (!p || !t || t->Id == p->Id || p->readOnly || t->readOnly)
        return false;
    m_state.CurrentTask = t;
    m_feedback.line.shown = false;
    outcome.follow = CanvasOutcome::RelationEditor;
    outcome.predecessor = p;
    outcome.successor = t;
    return true;
}

void HdtCanvasController::releaseBar(float x)
{
    CHDT &v = view();
    const Gesture &g = m_gesture;
    const CTaskPtr w = m_state.CurrentTask;
    if (!w || !g.dragResultValid || 0.2f * v.RulerSet->Ruler(0)->UnitX() > std::fabs(x - g.sngDownX))
        return;
    const bool pull = g.bytHoverKind == 1;
    const double newStart = g.dtDragStart;
    const float newDur = pull ? std::floor(g.sngDragPlanTime * 2) / 2 : w->PlanTime;
    if (m_state.Project->StartDate + w->drwPS == newStart && newDur == w->PlanTime)
        return;
    if (pull)
        applyPull(w, newDur);
    else
        applyMove(w, newStart);
}

void HdtCanvasController::applyPull(const CTaskPtr &work, float newDur)
{
    ScheduleCalc calc(m_state.scheduleModel());
    const float kept = work->PlanTime;
    work->PlanTime = newDur;
    calc.CalcNetworkTimes(false);
    if (!WorkChecks(m_state.scheduleModel()).CheckChildrenInParentWindow(work)) {
        work->PlanTime = kept;
        calc.CalcNetworkTimes(false);
        return;
    }
    m_state.changes().mark(work->Id);
    finishBarChange(calc);
}

void HdtCanvasController::applyMove(const CTaskPtr &work, double newStart)
{
    ScheduleCalc calc(m_state.scheduleModel());
    const int16_t keptType = work->forceType;
    const double keptTime = work->forceTime;
    const double keptTime1 = work->forceTime1;
    if (work->kind == 工作计划) {
        work->forceTime1 = std::floor(newStart);
        work->forceTime = std::floor(newStart + work->PlanTime - 1);
    } else {
        work->forceType = 1;
        work->forceTime = newStart;
    }
    m_state.changes().mark(work->Id);
    m_state.Project->keyChange = true;
    if (!calc.CalcKeyPath(false)) {
        // The move broke a fixed window: the work keeps the constraint it had.
        work->forceType = keptType;
        work->forceTime = keptTime;
        work->forceTime1 = keptTime1;
    }
    finishBarChange(calc);
}

void HdtCanvasController::finishBarChange(ScheduleCalc &calc)
{
    m_state.Project->keyChange = true;
    calc.CalcKeyPath(true);
    m_host.RefreshGridAndChart();
    markSelection();
}

void HdtCanvasController::releaseBand(float x)
{
    CHDT &v = view();
    v.SelTasks->Clear();
    m_state.FlowSelection = false;
    const CanvasFeedback::Band &band = m_feedback.band;
    const float x1 = x > band.left ? band.left : band.left + band.width;
    CTaskPtr &current = m_state.CurrentTask;
    current = SelectTask(v, Band, x1, band.top, x, band.top + band.height);
    if (v.SelTasks->Count() > 0) {
        if (!current)
            current = v.SelTasks->Item(1);
        if (current->Flow == 2)
            m_state.FlowSelection = true;
    }
    m_feedback.band.shown = false;
    redraw();
}

void HdtCanvasController::resetAfterRelease()
{
    Gesture &g = m_gesture;
    g.strDragOper.clear();
    view().SetWorkState(WK_VIEW);
    m_feedback.line.shown = false;
    m_feedback.tip.shown = false;
    m_feedback.canvasPointer = 0;
    m_feedback.band = {};
    g.bytHoverKind = 0;
    g.strTipFree.clear();
    g.dragResultValid = false;
}

// ---- double-click -----------------------------------------------------

CanvasOutcome HdtCanvasController::doubleClick()
{
    CanvasOutcome outcome;
    CHDT &v = view();
    const POINTAPI at = m_gesture.ptCanvasMouse;
    m_state.CurrentTask = SelectTask(v, TogglePoint, float(at.x), float(at.y));
    if (const CTaskPtr work = m_state.CurrentTask) {
        if (!m_flags.AllowShowWorkInfo) {
            outcome.events.push_back({CanvasEvent::TaskDblClick, work});
        } else {
            outcome.follow = CanvasOutcome::WorkDialog;
            outcome.successor = work;
        }
        return outcome;
    }
    if (!m_flags.AllowEdit)
        return outcome;
    pickRelations(outcome);
    return outcome;
}

// The relation lines under the press point, each relation once, for the relation editor.
void HdtCanvasController::pickRelations(CanvasOutcome &outcome)
{
    CHDT &v = view();
    LinkLineRegistry &links = v.mDJXRectCol;
    m_state.printSet->bDJXFocus = false;
    links.RemoveAllDJXRelationArray();
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (int32_t k = 1; k <= links.GetDJXCount(); ++k) {
        RECT r = ordered(links.GetDJXRect(k));
        if (r.Left == r.Right)
            r.Left -= 3, r.Right += 3;
        else if (r.Top == r.Bottom)
            r.Top -= 3, r.Bottom += 3;
        if (!holds(r, m_gesture.DownPoint))
            continue;
        m_state.printSet->bDJXFocus = true;
        const std::pair<int32_t, int32_t> pair{links.GetDJXSTaskID(k), links.GetDJXETaskID(k)};
        if (std::find(pairs.begin(), pairs.end(), pair) != pairs.end())
            continue;
        pairs.push_back(pair);
        links.setDJXRelationArraySTask(int32_t(pairs.size()), pair.first);
        links.setDJXRelationArrayETask(int32_t(pairs.size()), pair.second);
    }
    if (pairs.empty())
        return;
    v.nDJXGridRows = int16_t(pairs.size() + 1);
    const CTaskPtr successor = m_state.Tasks->Item(QString::number(pairs.front().first));
    const CTaskPtr predecessor = m_state.Tasks->Item(QString::number(pairs.front().second));
    if (!successor || !predecessor)
        return;
    m_state.CurrentTask = successor;
    outcome.follow = CanvasOutcome::RelationEditor;
    outcome.predecessor = predecessor;
    outcome.successor = successor;
}

// ---- after the step ---------------------------------------------------

void HdtCanvasController::follow(const CanvasOutcome &outcome, EditDialogs &dialogs)
{
    switch (outcome.follow) {
    case CanvasOutcome::RelationEditor:
        dialogs.editRelation(outcome.predecessor, outcome.successor);
        m_host.showTask();
        redraw();
        m_state.printSet->bDJXFocus = false;
        break;
    case CanvasOutcome::WorkDialog:
        if (outcome.successor && !outcome.successor->readOnly && dialogs.editWork(outcome.successor)) {
            m_state.changes().mark(outcome.successor->Id);
            ScheduleCalc(m_state.scheduleModel()).CalcKeyPath(true);
            m_host.RefreshGridAndChart();
            markSelection();
        }
        break;
    default:
        break;
    }
}

} // namespace varo
