#pragma once

#include "varo_chart_export.h"

#include <QPointF>
#include <QString>
#include <cstdint>
#include <optional>

namespace varo {

class CDWLT;
class PrintSet;

/*!
 * The drags of the network canvas that leave the network alone: the info
 * bar's right edge (its width), the boundaries between its rows and the
 * front line (the check date). It runs before the canvas editing: each
 * step answers whether it took the event. The view's mBarState carries the
 * drag from the press to the release; the window draws the feedback.
 *
 * Positions are canvas pixels; x is taken less the info bar's width
 * wherever it is compared with dates.
 */
class VARO_CHART_EXPORT InfoBarTracking
{
public:
    enum Pointer : int16_t { DefaultPointer = 0, NorthSouth = 7, WestEast = 9 };

    struct Feedback
    {
        //! The window's pointer, which also tells the next press what lies under the mouse.
        Pointer windowPointer = DefaultPointer;
        //! The vertical guide of a width or front-line drag, canvas x.
        std::optional<float> verticalGuideX;
        //! The horizontal guide of a row-boundary drag, canvas y.
        std::optional<float> horizontalGuideY;
        //! The front-line date tip: "[前锋线时间]" and the date, and where it stands.
        QString tipText;
        std::optional<QPointF> tipAt;
        //! The release changed what is drawn: the scroll ranges and the window are drawn again.
        bool redraw = false;
    };

    InfoBarTracking(CDWLT &view, PrintSet &printSet);

    //! The hover and drag steps of a move; true when the move ends here.
    bool move(float x, float y, float canvasWidth, float canvasHeight);
    //! The press steps; true when the press ends here.
    bool press(float x, float y, float canvasWidth, float canvasHeight);
    //! The end of a drag under way; true when the release ends here.
    bool release(float x, float y, float canvasWidth);

    const Feedback &feedback() const { return m_feedback; }

private:
    float networkX(float x) const;
    //! The canvas y of the top of info-bar text \a top (rows).
    float rowTopY(float top) const;
    bool hoverRowBoundary(float x, float y);
    void showTip(float x, float y, float canvasWidth, float canvasHeight, double date);
    void dropRowBoundary(float y);

    CDWLT &m_view;
    PrintSet &m_printSet;
    Feedback m_feedback;
    float m_barBoundaryY = 0;
};

} // namespace varo
