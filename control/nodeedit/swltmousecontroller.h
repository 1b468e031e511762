#pragma once

#include "model/ctask.h"
#include "nodedraw/paintswlt.h"
#include "nodeedit/swltmousestate.h"
#include "nodeedit/swltscreenboxes.h"
#include "varo_chart_export.h"

#include <QPoint>
#include <QSize>
#include <cstdint>
#include <functional>

namespace varo {

class CSWLT;
class CTasks;
class SwltCanvas;
class SwltNoteHandler;

//! What the single-code mouse editing works on.
struct SwltMouseContext
{
    //! The shared work list, in drawing order.
    CTasks &works;
    //! The selection the window shares with the bar chart.
    CTasks &selection;
    //! The control's current work.
    CTaskPtr &current;
    //! The view: zoom and offsets.
    const CSWLT &view;
    //! A box at zoom 1, pixels.
    QSize box;
    SwltCanvas &canvas;
    SwltMouseState &mouse;
    //! The note editing the modes starting with "TXT" and "PIC" go to; none: no note is ever hit.
    SwltNoteHandler *notes = nullptr;
};

/*!
 * The mouse editing of the single-code canvas, apart from the window:
 * hover and pointer shapes, selecting by click, Ctrl+click and band,
 * dragging the selection with scrolling at the canvas's edges, and drawing
 * a relation between two boxes, which opens the relation dialog. It keeps
 * its state in the shared mouse state; the window shows overlay() after
 * every event, XOR-drawn, and repaints the network only when asked.
 * Points are canvas pixels.
 */
class VARO_CHART_EXPORT SwltMouseController
{
public:
    enum Button : int16_t { LeftButton = 1, RightButton = 2, MiddleButton = 4 };
    //! The key mask of Ctrl alone.
    static constexpr int16_t CtrlAlone = 2;
    //! The canvas pointers of the works: arrow, four-way arrow, chain link.
    enum Pointer : int16_t { Arrow = 0, FourWay = 5, Link = 99 };
    //! The colour of the relation line: yellow.
    static constexpr gfx::Color LineColor = 0x00FFFF;

    explicit SwltMouseController(SwltMouseContext context);

    void MouseDown(int16_t button, int16_t shift, QPoint at);
    void MouseMove(QPoint at);
    void MouseUp(int16_t button, int16_t shift, QPoint at);

    //! The figure of the gesture under way, for a band drawn in \a bandColor (the canvas's back colour).
    SwltOverlay overlay(gfx::Color bandColor) const;

private:
    SwltScreenBoxes boxes() const;
    bool noteMode() const;
    CTaskPtr workUnderPointer() const;
    void pointTo(const RECT &box, QPoint at);

    void hover(QPoint at);
    void hoverWork(QPoint at);
    void pressWork(int16_t shift);
    void toggleSelected();

    void startDrag();
    void dragTo(QPoint at);
    void endDrag();
    //! The move of the selection in zoom-1 pixels, kept off the chart's top and left edges.
    QPointF dragMove() const;

    void startRelation();
    void relationTo(QPoint at);
    void endRelation();
    //! Whether a relation may join \a first to \a second; when not, the user was told why.
    static bool relationAllowed(const CTask &first, const CTask &second);

    void startBand(QPoint at);
    void bandTo(QPoint at);
    void endBand(int16_t shift);

    //! One scroll step per direction the point lies beyond the canvas; \a moveAnchor shifts
    //! the gesture's anchor with the view before the view moves.
    void autoScroll(QPoint at, const std::function<void(QPoint)> &moveAnchor);

    SwltMouseContext m;
    //! How far the drag outlines have travelled, canvas pixels.
    QPoint m_dragTravel;
    //! The view's offsets when the drag started.
    QPoint m_dragOffsets;
};

} // namespace varo
