#pragma once

#include <QStringList>

namespace varo {

class PrintSet;
struct PagePass;
struct PageSpot;
struct PageTarget;

/*!
 * The chart's explanation, taken from \a remarkTexts, in the remark band:
 * below the content across the pages of the last page row, or at the right
 * down the pages of the last page column. The text is laid out once for the whole strip in target
 * pixels and each page paints only its slice, the layout shifted by where
 * the page lies in the strip and clipped to the page's band, so it reads on
 * from page to page without a picture of the whole strip. The band is
 * cleared first; kinds without an explanation leave it blank. Leaves the
 * page model pointed at other pages: the caller points it back.
 */
void DrawRemarkStrip(PrintSet &print, const QStringList &remarkTexts, PagePass &pass, PageTarget &target,
                     const PageSpot &spot);

} // namespace varo
