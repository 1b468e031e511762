/*
 * Fits the network into the strip, places the frame that stands for the canvas, and turns a drag
 * of that frame into scroll values. A drag runs through press, move and release, which share
 * CatchRect, LastPoint and the mode string. That string belongs to whoever constructed the object,
 * so changing it elsewhere ends the drag.
 */
#include "nodewindow/swltoverviewstrip.h"

#include "base/vbnumbers.h"
#include "nodewindow/swltscrollranges.h"

#include <algorithm>

namespace varo {

namespace {

const QString Holding = QStringLiteral("OVKMOV");

int barValue(double stripPixels, float scale, float zoom, SwltOverviewStrip::Bar bar)
{
    // Dividing by the scale gives zoom-1 pixels, the zoom makes them canvas pixels, and Step makes
    // them bar steps: 25 strip pixels at scale 0.125 and zoom 1 are 200 canvas pixels, so step 4.
    const double value = vb::Round(stripPixels / scale / SwltScrollRanges::Step * zoom);
    return int(std::clamp(value, double(bar.minimum), double(std::max(bar.minimum, bar.maximum))));
}

} // namespace

float SwltOverviewStrip::fit(QSize strip, QSize extent, QSize box)
{
    const double mx = std::max(extent.width(), MinExtent);
    const double my = std::max(extent.height(), MinExtent);
    const double w = strip.width(), h = strip.height();
    // The smaller ratio is the tighter direction and sets the scale. A 405 x 105 strip with an
    // extent of 1000 x 400 and a box of 100 x 100 goes by height: 100 / 500 = 0.2.
    const double scale = w / mx > h / my ? (h - Spare) / (my + box.height()) : (w - Spare) / (mx + box.width());
    return scale > 0 ? float(scale) : 0.0f;
}

QRect SwltOverviewStrip::frame(float scale, QPoint offset, QSize canvas, float zoom)
{
    if (!(zoom > 0) || !(scale > 0))
        return QRect();
    const double left = double(scale) * offset.x(), top = double(scale) * offset.y();
    const double width = canvas.width() / double(zoom) * scale;
    const double height = canvas.height() / double(zoom) * scale;
    // QRect includes its lower right corner, hence the 1 taken off: a frame from 0 that is 100
    // wide ends at 99.
    return QRect(QPoint(vb::CLng(left), vb::CLng(top)),
                 QPoint(vb::CLng(left + width) - 1, vb::CLng(top + height) - 1));
}

bool SwltOverviewStrip::holding() const
{
    return m_mode == Holding;
}

void SwltOverviewStrip::press(QPoint at, const QRect &shown)
{
    CatchRect = shown;
    if (CatchRect.contains(at)) {
        m_mode = Holding;
        LastPoint = at;
    } else {
        m_mode.clear();
    }
}

std::optional<QRect> SwltOverviewStrip::move(QPoint at)
{
    const QPoint step = at - LastPoint;
    LastPoint = at;
    if (!holding()) {
        m_mode.clear();
        return std::nullopt;
    }
    CatchRect.translate(step);
    return CatchRect;
}

bool SwltOverviewStrip::release(float scale, float zoom, Bar across, Bar down,
                                const std::function<void(QPoint)> &scrollTo)
{
    // Read before the mode is cleared, as the mode is the only record that a drag is on; the
    // result also stays the same if scrollTo alters the mode.
    const bool held = holding();
    if (held && scale > 0 && zoom > 0)
        scrollTo(QPoint(barValue(CatchRect.left(), scale, zoom, across), barValue(CatchRect.top(), scale, zoom, down)));
    m_mode.clear();
    return held;
}

} // namespace varo
