#pragma once

#include "model/ctask.h"

#include <cstdint>

namespace varo {

/*!
 * What the bar-chart gesture controller needs of the control around the
 * canvas: its size, the redraws and refills, the grid cursor and the
 * scrolling of a drag at the canvas's edges. Implemented by the control
 * widget; tests use a recording double. Sizes are canvas pixels.
 */
class HdtCanvasHost
{
public:
    virtual ~HdtCanvasHost() = default;

    virtual int32_t canvasWidth() const = 0;
    virtual int32_t canvasHeight() const = 0;
    //! Height of the time-ruler strip along the canvas's top.
    virtual int32_t rulerStripHeight() const = 0;
    //! Height of the scroll bar along the canvas's bottom.
    virtual int32_t scrollBarHeight() const = 0;
    //! Pixels of one grid row.
    virtual float gridRowPixels() const = 0;

    //! Draws the chart picture again (hdtRedraw); the controller then marks the selection anew.
    virtual void hdtRedraw() = 0;
    /*!
     * Refills the grid and redraws the chart once control is back in the
     * event loop, together with what the document reports until then: an
     * edit and its reports are shown once.
     */
    virtual void queueRefresh() = 0;
    //! Makes the grid row of \a work current, in column 1.
    virtual void selectGridRowOf(const CTaskPtr &work) = 0;

    /*!
     * Edge scrolling of a drag, one step: the chart sideways by \a steps
     * scroll-bar steps (negative: towards earlier days), the grid by \a rows
     * rows (negative: up). Each returns how far the view really moved, in
     * pixels to the right and in rows down, 0 at the end of the range.
     */
    virtual int32_t scrollChart(int32_t steps) = 0;
    virtual int32_t scrollGridRows(int32_t rows) = 0;
};

} // namespace varo
