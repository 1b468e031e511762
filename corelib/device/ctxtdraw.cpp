/*
 * Draws text notes through a DrawObject and the surface behind it. Each drawing path first sets
 * the note's font and colour, then stops if the note has no text or the picture has no surface.
 * Txtout places a whole set of notes by handing each to TXOut, while TXOutBar measures the text
 * first to centre it by height.
 */
#include "device/ctxtdraw.h"

#include "device/drawobject.h"
#include "device/moxmeta.h"
#include "device/surface.h"
#include "device/textlayout.h"
#include "model/rect.h"
#include "views/ctxt.h"
#include "views/ctxts.h"

#include <QRect>
#include <cmath>

namespace varo {

namespace {

constexpr gfx::Color Black = 0;
constexpr int32_t ArrowWidth = 9;
constexpr int32_t ArrowHeight = 3;
constexpr float FocusArrowScale = 2;

// QRect corners are inclusive, hence the -1: box(0, 0, 4, 4) is 4 pixels wide and high.
QRect box(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

int32_t roundEven(double value)
{
    return int32_t(std::nearbyint(value));
}

} // namespace

void CTxtDraw::setFont(const CTxt &txt, DrawObject &myo, float fx)
{
    myo.setFontName(txt.MFONT);
    myo.setFontSize(double(txt.MFSIZE) * double(fx));
    myo.ForeColor = gfx::Color(txt.Mcolor);
    myo.setFontItalic(txt.bnItalic);
    myo.setFontBold(txt.bnbold);
    // The surface holds a text colour of its own, so ForeColor is passed on to it.
    if (myo.hdc())
        myo.hdc()->setTextColor(myo.ForeColor);
}

void CTxtDraw::drawFrame(DrawObject &myo, RECT &r)
{
    // Written back through the reference, so the caller receives the frame as drawn: (10, 10, 50,
    // 20) becomes (8, 9, 51, 22).
    r = RECT{r.Left - 2, r.Top - 1, r.Right + 1, r.Bottom + 2};
    myo.Line(r.Left, r.Top, r.Right, r.Top);
    myo.Line(r.Right, r.Top, r.Right, r.Bottom);
    myo.Line(r.Right, r.Bottom, r.Left, r.Bottom);
    myo.Line(r.Left, r.Bottom, r.Left, r.Top);
}

void CTxtDraw::TXOut(const CTxt &txt, DrawObject &myo, int32_t x, int32_t Y, float fx, bool bShowBorder,
                     bool bShowDragPoint, RECT *rectText, const RECT *DragTextPoint, bool bFocus, float ArrowFDXS)
{
    setFont(txt, myo, fx);
    gfx::Surface *surface = myo.hdc();
    if (txt.mText.isEmpty() || !surface)
        return;
    surface->setTextAlign(gfx::TA_LEFT | gfx::TA_TOP);
    // The 4-pixel box only anchors the top-left corner; DT_NOCLIP lets the text run past it.
    surface->drawText(box(x, Y, x + 4, Y + 4), txt.mText, gfx::DT_NOPREFIX | gfx::DT_NOCLIP);
    // The caller's pen is put back at the end, since frame and leader are drawn with a black one
    // selected.
    const gfx::Pen kept = surface->pen();
    surface->setPen(gfx::Pen{gfx::PS_SOLID, 1, Black});
    if (bShowBorder && rectText)
        drawFrame(myo, *rectText);
    if (bShowDragPoint && DragTextPoint) {
        MoxMeta layer;
        layer.GetHDC(surface);
        layer.DrawAnyWayTr(surface, DragTextPoint->Left, DragTextPoint->Top, DragTextPoint->Right,
                           DragTextPoint->Bottom, Black, ArrowWidth, ArrowHeight,
                           bFocus ? FocusArrowScale : ArrowFDXS, true, true, bFocus);
    }
    surface->setPen(kept);
}

void CTxtDraw::TXOutBar(const CTxt &txt, DrawObject &myo, int32_t nleft, int32_t nTop, int32_t nRight,
                        int32_t nBottom, float fx)
{
    setFont(txt, myo, fx);
    gfx::Surface *surface = myo.hdc();
    if (txt.mText.isEmpty() || !surface)
        return;
    const int flags = gfx::DT_CENTER | gfx::DT_NOPREFIX;
    const gfx::TextLayout measured(*surface, box(nleft, nTop, nRight, nBottom), txt.mText, flags);
    const int32_t lineHeight = surface->textExtent(QStringLiteral(" ")).height();
    const int32_t measuredBottom = nTop + int32_t(measured.lines().size()) * lineHeight;
    int32_t top = nTop;
    // Half the spare height goes above the text: from 10 to 50 with two lines of 12, the top moves
    // to 18. Text too tall for the box starts at nTop.
    if (nBottom > measuredBottom)
        top = roundEven(nTop + (nBottom - measuredBottom) / 2.0);
    surface->drawText(box(nleft, top, nRight, nBottom), txt.mText, flags | gfx::DT_VCENTER);
}

void CTxtDraw::Txtout(const CTxtS &txts, DrawObject &myo, int32_t Offx, int32_t OffY, float fx, int16_t DefArrIndex)
{
    const int32_t count = txts.Count(DefArrIndex);
    for (int32_t i = 1; i <= count; ++i) {
        const CTxtPtr txt = txts.Item(i, DefArrIndex);
        // The offset is taken off before scaling: Mleft 110, Offx 10 and fx 0.5 give 50.
        TXOut(*txt, myo, roundEven((double(txt->Mleft) - Offx) * fx), roundEven((double(txt->Mtop) - OffY) * fx), fx);
    }
}

} // namespace varo
