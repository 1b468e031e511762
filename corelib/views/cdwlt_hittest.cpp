// CDWLT: the window rectangles of the network's objects and the tests that
// find the object under the mouse.

#include "cdwlt.h"

#include "base/vbnumbers.h"
#include "views/notegeometry.h"
#include "views/rectgeometry.h"

#include <algorithm>
#include <cmath>

namespace varo {

namespace {

// Stands for "nothing to hit". GetObjectRect starts from it, and the work and dummy work tests
// compare with it before they widen a segment.
constexpr RECT NoRect {-1, -1, -1, -1};

int32_t px(double value)
{
    return vb::CLng(value);
}

} // namespace

// One placement for measuring and moving notes: textRect and pictureRect use it here, and
// SeleObjectMove hands the same one to MoveNotes.
NotePlacement CDWLT::notesOnWindow() const
{
    return {0, PFDSX(), PFDSX()};
}

// While WorkOper is 正在画图, hidden objects are measured too. The hit tests for works and work names
// therefore check Visible themselves.
bool CDWLT::drawable(uint8_t visible) const
{
    return visible != 0 || WorkOper == 正在画图;
}

// Leaves NoRect in aRect when the object is absent, not drawable or of another type. DragTextPoint
// is written only for a text with ShowDragPoint set, so the caller must preset it. Measuring also
// stores TimeRegionType and CatchFF in a work and Vh in a dummy work, which the hit tests read
// afterwards.
void CDWLT::GetObjectRect(RECT &aRect, const QString &aName, 图元类型 aType, RECT *DragTextPoint)
{
    aRect = NoRect;
    switch (aType) {
    case 文本: textRect(aRect, aName, DragTextPoint); break;
    case 图片: pictureRect(aRect, aName); break;
    case 实工作: workRect(aRect, aName); break;
    case 虚工作: dummyRect(aRect, aName); break;
    case 节点: nodeRect(aRect, aName); break;
    case 双代号工作名称: workNameRect(aRect, aName); break;
    default: break;
    }
}

void CDWLT::textRect(RECT &aRect, const QString &aName, RECT *DragTextPoint)
{
    const CTxtPtr note = DTXTS->Item(aName);
    if (!note)
        return;
    const NotePlacement at = notesOnWindow();
    aRect = TextNoteBox(*this, *note, at);
    if (!note->ShowDragPoint)
        return;
    const RECT line = TextNoteLeader(*this, *note, aRect, at);
    // The line was measured before this call, so the caller gets the leader as it stood then.
    if (!HasLeaderEnd(*note))
        KeepDefaultLeader(*this, *note, aRect, at);
    if (DragTextPoint)
        *DragTextPoint = line;
}

void CDWLT::pictureRect(RECT &aRect, const QString &aName) const
{
    if (const CPicPtr pic = DPICS->Item(aName))
        aRect = PictureNoteBox(*this, *pic, notesOnWindow());
}

// Gives the days of free float to draw as a wave, 0 for none. TimeRegionType must be set first, as
// workRect does. With a window ending on day 30, a finish on day 25 and a float of 10, 35 passes
// 30 and 5 days remain.
float CDWLT::drawnFreeFloat(const CTask &work) const
{
    if (work.drwFF == 0)
        return 0;
    if (TStyle == 1 && mTasks->getJoin1(mTasks->Item(QString::number(work.Id))).isEmpty())
        return 0;
    // The finish lies past the window (2 or 3), so the arrow already ends at the window's last day
    // and leaves no room for a wave.
    if (work.TimeRegionType >= 2)
        return 0;
    // A wave running past the date window is cut at the window's last day.
    if (blnTimeRegion && std::fabs(work.drwPF + work.drwFF) > float(EndTimeRegion))
        return std::max(0.0f, float(EndTimeRegion) - work.drwPF);
    return work.drwFF;
}

// The arrow is a flat segment, Top equal to Bottom. Its ends are drawn in by the node radius r to
// meet the circles: dates at x 100 and 200 with r 5 give 105 to 195.
void CDWLT::workRect(RECT &aRect, const QString &aName)
{
    const CTaskPtr work = mTasks->Item(aName);
    if (!work || !drawable(work->Visible))
        return;
    const double r = double(McR) * PFDSX();
    const double start = StartDate();
    // Reset on each measurement because the cuts are added up: 1 for a cut start, 2 for a cut
    // finish, 3 for both. A cut end gets no radius, since nodeRect gives no circle outside the
    // window.
    work->TimeRegionType = 0;
    if (blnTimeRegion && work->drwPS < float(StartTimeRegion)) {
        work->TimeRegionType += 1;
        aRect.Left = px(GetDateX(start + StartTimeRegion));
    } else {
        aRect.Left = px(px(GetDateX(start + work->drwPS)) + r);
    }
    if (blnTimeRegion && work->drwPF > float(EndTimeRegion)) {
        work->TimeRegionType += 2;
        aRect.Right = px(GetDateX(start + EndTimeRegion));
    } else {
        aRect.Right = px(px(GetDateX(start + work->drwPF)) - r);
    }
    work->CatchFF = drawnFreeFloat(*work);
    // A wave starts at the finish date itself, so the radius taken off above is given back. A cut
    // finish never gets here, as its CatchFF is 0.
    if (work->CatchFF > 0)
        aRect.Right = px(aRect.Right + r);
    aRect.Top = aRect.Bottom = px(GetPosY(float(work->drawY)));
}

void CDWLT::dummyRect(RECT &aRect, const QString &aName)
{
    const CFworkPtr dummy = dFws->Item(aName);
    if (!dummy || !drawable(dummy->Visible))
        return;
    const CNodePtr from = dNodes->Item(QString::number(dummy->S));
    const CNodePtr to = dNodes->Item(QString::number(dummy->E));
    if (!from || !to)
        return; // no segment to measure without both nodes
    const double r = double(McR) * PFDSX();
    const int32_t xs = px(GetDateX(StartDate() + from->Nx));
    const int32_t xe = px(GetDateX(StartDate() + to->Nx));
    // Nodes at the same x give a vertical segment between their rows; otherwise the segment is
    // horizontal in the dummy work's own row Y. Vh records which, and SeleObjectMove shifts Y only
    // when it is 0.
    if (xs == xe) {
        dummy->Vh = 1;
        aRect.Left = aRect.Right = xs;
        aRect.Top = px(GetPosY(float(from->Ny)));
        aRect.Bottom = px(GetPosY(float(to->Ny)));
        // The segment runs from start node to end node and may point upwards, so the inset changes
        // sign: 200 to 100 with r 5 becomes 195 to 105. Top stays below Bottom then, and callers
        // must normalise.
        const double in = aRect.Bottom < aRect.Top ? -r : r;
        aRect.Top = px(aRect.Top + in);
        aRect.Bottom = px(aRect.Bottom - in);
        return;
    }
    dummy->Vh = 0;
    aRect.Left = px(xs + r);
    aRect.Right = px(xe - r);
    aRect.Top = aRect.Bottom = px(GetPosY(float(dummy->Y)));
}

void CDWLT::nodeRect(RECT &aRect, const QString &aName) const
{
    const CNodePtr node = dNodes->Item(aName);
    if (!node)
        return;
    // Visible counts here only while a date window is set; PInNodeDwlt makes its own check before
    // measuring.
    if (blnTimeRegion
        && (!drawable(uint8_t(node->Visible != 0)) || node->Nx < float(StartTimeRegion)
            || node->Nx > float(EndTimeRegion)))
        return;
    const double r = double(McR) * PFDSX();
    const int32_t x = px(GetDateX(StartDate() + node->Nx));
    aRect.Left = px(x - r);
    aRect.Top = px(GetPosY(float(node->Ny)) - r);
    aRect.Right = px(aRect.Left + 2 * r);
    aRect.Bottom = px(aRect.Top + 2 * r);
}

void CDWLT::workNameRect(RECT &aRect, const QString &aName)
{
    const CTaskPtr work = mTasks->Item(aName);
    if (!work || !drawable(work->Visible))
        return;
    RECT arrow;
    // Called without GetObjectRect's NoRect start. The check above equals workRect's own, so all
    // four sides are set.
    workRect(arrow, aName);
    arrow = NormalisedRect(arrow);
    const RECT &o = work->NameOffset;
    // Both horizontal offsets count from the arrow's left end, so the name keeps its width when
    // the work's duration changes. An arrow from x 100 in row pixel 50 with offsets 10, -20, 60,
    // -4 gives 110, 30, 160, 46.
    aRect = {arrow.Left + o.Left, arrow.Top + o.Top, arrow.Left + o.Right, arrow.Bottom + o.Bottom};
}

// As in the other PIn tests, InType true searches all objects and false the selected ones; the
// first match in list order wins and 0 means none. The target is the leader's end, but CatchRect
// receives the note's box.
int32_t CDWLT::PInDargTxt(int32_t x, int32_t Y, bool InType)
{
    for (const CTxtPtr &note : InType ? *DTXTS : *SeleTXTS) {
        if (note->TxtType != 0 || !note->ShowDragPoint)
            continue;
        RECT box;
        RECT line = NoRect;
        GetObjectRect(box, QString::number(note->Id), 文本, &line);
        // The grip reaches further right than left: a leader ending at (200, 80) is caught from
        // 197 to 208 across and 75 to 85 down.
        const RECT grip {line.Right - 3, line.Bottom - 5, line.Right + 8, line.Bottom + 5};
        if (RectContains(grip, x, Y)) {
            CatchRect = box;
            return note->Id;
        }
    }
    return 0;
}

int32_t CDWLT::PInPicDwlt(int32_t x, int32_t Y, bool InType)
{
    for (const CPicPtr &pic : InType ? *DPICS : *SelePICS) {
        RECT box;
        GetObjectRect(box, QString::number(pic->Id), 图片);
        if (RectContains(box, x, Y)) {
            CatchRect = box;
            return pic->Id;
        }
    }
    return 0;
}

int32_t CDWLT::PInTxtDwlt(int32_t x, int32_t Y, bool InType)
{
    for (const CTxtPtr &note : InType ? *DTXTS : *SeleTXTS) {
        if (note->TxtType != 0)
            continue;
        RECT box;
        GetObjectRect(box, QString::number(note->Id), 文本);
        if (RectContains(box, x, Y)) {
            CatchRect = box;
            return note->Id;
        }
    }
    return 0;
}

int32_t CDWLT::PInNodeDwlt(int32_t x, int32_t Y, bool InType)
{
    for (const CNodePtr &node : InType ? *dNodes : *SeleNodes) {
        if (node->Visible <= 0)
            continue;
        RECT box;
        GetObjectRect(box, QString::number(node->n), 节点);
        if (RectContains(box, x, Y)) {
            CatchRect = box;
            return node->n;
        }
    }
    return 0;
}

// CatchWorkState tells which third of the arrow, wave included, was hit, and is 0 after a miss.
// For an area from 100 to 190, x 120 gives 1, 145 gives 2 and 170 gives 3; a point exactly on a
// dividing line or an outer edge gives 2.
int32_t CDWLT::PInWorkDwlt(int32_t x, int32_t Y, bool InType)
{
    CatchWorkState = 0;
    for (const CTaskPtr &work : InType ? *mTasks : *SeleDTasks) {
        if (work->Visible == 0)
            continue;
        RECT arrow;
        // Must come before the wave is computed, because it refreshes CatchFF.
        GetObjectRect(arrow, QString::number(work->Id), 实工作);
        // Widened by 4 pixels, NoRect would turn into an area that can be hit.
        if (arrow == NoRect)
            continue;
        // The wave after the solid arrow is part of it: its days measured in pixels.
        const int32_t wave = work->CatchFF > 0
            ? std::max(0, px(GetDateX(StartDate() + work->drwPF + work->CatchFF)) - arrow.Right)
            : 0;
        const RECT area {arrow.Left, arrow.Top - 4, arrow.Right + wave, arrow.Bottom + 4};
        if (!RectContains(area, x, Y))
            continue;
        CatchRect = {arrow.Left, arrow.Top, arrow.Right + wave, arrow.Bottom};
        CatchFFWidth = wave;
        const double left = area.Left;
        const double right = area.Right;
        const double first = left + (right - left) / 3;
        const double second = left + 2 * (right - left) / 3;
        CatchWorkState = left < x && x < first ? 1 : second < x && x < right ? 3 : 2;
        return work->Id;
    }
    return 0;
}

// Unlike the other PIn tests, a hit leaves CatchRect as it was.
int32_t CDWLT::PInWorkNameDwlt(int32_t x, int32_t Y, bool InType)
{
    for (const CTaskPtr &work : InType ? *mTasks : *SeleDTasks) {
        if (work->Visible == 0)
            continue;
        RECT box;
        GetObjectRect(box, QString::number(work->Id), 双代号工作名称);
        if (RectContains(box, x, Y))
            return work->Id;
    }
    return 0;
}

int32_t CDWLT::PInWorFKDwlt(int32_t x, int32_t Y, bool InType)
{
    for (const CFworkPtr &dummy : InType ? *dFws : *SeleFwS) {
        RECT segment;
        GetObjectRect(segment, QString::number(dummy->Id), 虚工作);
        if (segment == NoRect)
            continue;
        // Normalised before widening, so the 4 extra pixels go to the right of a vertical segment
        // or below a horizontal one whichever way it runs.
        segment = NormalisedRect(segment);
        RECT area = segment;
        // Measured just now, so Vh tells how this dummy work is drawn.
        if (dummy->Vh == 1)
            area.Right += 4;
        else
            area.Bottom += 4;
        if (RectContains(area, x, Y)) {
            CatchRect = segment;
            return dummy->Id;
        }
    }
    return 0;
}

// The order of the tests decides between overlapping objects: a work wins over a node, and a
// note's box over a leader grip. With BlnChange true, CatchType and CatchName stay, but the tests
// still update CatchRect and CatchWorkState. Returns 0 when nothing is hit.
int16_t CDWLT::PointerObject(float x, float Y, bool BlnChange)
{
    const int32_t px_ = px(x);
    const int32_t py = px(Y);
    auto caught = [&](图元类型 type, int32_t id, int16_t code) {
        if (!BlnChange) {
            CatchType = type;
            CatchName = QString::number(id);
        }
        return code;
    };
    // In this mode only work names can be caught; a miss falls through to the clearing at the end.
    if (WorkOper == 移动工作名称) {
        if (const int32_t id = PInWorkNameDwlt(px_, py, true))
            return caught(双代号工作名称, id, 5);
    } else if (const int32_t work = PInWorkDwlt(px_, py, true)) {
        int16_t code = 7;
        if (WorkOper == 可增加工作)
            code = CatchWorkState == 1 ? -1 : CatchWorkState == 3 ? -2 : 7;
        else if (WorkOper == 删除工作)
            code = -3;
        return caught(实工作, work, code);
    } else if (const int32_t node = PInNodeDwlt(px_, py, true)) {
        return caught(节点, node, 7);
    } else if (const int32_t dummy = PInWorFKDwlt(px_, py, true)) {
        return caught(虚工作, dummy, WorkOper == 删除工作 ? -3 : 7);
    } else if (const int32_t pic = PInPicDwlt(px_, py, true)) {
        return caught(图片, pic, 5);
    } else if (const int32_t note = PInTxtDwlt(px_, py, true)) {
        return caught(文本, note, 5);
    } else if (const int32_t leader = PInDargTxt(px_, py, true)) {
        return caught(文本, leader, 99);
    }
    if (!BlnChange) {
        CatchType = 空图元;
        CatchName.clear();
    }
    return 0;
}

// AllIn is passed on as InType, so false asks about the selection only. Work names and leader
// grips are not tested. The first hit ends the search, and the Catch fields then describe that
// object.
bool CDWLT::IsSeleObject(float x, float Y, bool AllIn)
{
    const int32_t px_ = px(x);
    const int32_t py = px(Y);
    return PInNodeDwlt(px_, py, AllIn) != 0 || PInWorkDwlt(px_, py, AllIn) != 0 || PInWorFKDwlt(px_, py, AllIn) != 0
        || PInTxtDwlt(px_, py, AllIn) != 0 || PInPicDwlt(px_, py, AllIn) != 0;
}

// Finds the info bar text whose top edge lies less than 5 pixels from Y: a top at 120 is caught
// from 116 but not from 125. The entry with Id 1 is passed over, and boundaryY is written only on
// a hit.
int32_t CDWLT::InfoBarBoundaryAt(float X, float Y, float &boundaryY) const
{
    if (!bShowInfoBar || X >= InfoBarEdgeX())
        return 0;
    const int32_t count = DBarTXTS->Count(2);
    for (int32_t i = 1; i <= count; ++i) {
        const CTxtPtr text = DBarTXTS->Item(i, 2);
        if (text->Id == 1)
            continue;
        const float top = GetPosY(text->Mtop);
        if (std::fabs(Y - top) < 5) {
            boundaryY = top;
            return text->Id;
        }
    }
    return 0;
}

} // namespace varo
