#pragma once

#include "varo_chart_export.h"

#include "model/rect.h"
#include "views/charteditenums.h"

#include <QString>
#include <cstdint>

namespace varo {

/*!
 * What the network editing asks of the window that shows the network: its
 * hit testing and selection marks on the drawn network, the placement of
 * the nodes after a calculation and the canvas size. Points are canvas
 * pixels (x shifted by the info bar while it is shown), rectangles view
 * coordinates without that shift, as the drawing leaves them.
 */
class VARO_CHART_EXPORT NetCanvas
{
public:
    virtual ~NetCanvas();

    /*!
     * Records the object under (\a x, \a y) in the view (CatchType,
     * CatchName, CatchRect, CatchWorkState) and sets the canvas pointer for
     * it; with \a keepCatch only the pointer follows.
     */
    virtual void ObjectAt(float x, float y, bool keepCatch) = 0;
    //! The rectangle of object \a key of \a kind; (-1, -1, -1, -1) when there is none.
    virtual RECT GetObjectRect(图元类型 kind, const QString &key) = 0;
    //! The leader line of text note \a key: where it leaves the note, then its end.
    virtual RECT GetLeaderLine(const QString &key) = 0;
    //! Whether the point lies on an object already selected.
    virtual bool IsSeleObject(float x, float y) = 0;
    //! Adds the caught object to the selection, or toggles it with a modifier key; 99 clears the selection.
    virtual void SeleObjectAdd(int16_t shift, bool isSele) = 0;
    //! Moves the selection by \a dy rows and \a dx days, recording the move for undo first;
    //! with \a leaderEnd only the caught note's leader end moves.
    virtual void SeleObjectMove(float dy, float dx, bool leaderEnd) = 0;
    //! Places the network's nodes again from the works' calculated times.
    virtual void UpdateDwltLayout() = 0;
    //! The canvas pointer the last hit test set.
    virtual int16_t canvasPointer() const = 0;
    //! The canvas's inner width and height in pixels.
    virtual int32_t canvasWidth() const = 0;
    virtual int32_t canvasHeight() const = 0;
};

} // namespace varo
