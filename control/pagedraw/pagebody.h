#pragma once

#include "varo_chart_export.h"

#include <QPoint>

namespace varo {

class PrintSet;
struct ChartSettings;
struct PagePass;
struct PagePlan;
struct PageSpot;
struct PageTarget;

/*!
 * Places page (spot.c, spot.r) from its base point: the page origin (the
 * margins and title band only on the outer pages unless every page has
 * them), the page record and drawable size, the body origin and width.
 * Thumbnails add margins rounded to whole pixels, a drawn page rounds each
 * sum.
 */
VARO_CHART_EXPORT void PlacePage(PrintSet &print, const PagePass &pass, PageSpot &spot);

/*!
 * A thumbnail's sheet and body at spot.base on a picture: the white sheet
 * with its unprintable edge, then the page's cut-outs of the chart buffer
 * (copied) and the ruler buffer (laid over it). \a firstOffset is where the
 * buffers' first page starts in the drawing.
 */
void DrawThumbnailBody(PrintSet &print, PagePass &pass, PageTarget &target, PageSpot &spot, QPoint firstOffset);

/*!
 * The body of a placed page drawn whole on its target, by chart kind: the
 * bar chart with its table headings and ruler bands, the double-code network
 * with its bands, the single-code network and the WBS tree with their
 * cut-outs of the drawing; the other kinds have no body. Each part is clipped to the
 * page; the chart's offsets come back however the drawing ends.
 */
VARO_CHART_EXPORT void DrawPageBody(PrintSet &print, const PagePlan &plan, const ChartSettings &charts, PagePass &pass,
                                    PageTarget &target, const PageSpot &spot);

} // namespace varo
