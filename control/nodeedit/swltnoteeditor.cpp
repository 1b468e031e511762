#include "nodeedit/swltnoteeditor.h"

#include "base/vbnumbers.h"
#include "device/printset.h"
#include "views/cpics.h"
#include "views/cswlt.h"
#include "views/ctxts.h"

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

//! Canvas pixels from a note coordinate \a v at zoom \a z from offset \a offset.
int32_t onCanvas(float z, float v, int32_t offset)
{
    return vb::CLng(double(z) * (double(v) - offset));
}

//! Canvas point \a at where the notes are placed: zoom-1 pixels from the network's corner, rounded.
QPoint inNoteUnits(const CSWLT &v, QPoint at)
{
    const double z = v.PFDSX();
    return QPoint(vb::CLng(at.x() / z + v.OffsetX), vb::CLng(at.y() / z + v.OffsetY));
}

//! A frame from its edges, right and bottom exclusive.
QRect edges(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

//! The hover zone around a note whose canvas frame starts at \a left, \a top and is \a w x \a h at zoom 1.
QRect hoverZone(float z, double left, double top, float w, float h)
{
    const int32_t l = vb::CLng(left - ZoneBefore), t = vb::CLng(top - ZoneBefore);
    const int32_t extra = ZoneBefore + ZoneAfter;
    return edges(l, t, vb::CLng(double(z) * w + extra + l), vb::CLng(double(z) * h + extra + t));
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
    const QPoint m = inNoteUnits(v, at);
    if (v.DTXTS) {
        for (int32_t i = 1; i <= v.DTXTS->Count(1); ++i) {
            const CTxtPtr t = v.DTXTS->Item(i, 1);
            if (edges(vb::CLng(t->Mleft), vb::CLng(t->Mtop), vb::CLng(double(t->Mleft) + t->MWIDTH),
                      vb::CLng(double(t->Mtop) + t->MHEIGHT))
                    .contains(m)) {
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
    const QPoint m = inNoteUnits(v, at);
    for (const CPicPtr &p : *v.DPICS) {
        if (edges(vb::CLng(p->Pleft), vb::CLng(p->Ptop), vb::CLng(double(p->Pleft) + p->Pwidth),
                  vb::CLng(double(p->Ptop) + p->Pheight))
                .contains(m)) {
            mouse.strMode = PicCanChange;
            return p->Id;
        }
    }
    return 0;
}

void SwltNoteEditor::DrawTxtGrips(const CTxt &note)
{
    const CSWLT &v = view();
    const float z = v.PFDSX();
    const int32_t l = onCanvas(z, note.Mleft, v.OffsetX), t = onCanvas(z, note.Mtop, v.OffsetY);
    const int32_t r = vb::CLng(double(z) * note.MWIDTH + l), b = vb::CLng(double(z) * note.MHEIGHT + t);
    const int g = GripSize;
    m_grips = {edges(l - g, t - g, l, t), QRect(), edges(r, t - g, r + g, t), QRect(), QRect(),
               edges(l - g, b, l, b + g), QRect(), edges(r, b, r + g, b + g), edges(l, t, r, b)};
}

void SwltNoteEditor::Gid(const CPic &note)
{
    const CSWLT &v = view();
    const float z = v.PFDSX();
    const int32_t l = onCanvas(z, note.Pleft, v.OffsetX), t = onCanvas(z, note.Ptop, v.OffsetY);
    const int32_t r = vb::CLng(double(z) * note.Pwidth + l), b = vb::CLng(double(z) * note.Pheight + t);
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
    const CSWLT &v = view();
    const float z = v.PFDSX();
    if (mouse.strMode.startsWith(u"TXT")) {
        const CTxtPtr t = text(mouse);
        if (!t)
            return std::nullopt;
        const int32_t l = onCanvas(z, t->Mleft, v.OffsetX), tp = onCanvas(z, t->Mtop, v.OffsetY);
        return edges(l, tp, vb::CLng(double(z) * t->MWIDTH + l), vb::CLng(double(z) * t->MHEIGHT + tp));
    }
    const CPicPtr p = picture(mouse);
    if (!p)
        return std::nullopt;
    return QRect(onCanvas(z, p->Pleft, v.OffsetX), onCanvas(z, p->Ptop, v.OffsetY), vb::CLng(double(p->Pwidth) * z),
                 vb::CLng(double(p->Pheight) * z));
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
    const CSWLT &v = view();
    const float z = v.PFDSX();
    QRect zone;
    if (isPicture) {
        const CPicPtr p = picture(mouse);
        zone = hoverZone(z, double(z) * (double(p->Pleft) - v.OffsetX), double(z) * (double(p->Ptop) - v.OffsetY),
                         p->Pwidth, p->Pheight);
    } else {
        const CTxtPtr t = text(mouse);
        zone = hoverZone(z, double(z) * (double(t->Mleft) - v.OffsetX), double(z) * (double(t->Mtop) - v.OffsetY),
                         float(t->MWIDTH), float(t->MHEIGHT));
    }
    if (zone.contains(at))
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
        const CSWLT &v = view();
        const float z = v.PFDSX();
        const QRect &r = mouse.rcMark;
        if (mouse.strMode == TxtChange) {
            // A text keeps its size: only its place is stored.
            if (const CTxtPtr t = text(mouse)) {
                t->Mtop = float(r.top() / double(z) + v.OffsetY);
                t->Mleft = float(r.left() / double(z) + v.OffsetX);
            }
        } else if (const CPicPtr p = picture(mouse)) {
            p->Ptop = float(r.top() / double(z) + v.OffsetY);
            p->Pleft = float(r.left() / double(z) + v.OffsetX);
            p->Pwidth = float(r.width() / double(z));
            p->Pheight = float(r.height() / double(z));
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
