#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <cstdint>

namespace varo {

class CProject;
class PrintSet;

/*!
 * The page grid laid out on the page model with values a page set-up has
 * not written yet: while the trial lasts the tabs write what the grid reads
 * (paper, margins, scale, ruler band, legend, row height) and the grid is
 * laid out; when it ends, every value the grid reads or lays out is as it
 * was before.
 */
class VARO_CHART_EXPORT PageGridTrial
{
public:
    explicit PageGridTrial(PrintSet &print);
    ~PageGridTrial();
    PageGridTrial(const PageGridTrial &) = delete;
    PageGridTrial &operator=(const PageGridTrial &) = delete;

    //! Lays the grid out; the page model's refusal as the user is told it, empty when it has room.
    QString refusal(const CProject &project, int16_t leadDays);

private:
    struct Values
    {
        float pWcm, pHcm, bUPcm, bDOWNcm, bLcm, bRcm, bTitleCm, LinkWidthCM, PreSpace;
        int16_t PaperSize, orientation;
        bool aLLB, blnFit, SetTatal, SetDownTatal, bShowHdtTL;
        float drawPFDSX, PFDSX, rulerHeight;
        int32_t networkRowHeight, curTLH, PnumX, PnumY, PResY;
    };

    PrintSet &m_print;
    Values m_kept;
};

} // namespace varo
