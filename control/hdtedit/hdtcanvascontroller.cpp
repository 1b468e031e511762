#include "hdtedit/hdtcanvascontroller.h"

#include "hdtedit/barpicking.h"
#include "hdtedit/canvashelpers.h"
#include "hdtedit/editdialogs.h"
#include "hdtedit/hdtcanvashost.h"
#include "document/interactionstate.h"
#include "document/plandocument.h"
#include "device/printset.h"
#include "schedule/schedulecalc.h"
#include "schedule/workchecks.h"
#include "views/selectiongrips.h"
#include "views/chdt.h"
#include "views/rectgeometry.h"

#include <algorithm>
#include <cmath>

namespace varo {

namespace {

using namespace BarPicking;
using namespace canvas;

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

} // namespace

HdtCanvasController::HdtCanvasController(PlanDocument &state, InteractionState &interaction, PrintSetPtr &pageModel,
                                         HdtCanvasHost &host, const EditFlags &flags)
    : m_state(state), m_interaction(interaction), m_pageModel(pageModel), m_host(host), m_flags(flags)
{
}

CHDT &HdtCanvasController::view() const
{
    return *m_pageModel->mHDT;
}

HdtNoteSelection &HdtCanvasController::notes()
{
    if (!m_notes || &m_notes->view() != &view())
        m_notes.emplace(view(), m_feedback.marks);
    return *m_notes;
}

void HdtCanvasController::redraw()
{
    m_host.hdtRedraw();
    markSelection();
}

void HdtCanvasController::markSelection()
{
    m_feedback.marks.clear();
    notes().SeleObjectShadow(0, 0);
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
        const double day = m_pageModel->mCurQFXDate != 0 ? m_pageModel->mCurQFXDate : v.StartDate();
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
    m_feedback.canvasPointer = int16_t(notes().PointerObject(x, y, false));
    if (v.WorkOper != 移动 || v.NowWork == 增加图元)
        return false;
    if (v.SelePICS->Count() == 1 && v.nHandle > 0) {
        v.NowWork = 改变图元大小;
        return false;
    }
    if (v.CatchType == 空图元) {
        notes().SeleObjectAdd(99, false);
        v.NowWork = 空类型;
        return false;
    }
    const bool selected = notes().IsSeleObject(x, y, false);
    redraw();
    notes().SeleObjectAdd(shift, selected);
    v.NowWork = 正在移动;
    v.SelTasks->Clear();
    m_gesture.sngNoteGrabX = x - float(notes().CatchRect.Left);
    if (v.CatchType == 文本) {
        if (const CTxtPtr t = v.DTXTS->Item(v.CatchName, 1)) {
            CanvasFeedback::NoteLabel &label = m_feedback.label;
            label = {true, QPointF(notes().CatchRect.Left, notes().CatchRect.Top), t->mText, t->MFONT,
                     t->MFSIZE, t->Mcolor, t->bnbold, t->bnItalic};
        }
    }
    v.SetWorkState(WK_VIEW);
    return true;
}

void HdtCanvasController::pressWorks(int16_t shift, float x, float y)
{
    CHDT &v = view();
    CTaskPtr &current = m_interaction.CurrentTask;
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
            // Nothing picked: the chart shows the emptied selection.
            if (v.WorkState == WK_VIEW)
                redraw();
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
    const CTaskPtr &current = m_interaction.CurrentTask;
    const double start = m_state.Project->StartDate;
    m_gesture.sngPlanStartX = v.GetDateX(start + current->drwPS);
    m_gesture.lngPlanFinishX = vb::CLng(v.GetDateX(start + current->drwPF));
    m_gesture.rcDrag = v.GetTaskRect(*current);
    m_host.selectGridRowOf(current);
    current->getStartEnd(DateType(m_pageModel->TStyle()), start, m_gesture.dtTipStart, m_gesture.dtTipEnd);
    placeTip(x - 132, y);
    m_feedback.tip.text = workTip(*current);
}

CanvasOutcome HdtCanvasController::pressOther(float x, float y, CanvasOutcome outcome)
{
    CHDT &v = view();
    if (v.SelTasks->Count() == 0) {
        m_gesture.lngDownY = 0;
        m_interaction.CurrentTask = SelectTask(v, PickPoint, x, y);
        if (v.SelTasks->Count() > 0) {
            redraw();
            m_host.selectGridRowOf(m_interaction.CurrentTask);
        }
    }
    if (m_flags.AllowPopMenu) {
        outcome.follow = CanvasOutcome::TaskPopup;
        outcome.popupAt = QPointF(x, y);
    }
    return outcome;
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
    m_pageModel->mCurQFXDate = day >= v.LeftDay + 1 ? day : v.LeftDay + 1;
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
                notes().SeleObjectMove(rows, days, true);
            else if (!leaderEnd)
                notes().SeleObjectMove(rows, days, false);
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
            if (t->TxtType == 0 && RectInRect(notes().GetObjectRect(RECT(), QString::number(t->Id), 文本), band, inside))
                v.SeleTXTS->AddEx(t, QString(), 1);
        }
        notes().SeleObjectShadow(0, 0);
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
        RECT r = notes().GetObjectRect(RECT(), QString::number(p->Id), 图片);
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
    const CTaskPtr p = m_interaction.CurrentTask;
    const CTaskPtr t = SelectTask(view(), PickPoint, x, y);
    if (!p || !t || t->Id == p->Id || p->readOnly || t->readOnly)
        return false;
    m_interaction.CurrentTask = t;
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
    const CTaskPtr w = m_interaction.CurrentTask;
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
    const PlanDocument::ReportHold hold(m_state);
    const float kept = work->PlanTime;
    work->PlanTime = newDur;
    if (!m_state.CalcFitsParentWindow(work)) {
        work->PlanTime = kept;
        m_state.CalcNetworkTimes(false);
        return;
    }
    m_state.changes().mark(work->Id);
    finishBarChange();
}

