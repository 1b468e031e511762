#pragma once

namespace varo {

struct PagePass;
struct PageSources;
struct PageSpot;
struct PageTarget;

/*!
 * "第" n "页" at the right end of the lower half of the page's title band,
 * pages numbered row by row from 1 at the top-left page. Drawn within the
 * title step, on pages that carry their own title.
 */
void DrawPageNumber(const PageSources &sources, PagePass &pass, PageTarget &target, const PageSpot &spot);

} // namespace varo
