/*
 * Copies one network view's state into another and works out a work's dates, the selection count
 * and the rows needed. After Copy() both views hold the same note, node, dummy-work and selection
 * collections, so a change inside one shows in the other, while ruler and works are copied into
 * this view's own objects.
 */
#include "cdwlt.h"

#include "base/vbnumbers.h"
#include "views/tasktimes.h"

#include <algorithm>

namespace varo {

void CDWLT::Copy(const CDWLT &d)
{
    showN = d.showN;
    TopRow = d.TopRow;
    McR = d.McR;
    nHandle = d.nHandle;
    blnShowRes = d.blnShowRes;
    RulerSet->Copy(*d.RulerSet);
    TimeRulerHeight = d.TimeRulerHeight;
    Ttext = d.Ttext;
    TStyle = d.TStyle;
    Pstyle = d.Pstyle;
    copyView(d);
    ResH = d.ResH;
    FixH = d.FixH;
    FixW = d.FixW;
    mTasks->Copy(*d.mTasks);
    DPICS = d.DPICS;
    DTXTS = d.DTXTS;
    dFws = d.dFws;
    dNodes = d.dNodes;
    SeleNodes = d.SeleNodes;
    SeleDTasks = d.SeleDTasks;
    SelePICS = d.SelePICS;
    SeleTXTS = d.SeleTXTS;
    SeleFwS = d.SeleFwS;
    blnTimeRegion = d.blnTimeRegion;
    StartTimeRegion = d.StartTimeRegion;
    EndTimeRegion = d.EndTimeRegion;
}

void CDWLT::GetTaskTime(const CTask &aTask, float &StartDay, float &EndDay) const
{
    drawingTimesOf(aTask, TStyle, StartDay, EndDay);
}

int32_t CDWLT::SeleCount() const
{
    // The first cast makes the whole sum 64-bit, so adding the counts cannot overflow.
    const int64_t sum = int64_t(SeleDTasks->Count()) + SeleFwS->Count() + SeleNodes->Count();
    return vb::CLng(double(sum));
}

int32_t CDWLT::MaxRows() const
{
    int32_t m = 0;
    for (const CTaskPtr &task : *mTasks)
        m = std::max(m, task->drawY);
    // The top is turned into a y position before the height is added, and the sum back into a row.
    auto bottomRow = [this](float top, float height) {
        return int32_t(vb::CInt(GetYPos(GetPosY(top) + height)));
    };
    for (const CPicPtr &pic : *DPICS)
        m = std::max(m, bottomRow(pic->Ptop, pic->Pheight));
    for (const CTxtPtr &txt : *DTXTS)
        m = std::max(m, bottomRow(txt->Mtop, float(txt->MHEIGHT)));
    // Works on rows 3 and 7 without notes give 8; an empty network gives 1.
    return m + 1;
}

} // namespace varo
