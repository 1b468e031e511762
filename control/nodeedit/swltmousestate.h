#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

namespace varo {

/*!
 * What the mouse on the single-code canvas leaves between its events, for
 * the works' gestures and the note editing alike; the window keeps one and
 * paints its overlay from it. Points and rectangles are canvas pixels.
 */
struct SwltMouseState
{
    /*!
     * The mouse mode: "" idle; "WOKCANCHANGE" over a work box, "WOKCHANGE"
     * dragging the selection, "WOKADDREL" drawing a relation, "SELEWORKS"
     * drawing a band; the modes starting with "TXT" or "PIC" belong to the
     * note editing; any other value (the overview strip's) counts as idle.
     */
    QString strMode;
    //! Id of the work under the pointer; "" or "0" when none.
    QString strWorkID;
    //! Id of the first work of a relation being drawn.
    QString strFromID;
    //! Ids of the text note and the picture note under the pointer; "" or "0" when none.
    QString strTxtID;
    QString strPicID;
    //! The grip region the pointer was last in (note editing).
    uint8_t bytGrip = 0;
    /*!
     * The band while selecting, the hovered work's box, the frame a find
     * marked, or the note being dragged; right and bottom are the last
     * pixels inside, as QRect has them.
     */
    QRect rcMark;
    //! The boxes of the works being dragged.
    std::vector<QRect> rcDrag;
    //! Start of the relation line; while dragging, the previous pointer position; the press in note editing.
    QPoint ptStart;
    //! The pointer end of the relation line; the pointer during note editing.
    QPoint ptEnd;
    //! The pointer at the last press and at the last release.
    QPoint ptDown;
    QPoint ptUp;
    //! The fixed point of a note's resize, or the note's top-left for a move.
    QPoint ptAnchor;
    /*!
     * The canvas's pointer: 0 arrow, 5 four-way, 6 to 9 the sizing arrows
     * of the note grips, 99 the chain link on a box's border band.
     */
    int16_t MousePointer = 0;
};

} // namespace varo
