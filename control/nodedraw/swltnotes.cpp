/*
 * Draws a view's picture notes and then its text notes, so a text lands over a picture it
 * overlaps. One placement positions both kinds, and a null list is skipped.
 */
#include "nodedraw/drawswlt.h"

#include "device/cpicdraw.h"
#include "device/ctxtdraw.h"
#include "views/cswlt.h"
#include "views/notegeometry.h"

namespace varo {

void DrawSwltNotes(const CSWLT &view, DrawObject &target, double offsetX, double offsetY, float scale,
                   float fontScale)
{
    const PixelNotePlacement at {offsetX, offsetY, scale};
    if (view.DPICS)
        for (const CPicPtr &pic : *view.DPICS) {
            const RECT box = PictureNoteBox(*pic, at);
            CPicDraw::PicOut(*pic, target, box.Left, box.Top, scale);
        }
    if (view.DTXTS)
        for (const CTxtPtr &txt : *view.DTXTS) {
            const RECT box = TextNoteBox(*txt, at);
            // The text is sized by fontScale, while scale has only served to place its box.
            CTxtDraw::TXOut(*txt, target, box.Left, box.Top, fontScale);
        }
}

} // namespace varo
