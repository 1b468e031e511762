#pragma once

#include "varo_chart_export.h"

#include <QSize>

namespace varo {

class CDWLT;
class CHDT;
class DrawObject;
class MoxMeta;
class PrintSet;
struct ChartSettings;
struct PagePlan;

/*!
 * The bar chart as one page on \a meta: frame, title, a legend row of the
 * five bar kinds under the frame, the time ruler, the bars with their
 * table and the table's headings beside the ruler. \a picture carries and
 * measures the fonts (it must be \a meta's ShadowPic). The page is as
 * large as the chart at the view's own scale: its table, its time axis
 * from the first shown day to the plan's drawing end and the lead days
 * after it, or on to the end of the names written after the last bars
 * when they reach further, and its rows. Expects the page model on the metafile device,
 * at scale 1, showing the bar chart; moves the view's first shown day back
 * by the lead days and its offset to the page's top, and leaves putting
 * them back to the caller. Returns the picture's extents, pixels.
 */
VARO_CHART_EXPORT QSize DrawHdtMetaPage(PrintSet &print, const PagePlan &plan, const ChartSettings &charts,
                                        CHDT &view, DrawObject &picture, MoxMeta &meta);

/*!
 * The double-code network as one page on \a meta: the ruler band above it
 * (and below it with SetDownTatal), the frame, the info-bar column when
 * the view shows it, the title and the network, as wide as the network's
 * time axis at its own scale (as DrawHdtMetaPage's) and a centimetre for
 * the name of a milestone at its end, and as high as its rows. Everything hangs from the top margin. Same expectations as
 * DrawHdtMetaPage, with the page model showing the network; returns the
 * picture's extents.
 */
VARO_CHART_EXPORT QSize DrawDwltMetaPage(PrintSet &print, const PagePlan &plan, const ChartSettings &charts,
                                         CDWLT &view, DrawObject &picture, MoxMeta &meta);

} // namespace varo
