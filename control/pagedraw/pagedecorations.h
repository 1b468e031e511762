#pragma once

#include "varo_chart_export.h"

#include <QStringList>

namespace varo {

class CProject;
class PrintSet;
struct PagePass;
struct PageSpot;
struct PageTarget;

/*!
 * Everything around a page's body, in this order: the title with the page
 * number, the frame and its rules, the legend, the remark area and the
 * remark strip (\a project's dates and \a remarkTexts in the title block,
 * the texts in the strip). The title band's height it takes away for a
 * title outside the frame comes back however it ends; the page model is
 * left pointing at the page again.
 */
VARO_CHART_EXPORT void DrawPageDecorations(PrintSet &print, const CProject &project, const QStringList &remarkTexts,
                                           PagePass &pass, PageTarget &target, PageSpot &spot);

} // namespace varo
