#pragma once

#include "nodeedit/swltmousestate.h"
#include "varo_chart_export.h"

#include <QPoint>

namespace varo {

//! One mouse event on the single-code canvas as the note editing gets it.
struct SwltNoteEvent
{
    enum class Kind
    {
        //! A move in the idle mode over no work box: look for a note under the pointer.
        Hover,
        //! A press in a mode starting with "TXT" or "PIC" (not the right button).
        Press,
        //! A move in a mode starting with "TXT" or "PIC".
        Move,
        //! A release in a mode starting with "TXT" or "PIC", before the mode ends.
        Release,
    };
    Kind kind = Kind::Hover;
    //! Canvas pixels.
    QPoint at;
};

/*!
 * The note editing as the works' mouse editing sees it: one call per event
 * it hands over. The editing reads and changes the shared mouse state (its
 * modes, ids, grips, rcMark and the points); after a release the works'
 * editing ends the mode and repaints the canvas.
 */
class VARO_CHART_EXPORT SwltNoteHandler
{
public:
    virtual ~SwltNoteHandler();

    /*!
     * Handles \a event. For a hover: true when a note is under the pointer
     * (its mode, id, grips and pointer set), false when none (the state left
     * idle); the other kinds return true.
     */
    virtual bool handle(SwltMouseState &mouse, const SwltNoteEvent &event) = 0;
};

} // namespace varo
