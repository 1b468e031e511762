#pragma once

#include "model/ctask.h"
#include "varo_chart_export.h"

#include <QPoint>
#include <QSize>
#include <cstdint>

namespace varo {

/*!
 * What the single-code mouse editing asks of the window that shows the
 * network: the canvas size, its scroll bars, repaints, the popup menu, the
 * undo record of a move and the relation dialog.
 */
class VARO_CHART_EXPORT SwltCanvas
{
public:
    //! A scroll bar as it stands.
    struct Bar
    {
        bool visible = false;
        int32_t value = 0;
        int32_t minimum = 0;
        int32_t maximum = 0;
    };

    virtual ~SwltCanvas();

    //! The canvas's width and height in pixels.
    virtual QSize canvasSize() const = 0;
    virtual Bar hBar() const = 0;
    virtual Bar vBar() const = 0;
    //! Moves a bar: the view scrolls by 50 canvas pixels a step and the canvas repaints at once,
    //! the running gesture's feedback included.
    virtual void setHBar(int32_t value) = 0;
    virtual void setVBar(int32_t value) = 0;
    //! Paints the network again, and with \a overview the overview strip when it is shown.
    virtual void repaint(bool overview) = 0;
    //! The window's popup menu at \a at (canvas pixels); returns when it has closed.
    virtual void popupMenu(QPoint at) = 0;
    //! Records the selected works' places for undo, before they move.
    virtual void recordMove() = 0;
    //! The relation dialog from the current work to \a successor; returns when it has closed.
    virtual void editRelation(const CTaskPtr &successor) = 0;
};

} // namespace varo
