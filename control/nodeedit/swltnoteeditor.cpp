#include "nodeedit/swltnoteeditor.h"

#include "base/vbnumbers.h"
#include "device/printset.h"
#include "views/cpics.h"
#include "views/cswlt.h"
#include "views/ctxts.h"
#include "views/notegeometry.h"

#include <algorithm>
#include <initializer_list>

namespace varo {

namespace {

const QString TxtCanChange = QStringLiteral("TXTCANCHANGE");
const QString TxtChange = QStringLiteral("TXTCHANGE");
const QString PicCanChange = QStringLiteral("PICCANCHANGE");
const QString PicChange = QStringLiteral("PICCHANGE");

constexpr int16_t FourWay = 5;
//! The drag outline: the canvas's white back colour with the red bits set, XORed.
constexpr int32_t DragColour = 0xFFFFFF;
//! The hover zone reaches this far left of and above a note ...
constexpr int ZoneBefore = 18;
//! ... and this far right of and below it.
constexpr int ZoneAfter = 6;

//! The pointer over grip 1 to 9 of a picture (a text uses the corners and the body).
constexpr std::array<int16_t, 9> GripPointer {8, 7, 6, 9, 9, 6, 7, 8, FourWay};
//! The sides grip 1 to 8 of a picture drags: -1 its left or top, 1 its right or bottom, 0 neither.
struct GripSides
{
    int x, y;
};
constexpr std::array<GripSides, 8> Sides {
    {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};

//! Where the notes of \a v stand on the canvas: the shared note geometry at the view's offsets and zoom.
PixelNotePlacement placement(const CSWLT &v)
{
    return {double(v.OffsetX), double(v.OffsetY), v.PFDSX()};
}

//! A frame from its edges, right and bottom exclusive.
QRect edges(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRect edges(const RECT &box)
{
    return edges(box.Left, box.Top, box.Right, box.Bottom);
}

//! The hover zone around a note's canvas \a box.
QRect hoverZone(const RECT &box)
{
    return edges(box.Left - ZoneBefore, box.Top - ZoneBefore, box.Right + ZoneAfter, box.Bottom + ZoneAfter);
}

XorMark outline(const QRect &r)
{
    XorMark mark;
    mark.rect = RECT {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    mark.colour = DragColour;
    return mark;
}

bool oneOf(uint8_t grip, std::initializer_list<uint8_t> grips)
{
    for (uint8_t g : grips)
        if (g == grip)
            return true;
    return false;
}

} // namespace

CSWLT &SwltNoteEditor::view() const
{
    return *m_page.mSWLT;
}

std::vector<QRect> SwltNoteEditor::grips() const
{
    std::vector<QRect> out;
    for (const QRect &r : m_grips)
        if (!r.isEmpty())
            out.push_back(r);
    return out;
}

std::vector<QRect> SwltNoteEditor::takeNewGrips()
{
    if (!m_gripsNew)
        return {};
    m_gripsNew = false;
    return grips();
}

bool SwltNoteEditor::handle(SwltMouseState &mouse, const SwltNoteEvent &event)
{
    switch (event.kind) {
    case SwltNoteEvent::Kind::Hover: return hover(mouse, event.at);
    case SwltNoteEvent::Kind::Press: press(mouse, event.at); break;
    case SwltNoteEvent::Kind::Move: move(mouse, event.at); break;
    case SwltNoteEvent::Kind::Release: PicTxtMouseUp(mouse); break;
    }
    return true;
}

// ---- Finding the note under the pointer ----

bool SwltNoteEditor::hover(SwltMouseState &mouse, QPoint at)
{
    if (const int32_t id = HitTestTxt(mouse, at)) {
        mouse.strTxtID = QString::number(id);
        DrawTxtGrips(*text(mouse));
    } else if (const int32_t pid = HitTestPic(mouse, at)) {
        mouse.strPicID = QString::number(pid);
        Gid(*picture(mouse));
    } else {
        return false;
    }
    // A grip of another note must not carry over to this one.
    mouse.bytGrip = 0;
    mouse.MousePointer = FourWay;
    m_gripsNew = true;
    return true;
}

int32_t SwltNoteEditor::HitTestTxt(SwltMouseState &mouse, QPoint at) const
{
    const CSWLT &v = view();
    if (v.DTXTS) {
        for (int32_t i = 1; i <= v.DTXTS->Count(1); ++i) {
            const CTxtPtr t = v.DTXTS->Item(i, 1);
            if (edges(TextNoteBox(*t, placement(v))).contains(at)) {
                mouse.strMode = TxtCanChange;
                return t->Id;
            }
        }
    }
    mouse.strMode.clear();
    return 0;
}

int32_t SwltNoteEditor::HitTestPic(SwltMouseState &mouse, QPoint at) const
{
    const CSWLT &v = view();
    if (!v.DPICS)
        return 0;
    for (const CPicPtr &p : *v.DPICS) {
        if (edges(PictureNoteBox(*p, placement(v))).contains(at)) {
            mouse.strMode = PicCanChange;
            return p->Id;
        }
    }
    return 0;
}

void SwltNoteEditor::DrawTxtGrips(const CTxt &note)
{
    const RECT box = TextNoteBox(note, placement(view()));
    const int32_t l = box.Left, t = box.Top, r = box.Right, b = box.Bottom;
    const int g = GripSize;
    m_grips = {edges(l - g, t - g, l, t), QRect(), edges(r, t - g, r + g, t), QRect(), QRect(),
               edges(l - g, b, l, b + g), QRect(), edges(r, b, r + g, b + g), edges(l, t, r, b)};
}

void SwltNoteEditor::Gid(const CPic &note)
{
    const float z = view().PFDSX();
    const RECT box = PictureNoteBox(note, placement(view()));
    const int32_t l = box.Left, t = box.Top, r = box.Right, b = box.Bottom;
    const double cx = l + double(z) * note.Pwidth / 2, cy = t + double(z) * note.Pheight / 2;
    const int g = GripSize, half = GripSize / 2;
    const int32_t x0 = vb::CLng(cx - half), x1 = vb::CLng(cx + half);
    const int32_t y0 = vb::CLng(cy - half), y1 = vb::CLng(cy + half);
    m_grips = {edges(l - g, t - g, l, t), edges(x0, t - g, x1, t),     edges(r, t - g, r + g, t),
               edges(l - g, y0, l, y1),   edges(r, y0, r + g, y1),     edges(l - g, b, l, b + g),
               edges(x0, b, x1, b + g),   edges(r, b, r + g, b + g),   edges(l, t, r, b)};
}

// ---- Moves ----

std::shared_ptr<CTxt> SwltNoteEditor::text(const SwltMouseState &mouse) const
{
    const CSWLT &v = view();
    return v.DTXTS ? v.DTXTS->Item(mouse.strTxtID, 1) : nullptr;
}

std::shared_ptr<CPic> SwltNoteEditor::picture(const SwltMouseState &mouse) const
{
    const CSWLT &v = view();
    return v.DPICS ? v.DPICS->Item(mouse.strPicID) : nullptr;
}

std::optional<QRect> SwltNoteEditor::screenFrame(const SwltMouseState &mouse) const
{
    const std::optional<RECT> box = noteBox(mouse, !mouse.strMode.startsWith(u"TXT"));
    if (!box)
        return std::nullopt;
    return edges(*box);
}

std::optional<RECT> SwltNoteEditor::noteBox(const SwltMouseState &mouse, bool isPicture) const
{
    const PixelNotePlacement at = placement(view());
    if (isPicture) {
        if (const CPicPtr p = picture(mouse))
            return PictureNoteBox(*p, at);
    } else if (const CTxtPtr t = text(mouse)) {
        return TextNoteBox(*t, at);
    }
    return std::nullopt;
}

void SwltNoteEditor::move(SwltMouseState &mouse, QPoint at)
{
    if (mouse.strMode.startsWith(u"TXT"))
        TxtMouseMove(mouse, at);
    else
        PicMouseMove(mouse, at);
}

void SwltNoteEditor::TxtMouseMove(SwltMouseState &mouse, QPoint at)
{
    if (mouse.strMode == TxtChange)
        dragText(mouse, at);
    else
        hoverGrip(mouse, at, false);
}

void SwltNoteEditor::PicMouseMove(SwltMouseState &mouse, QPoint at)
{
    if (mouse.strMode == PicChange)
        dragPicture(mouse, at);
    else
        hoverGrip(mouse, at, true);
}

/*!
 * Over a note not yet held: the grip under the pointer, with its pointer
 * shape and the point that stays while it is dragged; between the grips
 * and the zone's edge the four-way pointer; beyond it the note mode ends.
 */
void SwltNoteEditor::hoverGrip(SwltMouseState &mouse, QPoint at, bool isPicture)
{
    const std::optional<QRect> f = screenFrame(mouse);
    if (!f) {
        mouse.strMode.clear();
        return;
    }
    for (uint8_t g = 1; g <= 9; ++g) {
        if (!m_grips[g - 1].contains(at))
            continue;
        mouse.bytGrip = g;
        mouse.MousePointer = GripPointer[g - 1];
        if (!isPicture) {
            mouse.ptAnchor = f->topLeft();
            return;
        }
        const int32_t l = f->left(), t = f->top(), r = l + f->width(), b = t + f->height();
        const int32_t mx = vb::CLng(f->width() / 2.0 + l), my = vb::CLng(f->height() / 2.0 + t);
        const std::array<QPoint, 9> anchors {QPoint(r, b), QPoint(mx, b), QPoint(l, b), QPoint(r, my), QPoint(l, my),
                                             QPoint(r, t), QPoint(mx, t), QPoint(l, t), QPoint(l, t)};
        mouse.ptAnchor = anchors[g - 1];
        if (g == 9)
            mouse.ptStart = mouse.ptEnd = at;
        return;
    }
    const std::optional<RECT> box = noteBox(mouse, isPicture);
    if (box && hoverZone(*box).contains(at))
        mouse.MousePointer = FourWay;
    else
        mouse.strMode.clear();
}

void SwltNoteEditor::markDrag(SwltMouseState &mouse, const QRect &rect)
{
    m_feedback.draw(outline(mouse.rcMark));
    mouse.rcMark = rect;
    m_feedback.draw(outline(rect));
}

void SwltNoteEditor::dragText(SwltMouseState &mouse, QPoint at)
{
    mouse.ptEnd = at;
    if (!oneOf(mouse.bytGrip, {1, 3, 6, 8, 9}))
        return;
    // Every grip moves a text; its size on the canvas stays.
    const int32_t top = at.y() + mouse.ptAnchor.y() - mouse.ptStart.y();
    const int32_t left = at.x() + mouse.ptAnchor.x() - mouse.ptStart.x();
    markDrag(mouse, QRect(left, top, mouse.rcMark.width(), mouse.rcMark.height()));
}

void SwltNoteEditor::dragPicture(SwltMouseState &mouse, QPoint at)
{
    mouse.ptEnd = at;
    const uint8_t grip = mouse.bytGrip;
    if (grip < 1 || grip > 9)
        return;
    const QPoint a = mouse.ptAnchor;
    QRect r = mouse.rcMark;
    if (grip == 9) {
        r.moveTopLeft(at + a - mouse.ptStart);
        markDrag(mouse, r);
        return;
    }
    // Each dragged side spans from the anchor to the pointer, at least MinDragSize long.
    const GripSides sides = Sides[grip - 1];
    const int32_t across = sides.x * (at.x() - a.x()), down = sides.y * (at.y() - a.y());
    if ((sides.x != 0 && across < MinDragSize) || (sides.y != 0 && down < MinDragSize)) {
        // The opposite grip (1 and 8, 2 and 7, 3 and 6, 4 and 5) takes over from the same anchor.
        mouse.bytGrip = uint8_t(9 - grip);
        return;
    }
    if (sides.x != 0)
        r = QRect(std::min(a.x(), at.x()), r.top(), across, r.height());
    if (sides.y != 0)
        r = QRect(r.left(), std::min(a.y(), at.y()), r.width(), down);
    markDrag(mouse, r);
}

// ---- Press and release ----

void SwltNoteEditor::press(SwltMouseState &mouse, QPoint at)
{
    if (mouse.strMode != TxtCanChange && mouse.strMode != PicCanChange)
        return;
    // A key press resets the pointer: the press then starts no drag.
    if (mouse.MousePointer == 0) {
        mouse.strMode.clear();
        return;
    }
    const bool isPicture = mouse.strMode == PicCanChange;
    // The grip under the press counts even when no move came over it first.
    hoverGrip(mouse, at, isPicture);
    if (!mouse.strMode.isEmpty())
        PicTxtMouseDown(mouse);
}

void SwltNoteEditor::PicTxtMouseDown(SwltMouseState &mouse)
{
    const std::optional<QRect> f = screenFrame(mouse);
    if (!f) {
        mouse.strMode.clear();
        return;
    }
    mouse.strMode = mouse.strMode == TxtCanChange ? TxtChange : PicChange;
    mouse.rcMark = *f;
    m_pressed = *f;
    m_feedback.draw(outline(*f));
}

void SwltNoteEditor::PicTxtMouseUp(SwltMouseState &mouse)
{
    const bool dragged = mouse.strMode == TxtChange || mouse.strMode == PicChange;
    if (dragged)
        m_feedback.draw(outline(mouse.rcMark));
    // A release where the note was pressed leaves it exactly where it was.
    if (dragged && mouse.rcMark != m_pressed) {
        const PixelNotePlacement at = placement(view());
        // Sizes are distances from no offset.
        const PixelNotePlacement sizes {0, 0, at.scale};
        const QRect &r = mouse.rcMark;
        if (mouse.strMode == TxtChange) {
            // A text keeps its size: only its place is stored.
            if (const CTxtPtr t = text(mouse)) {
                t->Mtop = NoteCoordinateY(r.top(), at);
                t->Mleft = NoteCoordinateX(r.left(), at);
            }
        } else if (const CPicPtr p = picture(mouse)) {
            p->Ptop = NoteCoordinateY(r.top(), at);
            p->Pleft = NoteCoordinateX(r.left(), at);
            p->Pwidth = NoteCoordinateX(r.width(), sizes);
            p->Pheight = NoteCoordinateY(r.height(), sizes);
            if (!(p->Pheight > 0))
                p->Pheight = 1;
            if (!(p->Pwidth > 0))
                p->Pwidth = 1;
        }
    }
    mouse.strMode.clear();
    mouse.MousePointer = 0;
}

} // namespace varo
