/*
 * Drives one mouse gesture on the network canvas from press to release. The press hit-tests the
 * canvas and picks an operation, NowWork, from the editing mode WorkOper, the caught object and
 * the selection. Moves dispatch on that operation and fill a feedback that is emptied at the start
 * of each event, so nothing is carried over in it. The release commits from the view's DownPoint,
 * UpPoint and LastPoint and then clears the operation. Object rectangles lack the info bar's
 * shift, so it is added before they are shown and taken off mouse points before they are compared.
 */
#include "netedit/netcanvascontroller.h"

#include "base/vbnumbers.h"
#include "netedit/durationdrag.h"
#include "netedit/netcanvas.h"
#include "netedit/neteditcontext.h"
#include "netedit/newworkdrawing.h"
#include "document/plandocument.h"
#include "document/viewsettings.h"
#include "views/selectiongrips.h"
#include "views/cdwlt.h"
#include "views/rectgeometry.h"

#include <algorithm>
#include <cmath>

namespace varo {

namespace {

constexpr int16_t ClearSelection = 99;
constexpr int16_t WestEastPointer = 9;
// The canvas pointer value that tells a caught leader end from a caught note. It shares its number
// with ClearSelection but is not related to it.
constexpr int16_t LeaderEndPointer = 99;

POINTAPI pointAt(float x, float y)
{
    return {vb::CLng(x), vb::CLng(y)};
}

//! The rectangle spanned by \a from and \a to, whichever way the mouse went.
QRect rubberBand(POINTAPI from, POINTAPI to)
{
    // A drag from (50, 80) to (20, 100) gives left 20, top 80, width 30 and height 20.
    const int32_t left = std::min(from.x, to.x);
    const int32_t top = std::min(from.y, to.y);
    return QRect(left, top, std::max(from.x, to.x) - left, std::max(from.y, to.y) - top);
}

// A work with child works gets no end grip: hover and pressOnObject both ask here before offering
// a duration drag.
bool hasChildren(const CTask &work)
{
    return work.childTasks && work.childTasks->Count() > 0;
}

//! The grip left of a drawn work's end that drags its duration.
RECT endGrip(const RECT &caught, const CTask &work)
{
    // CatchFF moves the grip left of the caught rectangle's end: with Right 200 and CatchFF 30 it
    // spans 164 to 170. The result is in view coordinates, so the mouse x must go through networkX
    // before it is tested.
    const int32_t right = vb::CLng(float(caught.Right) - work.CatchFF);
    return {right - 6, caught.Top - 4, right, caught.Top + 4};
}

} // namespace

// The print set is dereferenced here, so the context must already hold one. The context is kept by
// reference and must outlive the controller.
NetCanvasController::NetCanvasController(NetEditContext &context)
    : m_context(context), m_infoBar(context.view, *context.settings.printSet)
{
}

float NetCanvasController::networkX(float x) const
{
    // Uses the whole-pixel shift that is also added to the object rectangles, so a point and a
    // rectangle converted in opposite directions still match.
    return x - float(infoBarShift());
}

int32_t NetCanvasController::infoBarShift() const
{
    const CDWLT &view = m_context.view;
    return vb::CLng(view.InfoBarShift());
}

//! The selection is one picture and nothing else a grip could belong to (text notes aside).
bool NetCanvasController::onlyPictureSelected() const
{
    const CDWLT &view = m_context.view;
    return view.SelePICS->Count() == 1 && view.SeleNodes->Count() == 0 && view.SeleDTasks->Count() == 0
        && view.SeleFwS->Count() == 0;
}

void NetCanvasController::MouseDown(int16_t button, int16_t shift, float x, float y)
{
    NetCanvas &canvas = m_context.canvas;
    m_feedback = {};
    // The info bar goes first; when it takes the press, neither the hit test nor the selection is
    // touched.
    if (m_infoBar.press(x, y, float(canvas.canvasWidth()), float(canvas.canvasHeight())))
        return;
    CDWLT &view = m_context.view;
    // Rounded down, not to the nearest, so that any point within a row names that row: 3.7 gives 3
    // and -0.2 gives -1.
    view.NowRow = int32_t(std::floor(view.GetYPos(y)));
    canvas.ObjectAt(x, y, false);
    if (button == RightButton) {
        // A right press starts no operation and leaves DownPoint alone; it only asks for the menu,
        // except on a node.
        m_feedback.popupMenu = view.CatchType != 节点;
        return;
    }
    view.DownPoint = view.LastPoint = pointAt(x, y);
    shiftAnchor = {};
    switch (view.WorkOper) {
    case 移动:
        pressMoving(shift, x, y);
        break;
    case 可增加工作:
    case 可增加虚工作:
        pressAdding(x);
        break;
    case 移动工作名称:
        if (view.CatchType == 双代号工作名称) {
            canvas.SeleObjectAdd(shift, false);
            view.NowWork = 正在移动;
        } else {
            view.NowWork = 空类型;
        }
        break;
    case 粘贴工作:
        // The right and bottom are built from the width and height because QRect::right() and
        // bottom() are one less than that sum.
        view.NowWork = RectContains({pasteFrame.left(), pasteFrame.top(), pasteFrame.left() + pasteFrame.width(),
                                     pasteFrame.top() + pasteFrame.height()},
                                    vb::CLng(x), vb::CLng(y))
            ? 正在粘贴工作
            : 空类型;
        break;
    default:
        break;
    }
}

void NetCanvasController::pressMoving(int16_t shift, float x, float y)
{
    CDWLT &view = m_context.view;
    // While a new note or picture is being placed, the press must not change the selection or the
    // operation.
    if (view.NowWork == 增加图元)
        return;
    // Only a caught note or picture is held at an offset; anything else moves by the press point.
    grabOffsetX = 0;
    // nHandle comes from the last hover. It is asked before the empty-canvas test, so a press on a
    // grip resizes even where the hit test caught nothing.
    if (onlyPictureSelected() && view.nHandle > 0) {
        view.NowWork = 改变图元大小;
        return;
    }
    if (view.CatchType == 空图元) {
        m_context.canvas.SeleObjectAdd(ClearSelection, false);
        view.NowWork = 区域选择;
        m_feedback.rubberBand = QRect(vb::CLng(x), vb::CLng(y), 0, 0);
        return;
    }
    pressOnObject(shift, x, y);
}

void NetCanvasController::pressOnObject(int16_t shift, float x, float y)
{
    CDWLT &view = m_context.view;
    NetCanvas &canvas = m_context.canvas;
    // Asked before SeleObjectAdd changes the selection, because the duration drag below is only
    // for a work that was selected before this press.
    const bool isSele = canvas.IsSeleObject(networkX(x), y);
    m_feedback.redraw = true;
    canvas.SeleObjectAdd(shift, isSele);
    view.NowWork = 正在移动;
    const RECT &caught = view.CatchRect;
    if (view.CatchType == 文本) {
        m_feedback.noteAt = QPoint(caught.Left + infoBarShift(), caught.Top);
        // The offset includes the info bar's shift. With Left 100, a shift of 50 and a press at
        // 160 it is 60; commitMove then turns the press back into 100, the note's own left, and a
        // release at 200 into 140.
        grabOffsetX = x - float(caught.Left);
    } else if (view.CatchType == 图片) {
        grabOffsetX = x - float(caught.Left);
    } else if (view.CatchType == 实工作 && isSele && view.SeleDTasks->Count() == 1) {
        const CTaskPtr work = m_context.state.Tasks->Item(view.CatchName);
        if (!work || hasChildren(*work))
            return;
        const RECT grip = endGrip(caught, *work);
        if (!RectContains(grip, vb::CLng(networkX(x)), vb::CLng(y)))
            return;
        m_feedback.canvasPointer = WestEastPointer;
        view.NowWork = 改变持续时间;
        m_feedback.durationBox = RECT{caught.Left + infoBarShift(), caught.Top - 3, grip.Right + infoBarShift(),
                                      caught.Top + 4};
    }
}

void NetCanvasController::pressAdding(float x)
{
    CDWLT &view = m_context.view;
    // A press over the info bar starts nothing; dates begin to the right of it.
    if (view.bShowInfoBar && x <= view.InfoBarEdgeX())
        return;
    if (view.CatchType == 节点) {
        const RECT node = m_context.canvas.GetObjectRect(节点, view.CatchName);
        const int32_t shift = infoBarShift();
        // The new work starts from the node's centre, not from where the node was hit. A node from
        // 100 to 110 with a shift of 50 gives x = 155.
        view.DownPoint = {vb::CLng((node.Left + shift + node.Right + shift) / 2.0),
                          vb::CLng((node.Top + node.Bottom) / 2.0)};
        view.NowWork = view.WorkOper == 可增加工作 ? 增加工作 : 增加虚工作;
    } else if (view.CatchType == 空图元) {
        // Both adding modes start an ordinary work on empty canvas; a dummy work starts only from
        // a node.
        view.NowWork = 增加工作;
    } else {
        view.NowWork = 空类型;
    }
}

void NetCanvasController::MouseMove(int16_t shift, float x, float y)
{
    NetCanvas &canvas = m_context.canvas;
    m_feedback = {};
    if (m_infoBar.move(x, y, float(canvas.canvasWidth()), float(canvas.canvasHeight())))
        return;
    CDWLT &view = m_context.view;
    const POINTAPI point = pointAt(x, y);
    // An x of 0 stands for no anchor. The first point with a modifier held is kept until the next
    // press or left release, and the drags that use it take their end date from it while the mouse
    // moves on.
    if (shift > 0 && shiftAnchor.x == 0)
        shiftAnchor = point;
    lastMouse = point;
    switch (view.WorkOper) {
    case 移动:
    case 可增加工作:
    case 删除工作:
    case 可增加虚工作:
        switch (view.NowWork) {
        case 空类型:
            hover(x, y);
            break;
        case 正在移动:
            moveSelection(point);
            break;
        case 区域选择:
            m_feedback.rubberBand = rubberBand(view.DownPoint, point);
            break;
        case 增加工作:
        case 增加虚工作:
            moveNewWork(x, y, point);
            break;
        case 改变图元大小:
            resizeOutline(point);
            break;
        case 改变持续时间:
            moveWorkEnd(x, point);
            return; // a frozen box keeps the last point
        case 增加图元:
            m_feedback.placingAt = QPoint(point.x, point.y);
            break;
        default:
            break;
        }
        break;
    case 移动工作名称:
        if (view.NowWork == 空类型)
            canvas.ObjectAt(x, y, false);
        else if (view.NowWork == 正在移动)
            moveSelection(point);
        break;
    case 粘贴工作:
        // The frame moves by the step since the last event, not by the distance from the press, so
        // it relies on LastPoint being updated only after this switch.
        if (view.NowWork == 正在粘贴工作)
            pasteFrame.translate(point.x - view.LastPoint.x, point.y - view.LastPoint.y);
        break;
    default:
        break;
    }
    view.LastPoint = point;
}

void NetCanvasController::hover(float x, float y)
{
    CDWLT &view = m_context.view;
    NetCanvas &canvas = m_context.canvas;
    canvas.ObjectAt(x, y, false);
    const int32_t selected =
        view.SeleNodes->Count() + view.SeleDTasks->Count() + view.SeleFwS->Count() + view.SelePICS->Count();
    // A grip number left over from an earlier picture would make the next press resize, so it is
    // dropped unless exactly one picture is selected. Text notes are not counted.
    if (selected != 1 || view.SelePICS->Count() == 0)
        view.nHandle = 0;
    if (selected != 1)
        return;
    const int32_t px = vb::CLng(networkX(x));
    const int32_t py = vb::CLng(y);
    if (const CPicPtr picture = view.SelePICS->Item(1)) {
        RECT rect = canvas.GetObjectRect(图片, QString::number(picture->Id));
        // Corners are put in order before the grips are numbered; resizeOutline and resizePicture
        // do the same, so that nHandle means the same grip in all three.
        OrderRectCorners(rect);
        view.nHandle = HitTestGrip(px, py, rect);
        if (view.nHandle > 0)
            m_feedback.canvasPointer = GripMousePointer(view.nHandle);
        return;
    }
    const CTaskPtr work = view.SeleDTasks->Item(1);
    // CatchRect belongs to whatever the hit test just found, so the grip is computed only when
    // that is the selected work itself.
    if (work && view.CatchName == QString::number(work->Id) && !hasChildren(*work)
        && RectContains(endGrip(view.CatchRect, *work), px, py))
        m_feedback.canvasPointer = WestEastPointer;
}

void NetCanvasController::moveSelection(POINTAPI point)
{
    CDWLT &view = m_context.view;
    if (view.CatchType != 文本) {
        // Measured from the press, not from the last move, so a missed move event does no harm to
        // the offset.
        m_feedback.shadowOffset = QPoint(point.x - view.DownPoint.x, point.y - view.DownPoint.y);
        return;
    }
    if (m_context.canvas.canvasPointer() == LeaderEndPointer) {
        const RECT leader = m_context.canvas.GetLeaderLine(view.CatchName);
        m_feedback.leaderGuide = QLineF(leader.Left + infoBarShift(), leader.Top, point.x, point.y);
        return;
    }
    const RECT &caught = view.CatchRect;
    m_feedback.noteAt = QPoint(caught.Left + infoBarShift() + point.x - view.DownPoint.x,
                               caught.Top + point.y - view.DownPoint.y);
}

void NetCanvasController::moveNewWork(float x, float y, POINTAPI point)
{
    CDWLT &view = m_context.view;
    NetCanvas &canvas = m_context.canvas;
    // Only the pointer follows the mouse here. The catch must stay the press's, as releaseNewWork
    // reads from it whether the work started on a node.
    canvas.ObjectAt(x, y, true);
    const int32_t endX = shiftAnchor.x > 0 ? shiftAnchor.x : point.x;
    const double start = view.GetXDate(networkX(float(view.DownPoint.x)));
    const double end = view.GetXDate(networkX(float(endX)));
    DraggedDuration duration;
    duration.days = vb::CLng(end - start);
    // The end date itself is not part of the work: from day 100 to day 105 is 5 days, and workdays
    // are asked for 100 to 104.
    duration.workdays = vb::CLng(m_context.state.Calendar->GetWorkDays(start, end - 1));
    m_feedback.durationLabel = DurationLabel(duration, true);
    const int32_t width = canvas.canvasWidth();
    const int32_t height = canvas.canvasHeight();
    // Within 15 pixels of an edge the drag asks for scrolling. On a canvas 800 wide, x above 785
    // asks for two columns and x below 15 for one back.
    if (width < x + 15)
        m_feedback.scrollColumns = 2;
    else if (x < 15)
        m_feedback.scrollColumns = -1;
    if (height < y + 15)
        m_feedback.scrollRows = 1;
    else if (y < 15)
        m_feedback.scrollRows = -1;
    const QPointF from(view.DownPoint.x, view.DownPoint.y);
    m_feedback.guideDown = QLineF(from, QPointF(from.x(), y));
    m_feedback.guideAcross = QLineF(QPointF(from.x(), y), QPointF(x, y));
}

void NetCanvasController::moveWorkEnd(float x, POINTAPI point)
{
    CDWLT &view = m_context.view;
    m_feedback.canvasPointer = WestEastPointer;
    const std::optional<DraggedDuration> duration =
        WorkEndDuration(m_context, float(shiftAnchor.x > 0 ? shiftAnchor.x : point.x));
    // Without a duration neither the box nor LastPoint advances. MouseMove returns right after
    // this method, so LastPoint is set here and not there.
    if (!duration)
        return;
    m_feedback.durationLabel = DurationLabel(*duration, false);
    const RECT &caught = view.CatchRect;
    const int32_t left = caught.Left + infoBarShift();
    // The box never turns inside out: left of the work's start its width is 0.
    m_feedback.durationBox = RECT{left, caught.Top - 3, x > float(left) ? point.x : left, caught.Top + 4};
    view.LastPoint = point;
}

void NetCanvasController::resizeOutline(POINTAPI point)
{
    CDWLT &view = m_context.view;
    const CPicPtr picture = view.SelePICS->Item(1);
    if (!picture)
        return;
    // Each move starts again from the picture's own rectangle, so the grip goes to the mouse and
    // steps do not add up. The shift is taken off the point first and added to the finished
    // rectangle.
    RECT rect = m_context.canvas.GetObjectRect(图片, QString::number(picture->Id));
    OrderRectCorners(rect);
    MoveRectByGrip(rect, view.nHandle, {point.x - infoBarShift(), point.y});
    rect.Left += infoBarShift();
    rect.Right += infoBarShift();
    m_feedback.pictureOutline = rect;
}

void NetCanvasController::MouseUp(int16_t button, int16_t, float x, float y)
{
    m_feedback = {};
    if (m_infoBar.release(x, y, float(m_context.canvas.canvasWidth()))) {
        // Copied because this feedback was just emptied, and its redraw flag is what asks for the
        // network to be drawn again.
        m_feedback.redraw = m_infoBar.feedback().redraw;
        return;
    }
    CDWLT &view = m_context.view;
    const QString pressName = view.CatchName;
    view.UpPoint = view.LastPoint = pointAt(x, y);
    // Returns before the reset at the end, so a right release leaves NowWork and the anchor as
    // they were.
    if (button == RightButton) {
        m_feedback.canvasPointer = 0;
        return;
    }
    switch (view.WorkOper) {
    case 移动:
        releaseMoving(x, y);
        break;
    case 可增加工作:
    case 可增加虚工作:
        releaseNewWork(pressName);
        break;
    case 移动工作名称:
        releaseNameMove(pressName);
        break;
    case 粘贴工作:
        releasePaste(x, y);
        break;
    default:
        break;
    }
    // Cleared only after the handlers above, which read both values.
    view.NowWork = 空类型;
    shiftAnchor = {};
}

void NetCanvasController::releaseMoving(float x, float y)
{
    CDWLT &view = m_context.view;
    switch (view.NowWork) {
    case 正在移动:
        commitMove(x, y);
        break;
    case 区域选择:
        selectArea();
        break;
    case 改变图元大小:
        resizePicture(x, y);
        break;
    case 改变持续时间:
        m_feedback.redraw = CommitDurationDrag(m_context, view.UpPoint.x, shiftAnchor.x);
        break;
    default:
        break;
    }
}

void NetCanvasController::commitMove(float x, float y)
{
    CDWLT &view = m_context.view;
    // Taken as the difference of two times, since GetXTime gives a position and not a distance.
    // Both points lose the same grabOffsetX, so for a note or picture they describe its left edge
    // before and after.
    const double dx = view.GetXTime(float(view.UpPoint.x) - grabOffsetX)
        - view.GetXTime(float(view.DownPoint.x) - grabOffsetX);
    const float dy = view.GetYPos(y) - view.GetYPos(float(view.DownPoint.y));
    // A plain click ends here, so it reaches neither SeleObjectMove, which records an undo step,
    // nor the redraw.
    if (dx == 0 && dy == 0)
        return;
    if (m_context.canvas.canvasPointer() == LeaderEndPointer) {
        if (x > 5)
            m_context.canvas.SeleObjectMove(dy, float(dx), true);
    } else {
        m_context.canvas.SeleObjectMove(dy, float(dx), false);
    }
    m_context.rebuildNodeStreams();
    m_feedback.canvasPointer = 0;
    m_feedback.redraw = true;
}

void NetCanvasController::selectArea()
{
    CDWLT &view = m_context.view;
    NetCanvas &canvas = m_context.canvas;
    view.SelePICS = std::make_shared<CPics>();
    view.SeleTXTS = std::make_shared<CTxtS>();
    view.SeleFwS = std::make_shared<CFworks>();
    view.SeleNodes = std::make_shared<CNodes>();
    view.SeleDTasks = std::make_shared<CTasks>();
    RECT area{view.DownPoint.x - infoBarShift(), view.DownPoint.y, view.LastPoint.x - infoBarShift(),
              view.LastPoint.y};
    // Must be read before OrderRectCorners, which loses the drag's direction. A drag from x = 300
    // to 100 gives false, one from 100 to 300 gives true.
    const bool enclose = view.DownPoint.x < view.LastPoint.x;
    OrderRectCorners(area);
    auto segment = [&canvas](图元类型 kind, int32_t id) {
        RECT rect = canvas.GetObjectRect(kind, QString::number(id));
        // A work drawn flat can have Top equal to Bottom; the extra pixel gives its rectangle some
        // height to test.
        ++rect.Bottom;
        return rect;
    };
    for (const CTxtPtr &text : view.DTXTS->NewEnum()) {
        if (text->TxtType == 0 && RectInRect(canvas.GetObjectRect(文本, QString::number(text->Id)), area, enclose))
            view.SeleTXTS->AddEx(text, QString(), 1);
    }
    for (const CFworkPtr &dummy : *view.dFws) {
        QString key;
        if (dummy->Vh == 0 && RectInRect(segment(虚工作, dummy->Id), area, enclose))
            view.SeleFwS->AddEx(dummy, key);
    }
    for (const CTaskPtr &work : *m_context.state.Tasks) {
        if (work->Visible != 0 && RectInRect(segment(实工作, work->Id), area, enclose))
            view.SeleDTasks->Add(work);
    }
    for (const CNodePtr &node : *view.dNodes) {
        QString key;
        if (node->Visible > 0 && RectInRect(canvas.GetObjectRect(节点, QString::number(node->n)), area, enclose))
            view.SeleNodes->AddEx(node, key);
    }
    m_feedback.selectionMarks = true;
}

void NetCanvasController::resizePicture(float x, float y)
{
    CDWLT &view = m_context.view;
    for (const CPicPtr &picture : *view.SelePICS) {
        RECT rect = m_context.canvas.GetObjectRect(图片, QString::number(picture->Id));
        // Grips are numbered on the picture as drawn, its corners in order; so is what is stored.
        OrderRectCorners(rect);
        MoveRectByGrip(rect, view.nHandle, {vb::CLng(networkX(x)), vb::CLng(y)});
        // Dragging a grip past the opposite side swaps the corners: Left 100 pulled to 250 with
        // Right 200 becomes 200 to 250. Without this the stored width or height would be negative.
        OrderRectCorners(rect);
        picture->Ptop = view.GetYPos(float(rect.Top));
        picture->Pleft = float(view.GetXTime(float(rect.Left)));
        // The top is stored in rows and the left as a time, but the size in pixels divided by
        // PFDSX.
        picture->Pheight = float(rect.Bottom - rect.Top) / view.PFDSX();
        picture->Pwidth = float(rect.Right - rect.Left) / view.PFDSX();
    }
    m_feedback.redraw = true;
}

void NetCanvasController::releaseNewWork(const QString &pressName)
{
    CDWLT &view = m_context.view;
    if (view.NowWork != 增加工作 && view.NowWork != 增加虚工作)
        return;
    NewWorkGesture gesture;
    gesture.operation = view.NowWork;
    gesture.pressName = pressName;
    gesture.down = view.DownPoint;
    gesture.up = view.UpPoint;
    gesture.shiftAnchor = shiftAnchor;
    // The caught object is the press's until the release's hit test.
    if (view.CatchType != 节点)
        gesture.pressName.clear();
    if (DrawNewWork(m_context, gesture))
        m_feedback.redraw = true;
}

void NetCanvasController::releaseNameMove(const QString &pressName)
{
    CDWLT &view = m_context.view;
    if (view.NowWork != 正在移动)
        return;
    const int32_t dx = view.LastPoint.x - view.DownPoint.x;
    const int32_t dy = view.LastPoint.y - view.DownPoint.y;
    const CTaskPtr work = m_context.state.Tasks->Item(pressName);
    if ((dx == 0 && dy == 0) || !work)
        return;
    // All four sides move together so that the name's box keeps its size; a drag from (100, 50) to
    // (112, 45) adds 12 and -5. The offsets are pixels, not days or rows.
    work->NameOffset.Left += dx;
    work->NameOffset.Right += dx;
    work->NameOffset.Top += dy;
    work->NameOffset.Bottom += dy;
    work->TxtMouseOffset.Left += dx;
    work->TxtMouseOffset.Top += dy;
    m_feedback.redraw = true;
}

void NetCanvasController::releasePaste(float x, float y)
{
    CDWLT &view = m_context.view;
    const RECT frame{pasteFrame.left(), pasteFrame.top(), pasteFrame.left() + pasteFrame.width(),
                     pasteFrame.top() + pasteFrame.height()};
    // A release inside the frame keeps the paste mode, so the frame can be dragged again; one
    // outside ends it.
    if (RectContains(frame, vb::CLng(x), vb::CLng(y)))
        return;
    view.WorkOper = 移动;
    view.SelePICS = std::make_shared<CPics>();
    view.SeleTXTS = std::make_shared<CTxtS>();
    view.SeleFwS = std::make_shared<CFworks>();
    view.SeleNodes = std::make_shared<CNodes>();
    view.SeleDTasks = std::make_shared<CTasks>();
    // Parked far off the canvas, so that later presses do not fall inside it.
    pasteFrame = QRect(-9999, -9999, 0, 0);
}

} // namespace varo
