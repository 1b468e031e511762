#pragma once

#include "device/printset.h"
#include "views/cdwlt.h"
#include "views/chdt.h"
#include "views/cswlt.h"
#include "views/czyt.h"

#include <memory>

namespace varo {

/*!
 * A page model holding its four view models, on A4 portrait (21 x 29.7 cm)
 * with margins and a title band of 1.5 cm, previewing: the page the
 * page-geometry and printed-page tests start from.
 */
struct A4PageModel
{
    A4PageModel()
    {
        set.mHDT = hdt;
        set.mDWLT = dwlt;
        set.mSWLT = swlt;
        set.mZYT = zyt;
        set.pWcm = 21;
        set.pHcm = 29.7f;
        set.bUPcm = set.bDOWNcm = set.bLcm = set.bRcm = 1.5f;
        set.bTitleCm = 1.5f;
        set.Device = 打印预览;
    }

    CHDTPtr hdt = std::make_shared<CHDT>();
    CDWLTPtr dwlt = std::make_shared<CDWLT>();
    CSWLTPtr swlt = std::make_shared<CSWLT>();
    CZYTPtr zyt = std::make_shared<CZYT>();
    PrintSet set;
};

} // namespace varo
