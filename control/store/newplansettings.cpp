/*
 * Applies fixed starting values to a view's chart and print settings by running a table of small
 * functions in order. Each entry receives the same pair of references and writes straight into the
 * caller's objects, so a later entry can read what an earlier one set. Nothing is collected first
 * or rolled back: when an entry raises, the values written before it stay.
 */
#include "store/newplansettings.h"

#include "base/required.h"
#include "device/printset.h"
#include "document/viewsettings.h"

#include <array>

namespace varo {

namespace {

// Holds references only, so it must not outlive the view and print set it was built from.
struct Targets
{
    ViewSettings &view;
    PrintSet &ps;
};

// Sets just the name and the size; the other members of FontType keep their own defaults. The
// title is given size 22, the work, time, remark and sign fonts size 8.
FontType printFont(float size)
{
    FontType font;
    font.FontName = QStringLiteral("宋体");
    font.FontSize = size;
    return font;
}

using Assignment = void (*)(Targets &);

// In this order: the bar chart's FixH takes the ruler height before the heights are set.
const std::array<Assignment, 51> assignments = {
    [](Targets &t) { t.view.DaysBeforeStart = 1; },
    [](Targets &t) { required(t.ps.mHDT).RowHeight = 300; required(t.ps.mDWLT).RowHeight = 300; },
    [](Targets &t) { required(t.ps.mSWLT).Pstyle = QStringLiteral("最早最迟"); },
    [](Targets &t) { required(t.ps.mDWLT).Pstyle = QStringLiteral("有数字"); },
    [](Targets &t) { required(t.ps.mHDT).Pstyle = QStringLiteral("无"); },
    [](Targets &t) { required(t.ps.mDWLT).TStyle = 1; },
    [](Targets &t) { required(t.ps.mHDT).TStyle = 5; },
    [](Targets &t) { required(t.ps.mHDT).HDS = 0; },
    [](Targets &t) { required(t.ps.mHDT).blnShowForceTime = false; },
    [](Targets &t) { t.ps.PreviewPFDSX = 1; },
    [](Targets &t) { t.ps.setDrawPFDSX(1); },
    [](Targets &t) {
        // The four models are written one after another, so a missing mZYT raises when mDWLT is
        // already changed but mHDT and mSWLT are not.
        required(t.ps.mDWLT).setPFDSX(1); required(t.ps.mZYT).setPFDSX(1); required(t.ps.mHDT).setPFDSX(1);
        required(t.ps.mSWLT).setPFDSX(1);
    },
    [](Targets &t) { required(t.ps.mHDT).FixH = t.ps.TimeRulerHeight(); },
    [](Targets &t) {
        required(t.ps.mHDT).TimeRulerHeight = 1; required(t.ps.mDWLT).TimeRulerHeight = 1; required(t.ps.mZYT).TimeRulerHeight = 1;
    },
    [](Targets &t) { t.ps.PaperSize = 9; },
    [](Targets &t) { t.ps.pHcm = 21; },
    [](Targets &t) { t.ps.pWcm = 29.7f; },
    [](Targets &t) { t.ps.setOrientation(2); },
    [](Targets &t) { t.ps.PnumX = 1; t.ps.PnumY = 1; },
    [](Targets &t) { required(t.ps.mHDT).Ttext = QStringLiteral("横道图"); },
    [](Targets &t) { required(t.ps.mSWLT).Ttext = QStringLiteral("单代号网络图"); },
    [](Targets &t) { required(t.ps.mDWLT).Ttext = QStringLiteral("双代号网络图"); },
    [](Targets &t) { t.ps.bUPcm = t.ps.bDOWNcm = t.ps.bLcm = t.ps.bRcm = t.ps.bTitleCm = 1.5f; },
    [](Targets &t) { t.ps.LinkWidthCM = 0; },
    [](Targets &t) { t.ps.PriRemarkW = 250; },
    [](Targets &t) { t.ps.PriRemarkH = 150; },
    [](Targets &t) { t.ps.SetRemark = true; },
    [](Targets &t) { t.ps.SetBH = true; },
    [](Targets &t) { t.ps.SetTatal = false; },
    [](Targets &t) { t.ps.SetDownTatal = true; },
    [](Targets &t) { t.ps.ZDecimal = 2; },
    [](Targets &t) { t.ps.SetPX = 1; t.ps.SetPY = 1; },
    [](Targets &t) { t.ps.WYBC = 16711680; },
    [](Targets &t) { t.ps.WGJC = 255; },
    [](Targets &t) { t.ps.WdoneC = 65535; },
    [](Targets &t) { t.ps.ZYC = 8421376; },
    [](Targets &t) { t.ps.WfreeC = 16711680; },
    [](Targets &t) { t.ps.StyleYB = t.ps.StyleGJ = t.ps.StyleDone = 0; },
    [](Targets &t) { t.ps.StyleZY = 7; },
    [](Targets &t) { t.ps.StyleFree = 1; },
    [](Targets &t) { t.ps.StyleBorder = 0; },
    [](Targets &t) { t.ps.BorderLineWeight = 1; },
    [](Targets &t) { t.ps.aLLB = true; },
    [](Targets &t) { t.ps.SetRemarkHV = false; },
    [](Targets &t) { t.ps.setTitleFont(printFont(22)); },
    [](Targets &t) { t.ps.setWorkFont(printFont(8)); },
    [](Targets &t) { t.ps.setTimeFont(printFont(8)); },
    [](Targets &t) { t.ps.setRemarkFont(printFont(8)); },
    [](Targets &t) { t.ps.setSignFont(printFont(8)); },
    [](Targets &t) { t.ps.bShowTimeScale = true; },
    [](Targets &t) { required(t.ps.mDWLT).bShowInfoBar = false; t.ps.bShowInfoBar = false; },
};

} // namespace

void SetDefaultSettings(ViewSettings &view)
{
    // The print set is checked before any entry runs, so without one the view stays unchanged. A
    // missing mHDT is met only in the second entry, when DaysBeforeStart is already 1.
    Targets targets {view, required(view.printSet)};
    // The array size 51 must match the number of entries: with fewer, the remaining elements would
    // be null function pointers and this loop would call them.
    for (const Assignment assign : assignments)
        assign(targets);
}

} // namespace varo
