/*
 * Opens or closes empty rows of the network by shifting the row numbers held by works, dummy
 * works, nodes and pictures. Both commands work from the view's NowRow and finish by rebuilding
 * the node streams from the shifted objects. Works, dummies and nodes must move by the same
 * amount, or the lines would part from their nodes.
 */
#include "netedit/networkrows.h"

#include "base/prompt.h"
#include "model/ctasks.h"
#include "model/nodestreams.h"
#include "views/cdwlt.h"

#include <algorithm>

namespace varo {

namespace {

//! A summary whose first child is drawn stands on its children's rows.
bool followsItsChildren(const CTask &work)
{
    if (!work.childTasks || work.childTasks->Count() == 0)
        return false;
    // Any value but zero counts as drawn, including the -1 that a newly drawn work carries.
    return work.childTasks->Item(1)->drawNum != 0;
}

//! The nearest occupied rows around \a row: the smallest above it and the largest at or above it.
struct OccupiedRows
{
    // 90000 stands for "nothing below" and is tested by DwltRowDel, so real rows have to stay
    // under it. The 0 in above acts as an occupied row before row 1.
    int32_t below = 90000;
    int32_t above = 0;

    void take(int32_t occupied, int32_t row)
    {
        if (occupied > row)
            below = std::min(below, occupied);
        else
            above = std::max(above, occupied);
    }
};

} // namespace

// The row itself stays: with row 4, an object on 4 keeps its place and one on 5 goes to 6, leaving
// 5 empty.
void OpenNetworkRow(const CTasks &plan, CDWLT &view, int32_t row)
{
    for (const CTaskPtr &work : plan) {
        if (work->drawY > row && !followsItsChildren(*work))
            ++work->drawY;
    }
    for (const CFworkPtr &dummy : *view.dFws) {
        if (dummy->Y > row)
            ++dummy->Y;
    }
    for (const CNodePtr &node : *view.dNodes) {
        if (node->Ny > row)
            ++node->Ny;
    }
    // Pictures lie at fractional rows, so one at 4.5 counts as below row 4 and moves to 5.5.
    for (const CPicPtr &picture : *view.DPICS) {
        if (picture->Ptop > float(row))
            picture->Ptop += 1;
    }
    BuildNodeStreams(plan, *view.dNodes, *view.dFws);
}

bool DWltRowAdd(const CTasks &plan, CDWLT &view)
{
    if (view.NowWork != 空类型 && view.NowWork != 增加虚工作)
        return false;
    OpenNetworkRow(plan, view, view.NowRow);
    return true;
}

RowDeletion DwltRowDel(const CTasks &plan, CDWLT &view)
{
    const int32_t row = view.NowRow;
    if (row <= 0 || view.NowWork != 空类型)
        return RowDeletion::NotTried;
    OccupiedRows rows;
    for (const CTaskPtr &work : plan)
        rows.take(work->drawY, row);
    for (const CFworkPtr &dummy : *view.dFws) {
        // A dummy work with another Vh neither blocks the closing nor is moved by it.
        if (dummy->Vh == 0)
            rows.take(dummy->Y, row);
    }
    for (const CNodePtr &node : *view.dNodes)
        rows.take(node->Ny, row);
    if (rows.below == 90000)
        return RowDeletion::NothingBelow;
    if (rows.below - rows.above <= 1) {
        Prompt::current().message(QStringLiteral("没有可删除的行！"));
        return RowDeletion::NoEmptyRow;
    }
    // With rows 3 and 7 occupied and NowRow 5, above is 3 and below is 7: the gap is 3 and row 7
    // moves to 4, right after row 3.
    const int32_t gap = rows.below - rows.above - 1;
    for (const CTaskPtr &work : plan) {
        if (work->drawY > row)
            work->drawY -= gap;
    }
    for (const CFworkPtr &dummy : *view.dFws) {
        if (dummy->Vh == 0 && dummy->Y > row)
            dummy->Y -= gap;
    }
    for (const CNodePtr &node : *view.dNodes) {
        if (node->Ny > row)
            node->Ny -= gap;
    }
    BuildNodeStreams(plan, *view.dNodes, *view.dFws);
    return RowDeletion::Closed;
}

} // namespace varo
