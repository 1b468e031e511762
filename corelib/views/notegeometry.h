#pragma once

#include "model/rect.h"
#include "views/ctxt.h"
#include "views/pointapi.h"
#include "varo_core_export.h"

#include <cstdint>

namespace varo {

class TimeScaledView;
struct CPic;

/*!
 * Where the notes of a time-scaled chart stand in window pixels. The
 * drawing and the hit tests both place notes here, so a click finds a note
 * where it is drawn. Notes keep their left edge and leader end as day
 * serials, their top and leader end y as row positions and their sizes at
 * scale 1.
 */
struct NotePlacement
{
    //! Moves a note right: the chart's left x on the window, the chart's left on paper.
    int32_t shift = 0;
    //! The drawing's zoom.
    float scale = 1;
    //! The zoom of the row a leader without an end of its own drops: 1 on the bar chart, the
    //! network's zoom on the double-code network.
    float leaderRowZoom = 1;
};

/*!
 * Where the notes of the single-code network stand in window pixels. Its
 * notes keep place and size in drawing pixels at scale 1; the window shows
 * them scrolled by \a offsetX, \a offsetY (drawing pixels) and at \a scale.
 * The drawing and the note editor both place notes here.
 */
struct PixelNotePlacement
{
    double offsetX = 0;
    double offsetY = 0;
    float scale = 1;
};

//! Whether \a txt's leader line has an end of its own: both its x and its y are set (not 0).
VARO_CORE_EXPORT bool HasLeaderEnd(const CTxt &txt);

/*!
 * Where a text note's leader line ends while it has no end of its own: one
 * row (at \a rowZoom) straight below the bottom-right corner of the note's
 * \a box (window pixels), the corner the line then leaves from.
 */
VARO_CORE_EXPORT POINTAPI DefaultLeaderEnd(const TimeScaledView &view, const RECT &box, float rowZoom);

//! The box of text note \a txt.
VARO_CORE_EXPORT RECT TextNoteBox(const TimeScaledView &view, const CTxt &txt, const NotePlacement &at);
//! The box of picture note \a pic; a mirrored picture keeps its reversed corners.
VARO_CORE_EXPORT RECT PictureNoteBox(const TimeScaledView &view, const CPic &pic, const NotePlacement &at);

//! The box of text note \a txt of the single-code network.
VARO_CORE_EXPORT RECT TextNoteBox(const CTxt &txt, const PixelNotePlacement &at);
//! The box of picture note \a pic of the single-code network.
VARO_CORE_EXPORT RECT PictureNoteBox(const CPic &pic, const PixelNotePlacement &at);
//! The single-code network's note coordinate (x from \a at's offsetX) of window distance \a pixels.
VARO_CORE_EXPORT float NoteCoordinateX(int32_t pixels, const PixelNotePlacement &at);
//! The single-code network's note coordinate (y from \a at's offsetY) of window distance \a pixels.
VARO_CORE_EXPORT float NoteCoordinateY(int32_t pixels, const PixelNotePlacement &at);

//! Where a leader leaves \a box at \a anchor: 1 top-left, clockwise to 8 middle of the left side;
//! any other anchor leaves from the bottom-right corner.
VARO_CORE_EXPORT POINTAPI LeaderStart(const RECT &box, int anchor);

/*!
 * The leader line of \a txt placed at \a box: (Left, Top) where it leaves the
 * box, (Right, Bottom) its end. Without an end of its own it runs from the
 * bottom-right corner to DefaultLeaderEnd.
 */
VARO_CORE_EXPORT RECT TextNoteLeader(const TimeScaledView &view, const CTxt &txt, const RECT &box,
                                     const NotePlacement &at);

//! The anchor (1..8) the side of \a box facing a leader end at \a end calls for; 0 where no rule holds.
VARO_CORE_EXPORT int LeaderAnchor(const RECT &box, const POINTAPI &end);

//! Gives \a txt, placed at \a box without a leader end of its own, the leader TextNoteLeader draws:
//! anchor 5 and DefaultLeaderEnd kept as a date and a row. \a View is a chart that reads dates off x.
template<typename View>
void KeepDefaultLeader(const View &view, CTxt &txt, const RECT &box, const NotePlacement &at)
{
    const POINTAPI end = DefaultLeaderEnd(view, box, at.leaderRowZoom);
    txt.DragStartPointX = 5;
    txt.setDragEndPointX(float(view.GetXTime(float(end.x))));
    txt.setDragEndPointY(view.GetYPos(float(end.y)));
}

} // namespace varo
