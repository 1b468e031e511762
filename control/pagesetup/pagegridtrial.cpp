/*
 * Copies the page model's grid values on construction and puts them back on destruction, so values
 * written in between last no longer than the object. Between the two, refusal() runs the layout on
 * the changed model and turns a thrown error into text. The object must therefore exist before the
 * first trial value is written.
 */
#include "pagesetup/pagegridtrial.h"

#include "device/printset.h"
#include "pagedraw/printpages.h"
#include "ui/eventguard.h"

#include <exception>

namespace varo {

// The initialisers follow the order of the fields in Values; a new field needs the same place in
// both and a line in the destructor. Without mDWLT the row height is kept as 0, and the destructor
// skips it if there is still none.
PageGridTrial::PageGridTrial(PrintSet &print)
    : m_print(print),
      m_kept{print.pWcm,
             print.pHcm,
             print.bUPcm,
             print.bDOWNcm,
             print.bLcm,
             print.bRcm,
             print.bTitleCm,
             print.LinkWidthCM,
             print.PreSpace,
             print.PaperSize,
             print.Orientation(),
             print.aLLB,
             print.blnFit,
             print.SetTatal,
             print.SetDownTatal,
             print.bShowHdtTL,
             print.drawPFDSX(),
             print.PFDSX(),
             print.TimeRulerHeight(),
             print.mDWLT ? print.mDWLT->RowHeight : 0,
             print.curTLH,
             print.PnumX,
             print.PnumY,
             print.PResY}
{
}

PageGridTrial::~PageGridTrial()
{
    PrintSet &p = m_print;
    const Values &k = m_kept;
    p.pWcm = k.pWcm;
    p.pHcm = k.pHcm;
    p.bUPcm = k.bUPcm;
    p.bDOWNcm = k.bDOWNcm;
    p.bLcm = k.bLcm;
    p.bRcm = k.bRcm;
    p.bTitleCm = k.bTitleCm;
    p.LinkWidthCM = k.LinkWidthCM;
    p.PreSpace = k.PreSpace;
    p.PaperSize = k.PaperSize;
    p.setOrientation(k.orientation);
    p.aLLB = k.aLLB;
    p.blnFit = k.blnFit;
    p.SetTatal = k.SetTatal;
    p.SetDownTatal = k.SetDownTatal;
    p.bShowHdtTL = k.bShowHdtTL;
    p.setDrawPFDSX(k.drawPFDSX);
    p.setPFDSX(k.PFDSX);
    p.setTimeRulerHeight(k.rulerHeight);
    if (p.mDWLT)
        p.mDWLT->RowHeight = k.networkRowHeight;
    p.curTLH = k.curTLH;
    p.PnumX = k.PnumX;
    p.PnumY = k.PnumY;
    p.PResY = k.PResY;
}

QString PageGridTrial::refusal(const CProject &project, int16_t leadDays)
{
    try {
        CalcPrintPages(m_print, project, leadDays);
    } catch (const std::exception &error) {
        // The layout may have stopped half way; the destructor still puts the kept values back.
        return ErrorDescription(error);
    }
    return {};
}

} // namespace varo
