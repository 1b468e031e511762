#pragma once

#include "device/gfxtypes.h"
#include "nodedraw/drawswlt.h"
#include "varo_chart_export.h"

#include <QLine>
#include <QRect>
#include <QString>
#include <vector>

namespace varo {

class CSWLT;
class CTasks;
class MoxMeta;
class PrintSet;
namespace gfx {
class Surface;
}

//! The mouse operation in progress on the single-code canvas and what it shows over the network.
struct SwltOverlay
{
    //! The window's mouse mode (strMode): "" when idle.
    QString mode;
    //! "PICCANCHANGE", "TXTCANCHANGE": the grip squares and the body of the note under the mouse.
    std::vector<QRect> grips;
    //! "WOKADDREL": the relation being drawn.
    QLine rubberLine;
    gfx::Color rubberColor = 0;
    //! "WOKCHANGE": the boxes of the works being moved.
    std::vector<QRect> dragRects;
    //! "SELEWORKS": the selecting band.
    QRect band;
    gfx::Color bandColor = 0;

    bool operator==(const SwltOverlay &) const = default;
};

/*!
 * XOR-draws the figure of a gesture on the works ("WOKADDREL", "WOKCHANGE",
 * "SELEWORKS") that \a overlay holds, so that drawing it again takes it
 * away; other modes draw nothing. The surface is left in XOR mode.
 */
VARO_CHART_EXPORT void DrawSwltGesture(gfx::Surface &surface, const SwltOverlay &overlay);

//! One paint of the single-code canvas.
struct SwltPaint
{
    //! The network on the canvas (scene.target), with its page model.
    SwltScene scene;
    //! The page model of scene, switched to the single-code window for the paint.
    PrintSet &page;
    //! The view model: its pictures and notes.
    const CSWLT &view;
    //! The selected works (the bar chart's selection).
    const CTasks &selection;
    SwltOverlay overlay;
    //! The canvas's back colour: what clearing it paints.
    gfx::Color background = gfx::colors::White;
};

/*!
 * Composes the single-code canvas: cleared, then the relation lines, the
 * boxes, the pictures, the notes, the selection shadows and the overlay of
 * the mouse mode, XOR-drawn so that drawing it again takes it away. While a
 * picture or note is being changed ("PICCHANGE", "TXTCHANGE") the canvas
 * keeps what it has. The page model draws for the single-code window during
 * the paint and gets its target back afterwards. Errors go to the caller.
 */
VARO_CHART_EXPORT void PaintSwlt(MoxMeta &meta, SwltPaint &paint);

} // namespace varo
