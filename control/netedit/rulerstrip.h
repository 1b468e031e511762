#pragma once

#include "varo_chart_export.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace varo {

class CDWLT;
class PrintSet;

/*!
 * The editing on the network window's ruler strip, apart from the widget:
 * a left drag stretches the day width of the time-ruler region under the
 * press (of the whole axis outside every region), a left drag with a
 * modifier key marks a date range that becomes a region, the right button
 * offers the region's deletion; near the info bar's edge the strip shows
 * the sizing pointer and a drag started on the canvas ends here.
 *
 * Positions are strip pixels, the same x as the canvas below. The widget
 * reads the feedback after each event and draws it.
 */
class VARO_CHART_EXPORT RulerStrip
{
public:
    enum Button : int16_t { Left = 1, Right = 2 };

    //! What the strip shows after the latest event.
    struct Feedback
    {
        bool sizingPointer = false;
        //! The vertical guide of an info-bar width drag, canvas x.
        std::optional<float> guideX;
        //! The info bar's edge drawn on the strip.
        bool infoBarEdge = false;
        //! The marked range of a region insert: press x and mouse x.
        std::optional<std::pair<float, float>> band;
        //! The ruler band must be drawn again (the network only on release).
        bool rulerChanged = false;
        bool popupMenu = false;
        //! The scroll ranges and the whole window must be drawn again.
        bool redraw = false;
    };

    RulerStrip(CDWLT &view, PrintSet &printSet);

    //! Region under the last press: 1..Count, 0 the base scale. The page set-up reads it.
    int16_t MoveRuler = 0;
    bool RulerStretching = false;
    bool RulerInserting = false;
    float RulerPressX = 0;
    float RulerSegmentX = 0;
    double RulerScaleRatio = 1;

    void MouseDown(int16_t button, int16_t shift, float x);
    void MouseMove(float x);
    //! \a canvasWidth (pixels) bounds an info-bar width dropped here.
    void MouseUp(float x, float canvasWidth);
    //! Asks "删除本时间区域?" for the region of the last press and removes it on Yes; true when removed.
    bool DelRuler();

    const Feedback &feedback() const { return m_feedback; }

private:
    float infoBarWidth() const;
    void stretch(float x);
    void insertRegion(float x);

    CDWLT &m_view;
    PrintSet &m_printSet;
    Feedback m_feedback;
};

//! The info bar's width for a drop at \a x: at least 20 pixels, below half of \a canvasWidth.
VARO_CHART_EXPORT float ClampInfoBarWidth(float x, float canvasWidth);

} // namespace varo
