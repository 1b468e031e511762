#include "hdtedit/hdtcanvascontroller.h"

#include "hdtedit/barpicking.h"
#include "hdtedit/canvashelpers.h"
#include "hdtedit/hdtcanvashost.h"
#include "schedule/workchecks.h"
#include "document/interactionstate.h"
#include "document/plandocument.h"
#include "device/printset.h"
#include "views/chdt.h"
#include "views/rectgeometry.h"

#include <algorithm>
#include <cmath>

// The moves of the bar-chart canvas: pointer shapes while hovering, and the
// feedback of a drag with what its release will apply.
namespace varo {

using namespace BarPicking;
using namespace canvas;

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
    if (!m_interaction.CurrentTask && buttons != 0) {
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
    const uint8_t style = m_pageModel->TStyle();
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
    const double date = m_pageModel->mCurQFXDate;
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
    if (v.WorkOper != 移动 && v.WorkOper != 可增加工作 && v.WorkOper != 删除工作 && v.WorkOper != 可增加虚工作)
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
            const RECT r = NormalisedRect(notes().GetObjectRect(RECT(), QString::number(p->Id), 图片));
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
    m_feedback.canvasPointer = int16_t(notes().PointerObject(x, y, false));
    bool onNote = m_feedback.canvasPointer != 0;
    if (v.SelePICS->Count() == 1) {
        const CPicPtr p = v.SelePICS->Item(1);
        const RECT r = NormalisedRect(notes().GetObjectRect(RECT(), QString::number(p->Id), 图片));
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
            notes().GetObjectRect(RECT(), v.CatchName, 文本, &leader);
            m_feedback.line = {true, QPointF(leader.Left, leader.Top), QPointF(x, y)};
        } else {
            m_feedback.label.at += QPointF(cur.x - prev.x, cur.y - prev.y);
        }
        return;
    }
    notes().SeleObjectShadow(float(prev.y - down.y), float(prev.x - down.x));
    notes().SeleObjectShadow(float(cur.y - down.y), float(cur.x - down.x));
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
    const CTaskPtr w = m_interaction.CurrentTask;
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
        const CTaskPtr current = m_interaction.CurrentTask;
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
    const double reference = start + (m_pageModel->TStyle() == 1 ? work.drwEF : work.drwPF);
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

} // namespace varo
