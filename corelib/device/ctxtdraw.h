#pragma once

#include "varo_core_export.h"

#include <cstdint>

namespace varo {

class CTxtS;
class DrawObject;
struct CTxt;
struct RECT;

/*!
 * Draws text notes on a picture: the drawing members of CTxt and CTxtS,
 * which keep only the notes' data. Everything goes through the picture's
 * surface and the drawing layer, so notes reach the window, the printer and
 * the metafile alike. Coordinates are device pixels.
 */
class VARO_CORE_EXPORT CTxtDraw
{
public:
    //! Draws \a txt with its top-left at (x, Y), the font scaled by \a fx;
    //! the font and colour stay on the picture. With \a bShowBorder the frame
    //! \a rectText is widened (2 left, 1 up, 1 right, 2 down), written back
    //! and drawn in the note's colour; with \a bShowDragPoint the leader from
    //! (Left, Top) to (Right, Bottom) of \a DragTextPoint gets its arrow head,
    //! doubled for the focused note, else scaled by \a ArrowFDXS. A note
    //! without text draws nothing. Frame and leader need their rectangles.
    static void TXOut(const CTxt &txt, DrawObject &myo, int32_t x, int32_t Y, float fx, bool bShowBorder = false,
                      bool bShowDragPoint = false, RECT *rectText = nullptr, const RECT *DragTextPoint = nullptr,
                      bool bFocus = false, float ArrowFDXS = 1);

    //! Writes the note's text centred in the rectangle, clipped to it.
    static void TXOutBar(const CTxt &txt, DrawObject &myo, int32_t nleft, int32_t nTop, int32_t nRight,
                         int32_t nBottom, float fx);

    //! Draws every note of set \a DefArrIndex at round((Mleft - Offx) x fx),
    //! round((Mtop - OffY) x fx), without frames or leaders.
    static void Txtout(const CTxtS &txts, DrawObject &myo, int32_t Offx, int32_t OffY, float fx,
                       int16_t DefArrIndex = 1);

private:
    static void setFont(const CTxt &txt, DrawObject &myo, float fx);
    static void drawFrame(DrawObject &myo, RECT &rectText);
};

} // namespace varo
