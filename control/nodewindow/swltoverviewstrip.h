#pragma once

#include "varo_chart_export.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

namespace varo {

/*!
 * The overview strip of the single-code window apart from its widgets: the
 * scale that fits the whole network into the strip, the frame marking the
 * part the canvas shows, and the drag of that frame, which ends in the
 * scroll bars' values. The strip's scale is its own and never the page
 * model's. Strip positions are pixels; extents, box sizes and offsets are
 * network pixels at zoom 1. The drag runs in the window's mouse mode, which
 * is "OVKMOV" while the frame is held.
 */
class VARO_CHART_EXPORT SwltOverviewStrip
{
public:
    //! A network extent is counted as at least this many pixels each way.
    static constexpr int32_t MinExtent = 100;
    //! Pixels the fitted network leaves free across or down.
    static constexpr int Spare = 5;
    //! The strip's height as its lower edge can be dropped.
    static constexpr int MinHeight = 40;
    static constexpr int MaxHeight = 190;

    //! A scroll bar's range.
    struct Bar
    {
        int minimum = 0;
        int maximum = 0;
    };

    explicit SwltOverviewStrip(QString &mode) : m_mode(mode) {}

    /*!
     * The scale that shows the network of \a extent (raised to MinExtent
     * each way) and one more box on the \a strip, by its height when the
     * strip is wider in proportion, else by its width; 0 when the strip has
     * no room for a drawing.
     */
    static float fit(QSize strip, QSize extent, QSize box);
    //! The strip's height for its lower edge dropped at \a y, window pixels.
    static int heightFor(int y) { return y < MinHeight ? MinHeight : y > MaxHeight ? MaxHeight : y; }
    //! The frame of what a \a canvas at \a zoom shows from \a offset, at the strip's \a scale; empty at a zoom not above 0.
    static QRect frame(float scale, QPoint offset, QSize canvas, float zoom);

    //! A press at \a at: a drag of \a shown (the frame on the strip) begins when the point lies in it.
    void press(QPoint at, const QRect &shown);
    //! A move to \a at: the frame held follows the pointer (it may leave the strip); none when no drag is on.
    std::optional<QRect> move(QPoint at);
    /*!
     * The release: when the frame was held, \a scrollTo gets the scroll
     * values (across, down) that bring the dropped frame's place onto the
     * canvas at \a zoom, each within its bar, while the mode still says
     * "OVKMOV" (the bars then only move the canvas). True when the frame
     * was dropped. The mode is cleared in every case.
     */
    bool release(float scale, float zoom, Bar across, Bar down, const std::function<void(QPoint)> &scrollTo);

    //! The frame held, strip pixels.
    QRect CatchRect;
    //! The last pointer position of the drag.
    QPoint LastPoint;

private:
    bool holding() const;

    QString &m_mode;
};

} // namespace varo
