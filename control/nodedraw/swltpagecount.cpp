#include "nodedraw/swltpagecount.h"

#include "base/vberror.h"
#include "device/pagegrid.h"

#include <algorithm>

namespace varo {

namespace {

// The pages one way, whole pages as the page grid counts them; false when
// the page leaves no room.
bool countPages(int32_t extent, int32_t page, int32_t borders, bool dropSpare, int32_t &pages)
{
    try {
        pages = PagesFor(extent, double(page) - borders);
    } catch (const VbError &) {
        return false;
    }
    // A count of 1 or less ends as 1 whatever the drawing, so the drop stops there.
    while (dropSpare && pages > 1 && extent < int64_t(page) * (pages - 1))
        --pages;
    return true;
}

} // namespace

int32_t sfCountPageNumber(int32_t maxx, int32_t maxy, int32_t PageWidth, int32_t PageHeight, int32_t RLBordeAdd,
                          int32_t TBBordeAdd, int32_t BordeToAll, int32_t &PageXnum, int32_t &PageYnum)
{
    const bool dropSpare = BordeToAll == 1;
    const bool counted = countPages(maxx, PageWidth, RLBordeAdd, dropSpare, PageXnum)
        && countPages(maxy, PageHeight, TBBordeAdd, dropSpare, PageYnum);
    PageXnum = std::max(PageXnum, 1);
    PageYnum = std::max(PageYnum, 1);
    return counted ? 1 : 0;
}

} // namespace varo
