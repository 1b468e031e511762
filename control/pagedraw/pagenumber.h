#pragma once

#include <cstdint>

namespace varo {

class PrintSet;
struct PagePass;
struct PageSpot;
struct PageTarget;

/*!
 * "第" n "页" at the right end of the lower half of the page's title band,
 * pages numbered row by row from 1 at the top-left page. Drawn within the
 * title step, on pages that carry their own title.
 */
void DrawPageNumber(const PrintSet &print, PagePass &pass, PageTarget &target, const PageSpot &spot);

//! The number page (\a c, \a r) of the page grid carries: row by row from 1 at the top-left page.
int64_t PrintedPageNumber(const PrintSet &print, int32_t c, int32_t r);

} // namespace varo
