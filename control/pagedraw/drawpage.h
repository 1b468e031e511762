#pragma once

#include "varo_chart_export.h"

#include <QPoint>
#include <QStringList>

namespace varo {

class CProject;
class PrintSet;
struct ChartSettings;
struct PagePass;
struct PagePlan;
struct PageTarget;

/*!
 * Refuses page settings no page can be composed with: paper without room
 * inside its margins, and for the time-scaled charts a row height or day
 * width that is not positive. Raises invalid argument (5) with the message
 * for the user; callers check before the first page.
 */
VARO_CHART_EXPORT void CheckPageSettings(const PrintSet &print);

/*!
 * Composes page (pass.PageCol, pass.PageRow) whole on a picture (at the
 * target's zoom, inside the sheet's unprintable edge) or a printer page (at
 * the printer's resolution): the body, then the decorations around it,
 * whose title block and explanation strip show \a remarkTexts. Every
 * page-model setting the page changes comes back however it ends.
 */
VARO_CHART_EXPORT void DrawPage(PrintSet &print, const PagePlan &plan, const ChartSettings &charts,
                                const QStringList &remarkTexts, PagePass &pass, PageTarget &target);

/*!
 * Composes the thumbnail of page (pass.PageCol, pass.PageRow) with its
 * top-left corner at \a corner, out of the buffers drawn for this pass
 * (\a firstOffset as RenderChartBuffer returned it), then its decorations.
 * The pass's scales, device and first printed day are the caller's.
 */
VARO_CHART_EXPORT void ComposeThumbnailPage(PrintSet &print, const CProject &project, const QStringList &remarkTexts,
                                            PagePass &pass, PageTarget &target, QPoint corner, QPoint firstOffset);

} // namespace varo
