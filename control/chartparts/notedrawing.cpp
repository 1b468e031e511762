/*
 * Each note's rectangle is worked out from the view and placement given at construction, then
 * passed to the drawing call.
 */
#include "chartparts/notedrawing.h"

#include "device/ctxtdraw.h"
#include "device/drawobject.h"
#include "views/cpic.h"
#include "views/ctxt.h"

namespace varo {

// Only a reference to the view is kept, so the view must outlive this object.
NoteDrawing::NoteDrawing(const TimeScaledView &view, const NotePlacement &at) : m_view(view), m_at(at) {}

void NoteDrawing::drawText(const CTxt &txt, DrawObject &obj, float fx, float arrowFx, bool focus) const
{
    RECT box = TextNoteBox(m_view, txt, m_at);
    const RECT line = TextNoteLeader(m_view, txt, box, m_at);
    CTxtDraw::TXOut(txt, obj, box.Left, box.Top, fx, txt.ShowBorder, txt.ShowDragPoint, &box, &line, focus,
                    arrowFx);
}

void NoteDrawing::drawPicture(const CPic &pic, DrawObject &obj) const
{
    // A note without a picture draws nothing.
    if (!pic.pic)
        return;
    const RECT box = PictureNoteBox(m_view, pic, m_at);
    obj.PaintPicture(*pic.pic, box.Left, box.Top, box.Right - box.Left, box.Bottom - box.Top);
}

} // namespace varo
