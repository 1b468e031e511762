#pragma once

#include "views/cpics.h"
#include "views/ctxts.h"
#include "views/notegeometry.h"

namespace varo {

/*!
 * Gives text note \a txt, placed by \a at, the leader anchor (1..8) of the
 * side of its box facing its leader's end; a leader without an end of its
 * own first gets the one it is drawn with (KeepDefaultLeader). Where no rule
 * holds the anchor stays. \a View is a chart that reads dates off x.
 */
template<typename View>
void AnchorLeader(const View &view, CTxt &txt, const NotePlacement &at)
{
    const RECT box = TextNoteBox(view, txt, at);
    const RECT line = TextNoteLeader(view, txt, box, at);
    if (!HasLeaderEnd(txt))
        KeepDefaultLeader(view, txt, box, at);
    if (const int anchor = LeaderAnchor(box, {line.Right, line.Bottom}))
        txt.DragStartPointX = float(anchor);
}

/*!
 * Moves notes of a time-scaled chart by \a dx days and \a dy rows: the
 * pictures \a pics and the texts \a texts, or with \a leaderEnds only the
 * texts' leader ends. Each moved text showing its leader then leaves its
 * box, placed by \a at, at the side facing the leader's end. Every chart
 * that moves selected notes moves them here.
 */
template<typename View>
void MoveNotes(const View &view, const CPics &pics, const CTxtS &texts, float dx, float dy, bool leaderEnds,
               const NotePlacement &at)
{
    for (const CPicPtr &pic : pics) {
        pic->Pleft += dx;
        pic->Ptop += dy;
    }
    for (const CTxtPtr &txt : texts) {
        if (leaderEnds) {
            txt->setDragEndPointX(txt->DragEndPointX() + dx);
            txt->setDragEndPointY(txt->DragEndPointY() + dy);
        } else {
            txt->Mleft += dx;
            txt->Mtop += dy;
        }
        if (txt->ShowDragPoint)
            AnchorLeader(view, *txt, at);
    }
}

} // namespace varo
