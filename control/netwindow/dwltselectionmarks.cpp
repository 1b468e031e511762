/*
 * Draws the selection marks in exclusive-or mode, so the same call both shows and erases them.
 * SeleObjectAdd handles a click: it may erase the old marks through SeleObjectShadow, then lets
 * the view change its selection and flips the caught object's mark. Both get their rectangles from
 * the view and leave the figure to ActiveObject. Erasing works only while the selection, the mode
 * and the rectangles are the same as when the marks were drawn.
 */
#include "dwltselectionmarks.h"

#include "base/vbnumbers.h"
#include "device/drawobject.h"
#include "device/surface.h"
#include "views/selectiongrips.h"
#include "views/cdwlt.h"

#include <QSet>
#include <utility>

namespace varo {

namespace {

//! The button shadow colour the marks of network objects are drawn in.
constexpr gfx::Color ShadowColor = 0x808080;

// Takes mode, style and width from the DrawObject, so ActiveObject must set them first; without a
// surface nothing is drawn.
void box(DrawObject &myo, const RECT &r, gfx::Color color, bool filled)
{
    gfx::Surface *s = myo.hdc();
    if (!s)
        return;
    s->setRop2(myo.DrawMode);
    s->setPen(gfx::Pen {myo.DrawStyle, myo.DrawWidth, color});
    s->setBrush(filled ? gfx::Brush {gfx::BS_SOLID, color, 0} : gfx::Brush {gfx::BS_NULL, color, 0});
    s->rectangle(r.Left, r.Top, r.Right + 1, r.Bottom + 1);
}

RECT shifted(const RECT &r, float dx, float dy)
{
    return {vb::CLng(r.Left + double(dx)), vb::CLng(r.Top + double(dy)), vb::CLng(r.Right + double(dx)),
            vb::CLng(r.Bottom + double(dy))};
}

} // namespace

// DrawRect is a copy, so the shifts made here never reach the caller's rectangle.
void DwltSelectionMarks::ActiveObject(RECT DrawRect, 图元类型 ObjectType, DrawObject &myo) const
{
    if (m_view.bShowInfoBar) {
        DrawRect.Left = vb::CLng(DrawRect.Left + double(m_view.InfoBarEdgeX()));
        DrawRect.Right = vb::CLng(DrawRect.Right + double(m_view.InfoBarEdgeX()));
    }
    // Set on every call, since the figures below rely on this mode to cancel out when drawn a
    // second time.
    myo.DrawMode = gfx::R2_XORPEN;
    myo.FillStyle = 1;
    myo.DrawStyle = gfx::PS_DOT;
    myo.DrawWidth = 2;
    // Every figure but the picture's frame and grips sits one pixel lower than the object's
    // rectangle.
    RECT low = DrawRect;
    low.Top += 1;
    low.Bottom += 1;
    switch (ObjectType) {
    case 文本:
        box(myo, low, gfx::colors::White, false);
        break;
    case 图片:
        box(myo, DrawRect, gfx::colors::White, false);
        for (int16_t k = 1; k <= 8; ++k) {
            RECT grip;
            GetGripRect(DrawRect, k, grip);
            box(myo, grip, gfx::colors::White, true);
        }
        break;
    case 实工作:
        // A work's mark is a level line along the top of its rectangle, while a dummy work's runs
        // from corner to corner.
        myo.Line(low.Left, low.Top, low.Right, low.Top, ShadowColor);
        break;
    case 虚工作:
        myo.Line(low.Left, low.Top, low.Right, low.Bottom, ShadowColor);
        break;
    case 节点: {
        // The circle as drawn at this zoom, centred in its box.
        const double r = double(m_view.McR) * m_view.PFDSX();
        myo.Circle(vb::CLng(low.Left + r), vb::CLng(low.Top + r), vb::CLng(r), ShadowColor);
        break;
    }
    case 双代号工作名称:
        box(myo, low, ShadowColor, false);
        break;
    default:
        break;
    }
}

void DwltSelectionMarks::SeleObjectShadow(float Dy, float Dx, DrawObject &myo) const
{
    CDWLT &v = m_view;
    RECT r;
    for (const CTxtPtr &note : *v.SeleTXTS) {
        // Only notes of type 0 get a mark here; others stay in the selection unmarked.
        if (note->TxtType != 0)
            continue;
        v.GetObjectRect(r, QString::number(note->Id), 文本);
        ActiveObject(shifted(r, Dx, Dy), 文本, myo);
    }
    for (const CTaskPtr &work : *v.SeleDTasks) {
        // In name-moving mode the label is marked in place of the arrow, and it follows both Dx
        // and Dy because a name can move sideways too.
        if (v.WorkOper == 移动工作名称) {
            v.GetObjectRect(r, QString::number(work->Id), 双代号工作名称);
            ActiveObject(shifted(r, Dx, Dy), 双代号工作名称, myo);
        } else {
            v.GetObjectRect(r, QString::number(work->Id), 实工作);
            ActiveObject(shifted(r, 0, Dy), 实工作, myo);
        }
    }
    for (const CFworkPtr &dummy : *v.SeleFwS) {
        v.GetObjectRect(r, QString::number(dummy->Id), 虚工作);
        ActiveObject(shifted(r, 0, Dy), 虚工作, myo);
    }
    for (const CPicPtr &pic : *v.SelePICS) {
        v.GetObjectRect(r, QString::number(pic->Id), 图片);
        ActiveObject(shifted(r, Dx, Dy), 图片, myo);
    }
    // Two marks at one place would erase each other: one node per row and whole day.
    QSet<std::pair<int32_t, int32_t>> marked;
    for (const CNodePtr &node : *v.SeleNodes) {
        // Nodes in row 3 at days 10.2 and 10.4 both round to day 10, so only the first one met is
        // marked.
        if (!std::as_const(marked).contains({node->Ny, vb::CLng(node->Nx)})) {
            marked.insert({node->Ny, vb::CLng(node->Nx)});
            v.GetObjectRect(r, QString::number(node->n), 节点);
            ActiveObject(shifted(r, 0, Dy), 节点, myo);
        }
    }
}

void DwltSelectionMarks::SeleObjectAdd(int16_t Shift, DrawObject &myo, bool IsSele) const
{
    if ((Shift == 0 && !IsSele) || Shift == 99) {
        // The marks must be erased before ClearSelection, because SeleObjectShadow finds them by
        // walking the selection lists that call empties. Zero offsets hit the marks where they
        // stand.
        SeleObjectShadow(0, 0, myo);
        m_view.ClearSelection();
    }
    // SelectCaught changes the selection and its answer decides whether a mark is flipped: the
    // same drawing shows the mark of an object just added and wipes that of one just removed.
    if (m_view.SelectCaught(Shift, IsSele)) {
        RECT r;
        m_view.GetObjectRect(r, m_view.CatchName, m_view.CatchType);
        ActiveObject(r, m_view.CatchType, myo);
    }
}

} // namespace varo
