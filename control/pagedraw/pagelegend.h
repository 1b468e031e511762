#pragma once

namespace varo {

class PrintSet;
struct PagePass;
struct PageSpot;
struct PageTarget;

/*!
 * The legend row of the bar chart or the double-code network below the
 * frame of the bottom-left page, or of every page when margins apply to
 * every page: a sample of each kind of work with its name. A remark band
 * below the content pushes the row below it on the last page row. An item
 * that would run past the page's right edge starts a new line under the
 * row at the page's left edge, so the legend stays within the frame's
 * width. The layer's clip box is set here and left so.
 */
void DrawPageLegend(const PrintSet &print, PagePass &pass, PageTarget &target, const PageSpot &spot);

} // namespace varo