void HdtCanvasController::applyMove(const CTaskPtr &work, double newStart)
{
    const PlanDocument::ReportHold hold(m_state);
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
    if (!m_state.CalcKeyPath(false)) {
        // The move broke a fixed window: the work keeps the constraint it had.
        work->forceType = keptType;
        work->forceTime = keptTime;
        work->forceTime1 = keptTime1;
    }
    finishBarChange();
}

void HdtCanvasController::finishBarChange()
{
    m_state.Project->keyChange = true;
    m_state.CalcKeyPath(true);
    markSelection();
}

void HdtCanvasController::releaseBand(float x)
{
    CHDT &v = view();
    v.SelTasks->Clear();
    m_interaction.FlowSelection = false;
    const CanvasFeedback::Band &band = m_feedback.band;
    const float x1 = x > band.left ? band.left : band.left + band.width;
    CTaskPtr &current = m_interaction.CurrentTask;
    current = SelectTask(v, Band, x1, band.top, x, band.top + band.height);
    if (v.SelTasks->Count() > 0) {
        if (!current)
            current = v.SelTasks->Item(1);
        if (current->Flow == 2)
            m_interaction.FlowSelection = true;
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
    m_interaction.CurrentTask = SelectTask(v, TogglePoint, float(at.x), float(at.y));
    if (const CTaskPtr work = m_interaction.CurrentTask) {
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
    m_pageModel->bDJXFocus = false;
    links.RemoveAllDJXRelationArray();
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (int32_t k = 1; k <= links.GetDJXCount(); ++k) {
        RECT r = NormalisedRect(links.GetDJXRect(k));
        if (r.Left == r.Right)
            r.Left -= 3, r.Right += 3;
        else if (r.Top == r.Bottom)
            r.Top -= 3, r.Bottom += 3;
        if (!RectContains(r, m_gesture.DownPoint.x, m_gesture.DownPoint.y))
            continue;
        m_pageModel->bDJXFocus = true;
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
    m_interaction.CurrentTask = successor;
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
        // Applied or not, grid and chart are shown again, once with what the editor reported.
        m_host.queueRefresh();
        m_pageModel->bDJXFocus = false;
        break;
    case CanvasOutcome::WorkDialog:
        if (outcome.successor && !outcome.successor->readOnly && dialogs.editWork(outcome.successor)) {
            m_state.changes().mark(outcome.successor->Id);
            m_state.CalcKeyPath(true);
            markSelection();
        }
        break;
    default:
        break;
    }
}

} // namespace varo
