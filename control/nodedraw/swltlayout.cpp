/*
 * Turns the works' relations into box positions in two passes over the same fields. Cx2 and Cy2
 * first hold grid cells, filled by a placement walk from each start work, and are then converted
 * in place to pixels. The largest corners met in that conversion give the page counts.
 */
#include "nodedraw/swltlayout.h"

#include "base/vbnumbers.h"
#include "device/printset.h"
#include "model/ctask.h"
#include "model/ctasks.h"
#include "nodedraw/swltboxsize.h"
#include "nodedraw/swltflowblock.h"
#include "nodedraw/swltpagecount.h"
#include "nodedraw/swltplacement.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace varo {

namespace {

bool isStartWork(const CTask &work)
{
    return work.BLevel == 1 && work.Flow != NetworkHiddenWork && work.join.isEmpty();
}

// The pixel a grid cell (0: not placed, one cell before the first) starts at.
int32_t cellPixel(int32_t cell, int32_t box, int32_t gap, int32_t margin)
{
    // With a box of 113, a gap of 25 and a margin of 20, cell 1 starts at 20, cell 2 at 158 and
    // cell 0 at -118. The 64-bit product is clamped before it is narrowed.
    const int64_t pixel = int64_t(box + gap) * (int64_t(cell) - 1) + margin;
    return int32_t(std::clamp<int64_t>(pixel, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

void AuToSwlt2(const CTasks &Mts, CTask &t, int32_t mRow, int32_t mCol, int32_t &maxRow, int32_t &maxCol)
{
    SwltGridCell reached{maxRow, maxCol};
    SwltPlacement(Mts).place(t, {mRow, mCol}, reached);
    maxRow = reached.row;
    maxCol = reached.column;
}

void AuToSwlt1(CTasks &myTasks, PrintSet &myp)
{
    const float zoom = myp.PFDSX();
    const int32_t gap = vb::CLng(25 * zoom);
    const int32_t margin = vb::CLng(20 * zoom);
    std::vector<CTask *> starts;
    for (const CTaskPtr &work : myTasks) {
        // Old pixel positions must go before any walk starts, since a nonzero Cx2 marks a work as
        // already placed.
        work->Cx2 = 0;
        work->Cy2 = 0;
        if (isStartWork(*work))
            starts.push_back(work.get());
    }
    SwltGridCell reached;
    // The row is passed by value before the call raises reached, so the first band starts at row 1
    // and the next just below it.
    for (CTask *start : starts)
        AuToSwlt2(myTasks, *start, reached.row + 1, 1, reached.row, reached.column);

    const QSize box = SwltBoxSize();
    // Starting from 0 keeps the negative corners of unplaced works out of the extent.
    int32_t maxx = 0;
    int32_t maxy = 0;
    for (const CTaskPtr &work : myTasks) {
        work->Cx2 = cellPixel(work->Cx2, box.width(), gap, margin);
        work->Cy2 = cellPixel(work->Cy2, box.height(), gap, margin);
        maxx = std::max(maxx, work->Cx2);
        maxy = std::max(maxy, work->Cy2);
    }
    int32_t pagesAcross = 0;
    int32_t pagesDown = 0;
    sfCountPageNumber(maxx + box.width(), maxy + box.height(), myp.Pwidth(), myp.Pheight(),
                      vb::CLng(myp.bR() + myp.bL()), vb::CLng(myp.bDown() + myp.bUp()), 0, pagesAcross, pagesDown);
    myp.PnumX = pagesAcross;
    myp.PnumY = pagesDown;
}

} // namespace varo
