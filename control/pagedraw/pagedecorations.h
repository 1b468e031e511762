#pragma once

#include "varo_chart_export.h"

namespace varo {

struct PagePass;
struct PageSources;
struct PageSpot;
struct PageTarget;

/*!
 * Everything around a page's body, in this order: the title with the page
 * number, the frame and its rules, the legend, the remark area and the
 * remark strip. The title band's height it takes away for a title outside
 * the frame comes back however it ends; the page model is left pointing at
 * the page again.
 */
VARO_CHART_EXPORT void DrawPageDecorations(const PageSources &sources, PagePass &pass, PageTarget &target,
                                           PageSpot &spot);

} // namespace varo
