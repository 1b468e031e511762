#pragma once

namespace varo {

struct PagePass;
struct PageSources;
struct PageSpot;
struct PageTarget;

/*!
 * The remark block's separator and title block: a line left of a block at
 * the right on every page of the last page column, and on the bottom-right
 * page the title block (the layer's DrawRemark) with the project's dates, or
 * the print date window's. Only where the page model gives the block a
 * width (a print device, and a chart kind that has one).
 */
void DrawRemarkArea(const PageSources &sources, PagePass &pass, PageTarget &target, const PageSpot &spot);

} // namespace varo
