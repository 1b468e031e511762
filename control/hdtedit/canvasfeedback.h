#pragma once

#include "chartparts/xoroverlay.h"

#include <QPointF>
#include <QString>
#include <cstdint>

namespace varo {

/*!
 * What the bar-chart canvas shows over its picture while the mouse edits
 * it, as the gesture controller leaves it: the tooltip, the dotted drag
 * rectangle, the rubber line, the front-line marker, the moving image of a
 * text note, the pointer shapes and the XOR marks. The canvas widget
 * shows exactly this after each controller call, the marks XORed onto its
 * picture. Positions are canvas pixels.
 */
struct CanvasFeedback
{
    struct Tip
    {
        bool shown = false;
        QPointF at;
        QString text;
    };
    //! The drag rectangle or rubber band (left, top, width, height).
    struct Band
    {
        bool shown = false;
        float left = 0, top = 0, width = 0, height = 0;
    };
    struct Line
    {
        bool shown = false;
        QPointF from, to;
    };
    struct NoteLabel
    {
        bool shown = false;
        QPointF at;
        QString text;
        QString font;
        int32_t size = 0;
        int32_t colour = 0;
        bool bold = false;
        bool italic = false;
    };

    Tip tip;
    Band band;
    Line line;
    //! The vertical marker of a front-line drag, as high as the canvas.
    bool frontMarkerShown = false;
    float frontMarkerX = 0;
    NoteLabel label;
    //! The canvas's pointer: 0 arrow, 2 cross, 5 size all, 6 to 9 sizes, 99 the leader-end pointer.
    int16_t canvasPointer = 0;
    //! The pointer the control itself shows (front-line drags).
    int16_t controlPointer = 0;
    //! 0 solid, 2 dotted: the style the canvas draws outlines in.
    int16_t drawStyle = 0;
    XorOverlay marks;
};

} // namespace varo
