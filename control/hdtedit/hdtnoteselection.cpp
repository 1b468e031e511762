/*
 * Turns the notes' chart positions into window rectangles and builds hit tests, selection marks
 * and moves on them. PointerObject leaves the caught note in the view, and SeleObjectAdd reads it
 * from there, so the two run in that order. Because a mark vanishes only when it is drawn again
 * with the same geometry, old marks have to be erased before the selection or a note's position
 * changes. Notes are looked up by their id written as text.
 */
#include "hdtedit/hdtnoteselection.h"

#include "base/vbnumbers.h"
#include "chartparts/xoroverlay.h"
#include "views/selectiongrips.h"
#include "views/chdt.h"
#include "views/notegeometry.h"
#include "views/notemoves.h"
#include "views/rectgeometry.h"

namespace varo {

namespace {

constexpr int32_t White = 0xFFFFFF;

RECT shifted(const RECT &r, float dx, float dy)
{
    return {vb::CLng(float(r.Left) + dx), vb::CLng(float(r.Top) + dy), vb::CLng(float(r.Right) + dx),
            vb::CLng(float(r.Bottom) + dy)};
}

} // namespace

HdtNoteSelection::HdtNoteSelection(CHDT &view, XorOverlay &marks) : m_view(view), m_marks(marks) {}

NotePlacement HdtNoteSelection::onWindow() const
{
    return {0, m_view.PFDSX(), 1};
}

// Looks the note up in the chart's full lists, not in the selected ones, so it also works for a
// note just taken out of the selection.
RECT HdtNoteSelection::GetObjectRect(const RECT &aRect, const QString &aName, 图元类型 aType, RECT *leader) const
{
    const NotePlacement at = onWindow();
    if (aType == 图片) {
        const CPicPtr p = m_view.DPICS->Item(aName);
        return p ? PictureNoteBox(m_view, *p, at) : aRect;
    }
    if (aType != 文本)
        return aRect;
    const CTxtPtr t = m_view.DTXTS->Item(aName, 1);
    if (!t)
        return aRect;
    const RECT r = TextNoteBox(m_view, *t, at);
    if (!t->ShowDragPoint || !leader)
        return r;
    *leader = TextNoteLeader(m_view, *t, r, at);
    // Writes the default end into the note itself although the method is const, so merely asking
    // for a leader can change the note.
    if (!HasLeaderEnd(*t))
        KeepDefaultLeader(m_view, *t, r, at);
    return r;
}

// The first match in list order wins and its rectangle goes to CatchRect; a miss leaves CatchRect
// as it was. A missing list counts as no hit.
int32_t HdtNoteSelection::PInPicDwlt(int32_t x, int32_t Y, bool InType)
{
    const CPicsPtr &list = InType ? m_view.DPICS : m_view.SelePICS;
    if (!list)
        return 0;
    for (const CPicPtr &p : *list) {
        const RECT r = NormalisedRect(GetObjectRect(RECT(), QString::number(p->Id), 图片));
        if (RectContains(r, x, Y)) {
            CatchRect = r;
            return p->Id;
        }
    }
    return 0;
}

int32_t HdtNoteSelection::PInTxtDwlt(int32_t x, int32_t Y, bool InType)
{
    const CTxtSPtr &list = InType ? m_view.DTXTS : m_view.SeleTXTS;
    if (!list)
        return 0;
    for (const CTxtPtr &t : *list) {
        if (t->TxtType != 0)
            continue;
        const RECT r = GetObjectRect(RECT(), QString::number(t->Id), 文本);
        if (RectContains(r, x, Y)) {
            CatchRect = r;
            return t->Id;
        }
    }
    return 0;
}

int32_t HdtNoteSelection::PInDargTxt(int32_t x, int32_t Y, bool InType)
{
    const CTxtSPtr &list = InType ? m_view.DTXTS : m_view.SeleTXTS;
    if (!list)
        return 0;
    for (const CTxtPtr &t : *list) {
        if (t->TxtType != 0 || !t->ShowDragPoint)
            continue;
        RECT line;
        const RECT r = GetObjectRect(RECT(), QString::number(t->Id), 文本, &line);
        // Right and Bottom of the line are the leader's end point: an end at (100, 50) gives a box
        // from x 97 to 108 and y 45 to 55. CatchRect still takes the text's box, not this one.
        const RECT hitBox{line.Right - 3, line.Bottom - 5, line.Right + 8, line.Bottom + 5};
        if (RectContains(hitBox, x, Y)) {
            CatchRect = r;
            return t->Id;
        }
    }
    return 0;
}

// CatchRect follows a hit even when BlnChange is true; only CatchType and CatchName are then left
// alone.
HdtNoteSelection::Hit HdtNoteSelection::PointerObject(float x, float Y, bool BlnChange)
{
    const int32_t px = vb::CLng(x), py = vb::CLng(Y);
    Hit hit = Nothing;
    图元类型 kind = 空图元;
    int32_t id = 0;
    if ((id = PInPicDwlt(px, py, true)) != 0) {
        hit = Note, kind = 图片;
    } else if ((id = PInTxtDwlt(px, py, true)) != 0) {
        hit = Note, kind = 文本;
    } else if ((id = PInDargTxt(px, py, true)) != 0) {
        hit = LeaderEnd, kind = 文本;
    }
    // A miss is stored too: it clears the caught note, so a later command does not act on the
    // previous one.
    if (!BlnChange) {
        m_view.CatchType = kind;
        m_view.CatchName = kind == 空图元 ? QString() : QString::number(id);
    }
    return hit;
}

// Texts are tried before pictures, the reverse of PointerObject, so where the two overlap
// CatchRect ends up with the text's box.
bool HdtNoteSelection::IsSeleObject(float x, float Y, bool AllIn)
{
    const int32_t px = vb::CLng(x), py = vb::CLng(Y);
    return PInTxtDwlt(px, py, AllIn) != 0 || PInPicDwlt(px, py, AllIn) != 0;
}

void HdtNoteSelection::ActiveObject(const RECT &DrawRect, 图元类型 ObjectType)
{
    XorMark outline{XorMark::Outline, DrawRect, White, 2, 2};
    if (ObjectType == 文本) {
        // The one-pixel shift is made here, for drawing and erasing alike, so both strike the same
        // pixels.
        outline.rect.Top += 1;
        outline.rect.Bottom += 1;
        m_marks.draw(outline);
    } else if (ObjectType == 图片) {
        m_marks.draw(outline);
        for (int16_t grip = 1; grip <= 8; ++grip) {
            RECT square;
            GetGripRect(DrawRect, grip, square);
            m_marks.draw({XorMark::Filled, square, White, 2, 2});
        }
    }
}

// Takes Dy before Dx, while shifted wants Dx first. Calling it again with the same offsets and an
// unchanged selection erases what it drew.
void HdtNoteSelection::SeleObjectShadow(float Dy, float Dx)
{
    for (const CPicPtr &p : *m_view.SelePICS) {
        const RECT r = GetObjectRect(RECT(), QString::number(p->Id), 图片);
        ActiveObject(NormalisedRect(shifted(r, Dx, Dy)), 图片);
    }
    for (const CTxtPtr &t : *m_view.SeleTXTS) {
        if (t->TxtType != 0)
            continue;
        const RECT r = GetObjectRect(RECT(), QString::number(t->Id), 文本);
        ActiveObject(shifted(r, Dx, Dy), 文本);
    }
}

void HdtNoteSelection::SeleObjectAdd(int16_t Shift, bool IsSele)
{
    // The old marks are erased while the old lists still name the notes. Shift 0 on a selected
    // note skips this and both changes below, so a group stays selected when one of its notes is
    // pressed.
    if ((Shift == 0 && !IsSele) || Shift == 99) {
        SeleObjectShadow(0, 0);
        m_view.SelePICS = std::make_shared<CPics>();
        m_view.SeleTXTS = std::make_shared<CTxtS>();
    }
    const QString &name = m_view.CatchName;
    bool changed = false;
    if (m_view.CatchType == 文本) {
        if (!IsSele) {
            if (const CTxtPtr t = m_view.DTXTS->Item(name, 1); t && !m_view.SeleTXTS->Item(name, 1)) {
                m_view.SeleTXTS->AddEx(t, QString(), 1);
                changed = true;
            }
        } else if (Shift != 0 && m_view.SeleTXTS->Item(name, 1)) {
            m_view.SeleTXTS->Remove(name, 1);
            changed = true;
        }
    } else if (m_view.CatchType == 图片) {
        if (!IsSele) {
            if (const CPicPtr p = m_view.DPICS->Item(name); p && !m_view.SelePICS->Item(name)) {
                m_view.SelePICS->AddEx(p);
                changed = true;
            }
        } else if (Shift != 0 && m_view.SelePICS->Item(name)) {
            m_view.SelePICS->Remove(name);
            changed = true;
        }
    }
    if (!changed)
        return;
    const RECT r = NormalisedRect(GetObjectRect(RECT(), name, m_view.CatchType));
    // The rectangles are not used; the loop runs so that GetObjectRect stores a default end for
    // texts showing a leader without one.
    if (m_view.CatchType == 文本) {
        for (const CTxtPtr &t : *m_view.DTXTS) {
            RECT line;
            GetObjectRect(RECT(), QString::number(t->Id), 文本, &line);
        }
    }
    // One call serves both cases: it draws the mark of a note just added and erases that of a note
    // just removed.
    ActiveObject(r, m_view.CatchType);
}

// Records the opposite of the move: 2 days later and 1 row up (Dx 2, Dy -1) is kept as Dx -2 and
// Dy 1. The ids form a list with a comma after each, such as "3,7,".
void HdtNoteSelection::ResumeMove(float Dx, int32_t Dy)
{
    auto record = std::make_shared<Cresume>();
    for (const CPicPtr &p : *m_view.SelePICS)
        record->PicID += QString::number(p->Id) + u',';
    for (const CTxtPtr &t : *m_view.SeleTXTS)
        record->TxtID += QString::number(t->Id) + u',';
    record->Dx = -vb::CLng(Dx);
    record->Dy = -Dy;
    record->Id = m_view.dResumes->Count() + 1;
    record->CType = 0;
    m_view.dResumes->Add(record);
}

void HdtNoteSelection::SeleObjectMove(float Dy, float Dx, bool bMoveDragPoint)
{
    ResumeMove(Dx, vb::CLng(Dy));
    MoveNotes(m_view, *m_view.SelePICS, *m_view.SeleTXTS, Dx, Dy, bMoveDragPoint, onWindow());
}

} // namespace varo
