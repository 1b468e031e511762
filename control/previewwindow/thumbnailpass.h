#pragma once

#include "varo_chart_export.h"

#include <QStringList>

namespace varo {

class PrintSet;
struct ChartSettings;
struct PageGridLayout;
struct PagePass;
struct PagePlan;
struct PageTarget;

/*!
 * Sizes the buffers behind the thumbnails to the whole page grid at
 * thumbnail size and clears them; for the resource chart the table's
 * heading widths are measured first in the work font on \a area (the page
 * area), and become the width left of its time axis.
 */
VARO_CHART_EXPORT void PrepareBuffers(PrintSet &print, PagePass &pass, PageTarget &area);

/*!
 * Draws the shown thumbnails of \a grid into the page area \a area (cleared
 * by the caller): the buffers once for the pass, then every shown page
 * column by column, the title block and explanation strip showing
 * \a remarkTexts. Runs at thumbnail scale on the preview device and
 * leaves them so; the bottom ruler is off for the pass when the ruler rows
 * are not shown.
 */
VARO_CHART_EXPORT void DrawThumbnails(PrintSet &print, const PagePlan &plan, const ChartSettings &charts,
                                      const QStringList &remarkTexts, PagePass &pass, const PageGridLayout &grid,
                                      PageTarget &area);

} // namespace varo
