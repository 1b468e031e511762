#pragma once

#include "varo_chart_export.h"

#include <cstdint>

namespace varo {

/*!
 * The pages across (\a PageXnum) and down (\a PageYnum) a drawing of
 * \a maxx by \a maxy pixels takes: the whole pages less their margins that
 * hold it, as the page grid counts them (PagesFor), so no part of the
 * drawing is left off. With \a BordeToAll 1 a count drops while the
 * drawing fits the whole pages before the last. Every length is in pixels.
 * Returns 1; 0 when a page is no larger than its margins, leaving the count
 * not reached as it was. Either way both counts end at least 1.
 */
VARO_CHART_EXPORT int32_t sfCountPageNumber(int32_t maxx, int32_t maxy, int32_t PageWidth, int32_t PageHeight,
                                            int32_t RLBordeAdd, int32_t TBBordeAdd, int32_t BordeToAll,
                                            int32_t &PageXnum, int32_t &PageYnum);

} // namespace varo
