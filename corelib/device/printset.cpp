/*
 * Turns page set-up values into pixels and passes view settings to the chart that Flag names. Flag
 * is looked up at each forwarded call, so a setter and a later getter meet the same value only
 * while the kind stays the same. Where a kind has no target of its own, a call falls back on a
 * field kept here, on another chart's view model, or does nothing. Lengths in centimetres go
 * through twips to screen pixels and then take PFDSX or PreviewPFDSX. Splitting into pages is left
 * to PageGrid and PageGeometry, and GetCurRect keeps the resulting page record in m_page.
 */
#include "printset.h"

#include "base/required.h"
#include "base/screenmetrics.h"
#include "base/vbnumbers.h"
#include "device/drawtargetscope.h"
#include "device/pagegeometry.h"
#include "device/pagegrid.h"
#include "device/printerinfo.h"

#include <algorithm>
#include <cmath>

namespace varo {

namespace {

constexpr double twipsPerCm = 567;

// Several scale fields start at 0, meaning not set yet. Reading those as 1 also keeps them usable
// as divisors, as in UnitWidthX.
float readScale(float stored)
{
    return stored > 0 ? stored : 1;
}

} // namespace

PrintSet::PrintSet() = default;
PrintSet::~PrintSet() = default;

// These accessors are const but return a modifiable view model: the constness of the page model
// covers the pointer, not the chart behind it.
CHDT &PrintSet::hdt() const { return required(mHDT); }
CDWLT &PrintSet::dwlt() const { return required(mDWLT); }
CSWLT &PrintSet::swlt() const { return required(mSWLT); }
CZYT &PrintSet::zyt() const { return required(mZYT); }

// A null result means that the kind has no time-scaled view, not that its view is unset, since an
// unset one raises the error in the accessor. Callers can therefore take null as the cue to try
// 单代号 and then ownView().
TimeScaledView *PrintSet::activeView() const
{
    switch (Flag) {
    case 横道图:
        return &hdt();
    case 双代号:
        return &dwlt();
    case 资源图:
        return &zyt();
    default:
        return nullptr;
    }
}

PrintSet::OwnView &PrintSet::ownView()
{
    // 单代号 would land in m_otherView here, so callers test for it first and use swlt() instead.
    return Flag == 画WBS树 ? m_wbsView : m_otherView;
}

const PrintSet::OwnView &PrintSet::ownView() const
{
    // The cast is harmless because the other overload only picks a member and writes nothing.
    return const_cast<PrintSet *>(this)->ownView();
}

double PrintSet::twipsPerPixelX()
{
    return ScreenMetrics::current().twipsPerPixelX();
}

double PrintSet::twipsPerPixelY()
{
    return ScreenMetrics::current().twipsPerPixelY();
}

void PrintSet::SetNumXY(int32_t &maxx, int32_t &maxy)
{
    PageGrid(*this).SetNumXY(maxx, maxy);
}

void PrintSet::InitPrintSet()
{
    switch (Flag) {
    case 横道图:
    case 单代号:
    case 双代号:
        m_previewPstyle = Pstyle();
        break;
    default:
        break;
    }
}

float PrintSet::UnitX() const
{
    const TimeScaledView *view = activeView();
    return view ? view->RulerSet->Ruler(0)->UnitX() : 0;
}

void PrintSet::setUnitX(float unitX)
{
    // Kinds without a time axis give a null ruler set, and the new unit is then dropped silently.
    if (const std::shared_ptr<CRulerSet> axis = RulerSet())
        axis->Ruler(0)->setUnitX(unitX);
}

float PrintSet::RowHeight() const
{
    const TimeScaledView *view = activeView();
    return view ? float(view->RowHeight) : 0;
}

void PrintSet::setRowHeight(float twips)
{
    // The view keeps whole twips, so a fractional height is rounded here and reads back rounded.
    if (TimeScaledView *view = activeView())
        view->RowHeight = vb::CLng(twips);
}

float PrintSet::TimeRulerHeight() const
{
    switch (Flag) {
    case 横道图:
        return hdt().TimeRulerHeight;
    case 双代号:
        return dwlt().TimeRulerHeight;
    case 资源图:
        return zyt().TimeRulerHeight;
    default:
        return 0;
    }
}

void PrintSet::setTimeRulerHeight(float cm)
{
    switch (Flag) {
    case 横道图:
        hdt().TimeRulerHeight = cm;
        break;
    case 双代号:
        dwlt().TimeRulerHeight = cm;
        break;
    case 资源图:
        zyt().TimeRulerHeight = cm;
        break;
    default:
        break;
    }
}

float PrintSet::RemarkH() const
{
    return SetRemark ? PFDSX() * PriRemarkH : 0;
}

float PrintSet::RemarkW() const
{
    // Unlike RemarkH, the width also depends on the device and the kind: in the window it is 0
    // even with SetRemark on.
    const bool chartWithRemark = Flag == 横道图 || Flag == 双代号 || Flag == 资源图;
    return SetRemark && Device != 窗体 && chartWithRemark ? PFDSX() * PriRemarkW : 0;
}

QString PrintSet::Ttext() const
{
    switch (Flag) {
    case 横道图:
        return hdt().Ttext;
    case 单代号:
        return swlt().Ttext;
    case 双代号:
        return dwlt().Ttext;
    default:
        // 资源图 ends up here as well: it has a view model, but its text is kept in this object and
        // shared with the other kinds that have no case above.
        return m_ownTtext;
    }
}

void PrintSet::setTtext(const QString &text)
{
    switch (Flag) {
    case 横道图:
        hdt().Ttext = text;
        break;
    case 单代号:
        swlt().Ttext = text;
        break;
    case 双代号:
        dwlt().Ttext = text;
        break;
    default:
        m_ownTtext = text;
        break;
    }
}

bool PrintSet::blnShowRes() const
{
    // Each kind except 双代号 uses the bar chart's switch, so mHDT must be set even when another kind
    // is active.
    return Flag == 双代号 ? dwlt().blnShowRes : hdt().blnShowRes;
}

void PrintSet::setBlnShowRes(bool show)
{
    (Flag == 双代号 ? dwlt().blnShowRes : hdt().blnShowRes) = show;
}

int32_t PrintSet::resourceBand(double scale) const
{
    switch (Flag) {
    case 横道图:
        return hdt().blnShowRes ? vb::CLng(scale * hdt().ResH) : 0;
    case 双代号:
        return dwlt().blnShowRes ? vb::CLng(scale * dwlt().ResH) : 0;
    default:
        // The fallback differs from blnShowRes(): here the remaining kinds read the network's
        // height, so they need mDWLT set.
        return vb::CLng(scale * dwlt().ResH);
    }
}

int32_t PrintSet::ResHeight() const
{
    return resourceBand(PFDSX());
}

// Stores the height unscaled, while ResHeight() returns it times PFDSX and possibly 0. Storing 100
// at scale 1.5 reads back as 150, so a value that was read must not be written back unless the
// scale is 1.
void PrintSet::setResHeight(int32_t h)
{
    (Flag == 横道图 ? hdt().ResH : dwlt().ResH) = h;
}

uint8_t PrintSet::TStyle() const
{
    return Flag == 横道图 ? hdt().TStyle : uint8_t(dwlt().TStyle);
}

// Other kinds ignore the new style, although TStyle() answers for them with the network's.
void PrintSet::setTStyle(uint8_t style)
{
    if (Flag == 横道图)
        hdt().TStyle = style;
    else if (Flag == 双代号)
        dwlt().TStyle = style;
}

QString PrintSet::Pstyle() const
{
    switch (Flag) {
    case 横道图:
        return hdt().Pstyle;
    case 单代号:
        return swlt().Pstyle;
    case 双代号:
        return dwlt().Pstyle;
    default:
        return m_ownPstyle;
    }
}

void PrintSet::setPstyle(const QString &style)
{
    switch (Flag) {
    case 横道图:
        hdt().Pstyle = style;
        break;
    case 单代号:
        swlt().Pstyle = style;
        break;
    case 双代号:
        dwlt().Pstyle = style;
        break;
    default:
        m_ownPstyle = style;
        break;
    }
}

// Getter and setter are not mirror images. For 横道图 this returns the ruler height and not the FixH
// that setPerFixH stores; for the others the stored value comes back times PFDSX, so 40 at scale
// 1.5 reads as 60.
float PrintSet::PerFixH() const
{
    switch (Flag) {
    case 横道图:
        return bRulerHeight();
    case 双代号:
        return PFDSX() * dwlt().FixH;
    default:
        return PFDSX() * float(m_ownFixH);
    }
}

void PrintSet::setPerFixH(float h)
{
    switch (Flag) {
    case 横道图:
        hdt().FixH = h;
        break;
    case 双代号:
        dwlt().FixH = h;
        break;
    default:
        m_ownFixH = vb::CLng(h);
        break;
    }
}

// Unlike PerFixH, the width is returned as stored, without PFDSX, and 资源图 has its own value in its
// view model.
float PrintSet::PerFixW() const
{
    switch (Flag) {
    case 横道图:
        return hdt().FixW;
    case 双代号:
        return dwlt().FixW;
    case 资源图:
        return zyt().FixW;
    default:
        return float(m_ownFixW);
    }
}

void PrintSet::setPerFixW(float w)
{
    switch (Flag) {
    case 横道图:
        hdt().FixW = w;
        break;
    case 双代号:
        dwlt().FixW = w;
        break;
    case 资源图:
        zyt().FixW = w;
        break;
    default:
        m_ownFixW = vb::CLng(w);
        break;
    }
}

int32_t PrintSet::OffsetY() const
{
    if (const TimeScaledView *view = activeView())
        return view->OffsetY;
    return Flag == 单代号 ? swlt().OffsetY : ownView().OffsetY;
}

int32_t PrintSet::OffsetX() const
{
    if (const TimeScaledView *view = activeView())
        return view->OffsetX;
    return Flag == 单代号 ? swlt().OffsetX : ownView().OffsetX;
}

void PrintSet::setOffsetY(int32_t y)
{
    if (TimeScaledView *view = activeView())
        view->OffsetY = y;
    else if (Flag == 单代号)
        swlt().OffsetY = y;
    else
        ownView().OffsetY = y;
}

void PrintSet::setOffsetX(int32_t x)
{
    if (TimeScaledView *view = activeView())
        view->OffsetX = x;
    else if (Flag == 单代号)
        swlt().OffsetX = x;
    else
        ownView().OffsetX = x;
}

float PrintSet::UnitWidthY() const
{
    // The vertical unit takes in the scale only for these two devices, whereas the horizontal one
    // does so for each device. With 15 twips per pixel and PFDSX 2, this gives 7.5 in print and 15
    // elsewhere.
    const bool printing = Device == 打印预览 || Device == 打印;
    return float(printing ? twipsPerPixelY() / PFDSX() : twipsPerPixelY());
}

float PrintSet::UnitWidthX() const
{
    return float(twipsPerPixelX() / PFDSX());
}

int32_t PrintSet::Pwidth() const
{
    // For example, 21 cm at 15 twips per pixel and a preview factor of 1 is 21 * 567 / 15 = 793.8,
    // rounded to 794 pixels.
    return vb::CLng(pWcm * twipsPerCm / twipsPerPixelX() * PreviewPFDSX);
}

int32_t PrintSet::Pheight() const
{
    return vb::CLng(pHcm * twipsPerCm / twipsPerPixelY() * PreviewPFDSX);
}

float PrintSet::PTrueW() const
{
    // With aLLB the margins come off each page, otherwise once from the whole grid. Two pages of
    // 29.7 cm with margins of 2 and 3 cm leave 49.4 cm in the first case and 54.4 cm in the
    // second.
    const double cm = aLLB ? (pWcm - bLcm - bRcm) * double(PnumX) : pWcm * double(PnumX) - bLcm - bRcm;
    return float(cm * twipsPerCm / twipsPerPixelX() * PreviewPFDSX);
}

float PrintSet::PTrueH() const
{
    // Here the height follows the content and not the paper: one row more than Rows, plus the
    // ruler band. Ten rows of 300 twips at 15 twips per pixel give 11 * 20 = 220 pixels before the
    // ruler is added.
    if (Flag == 横道图 && Device == 存图元)
        return float(hdt().RowHeight / UnitWidthY() * (double(hdt().Rows) + 1) + bRulerHeight());
    const double cm = aLLB ? (pHcm - bUPcm - bDOWNcm) * double(PnumY) : pHcm * double(PnumY) - bDOWNcm - bUPcm;
    return float(cm * twipsPerCm / twipsPerPixelY() * PreviewPFDSX);
}

float PrintSet::bRulerHeight() const
{
    return float(TimeRulerHeight() * twipsPerCm / twipsPerPixelY() * PFDSX());
}

float PrintSet::bTitle() const
{
    return float(bTitleCm * twipsPerCm / twipsPerPixelY() * PFDSX());
}

float PrintSet::bMarginX() const
{
    return float(PrintMarginX * twipsPerCm / twipsPerPixelX() * PreviewPFDSX);
}

float PrintSet::bMarginY() const
{
    return float(PrintMarginY * twipsPerCm / twipsPerPixelY() * PreviewPFDSX);
}

float PrintSet::bL() const
{
    return float(bLcm * twipsPerCm / twipsPerPixelX() * PreviewPFDSX);
}

float PrintSet::bR() const
{
    return float(bRcm * twipsPerCm / twipsPerPixelX() * PreviewPFDSX);
}

float PrintSet::bUp() const
{
    return float(bUPcm * twipsPerCm / twipsPerPixelY() * PreviewPFDSX);
}

float PrintSet::bDown() const
{
    return float(bDOWNcm * twipsPerCm / twipsPerPixelY() * PreviewPFDSX);
}

int32_t PrintSet::LinkWidthPixels() const
{
    return vb::CLng(LinkWidthCM * twipsPerCm / twipsPerPixelX() * PFDSX());
}

void PrintSet::GetResRect(int16_t CurPageX, RECT &OffsetResRect) const
{
    PageGeometry(*this).GetResRect(CurPageX, OffsetResRect);
}

void PrintSet::GetCurRect(int16_t CurX, int16_t CurY)
{
    // Replaces the record that CurPagePicture() returns, so the values for an earlier page are
    // gone after this call. CurPageSize, by contrast, hands its result to the caller.
    m_page = PageGeometry(*this).GetCurRect(CurX, CurY);
}

void PrintSet::CurPageSize(int16_t CurX, int16_t CurY, Size &PageSize) const
{
    PageSize = PageGeometry(*this).CurPageSize(CurX, CurY);
}

void PrintSet::setPFDSX(float scale)
{
    // A scale of 0, a negative one or NaN fails the test and becomes 0.2; 12.5 is cut to 10.
    storePFDSX(scale > 0 ? std::min(scale, 10.0f) : 0.2f);
}

void PrintSet::setPrinterPFDSX(float scale)
{
    storePFDSX(scale > 0 ? scale : 0.2f);
}

// Must choose its target in the same order as PFDSX(), or a stored scale would not be the one read
// back.
void PrintSet::storePFDSX(float scale)
{
    if (TimeScaledView *view = activeView())
        view->setPFDSX(scale);
    else if (Flag == 单代号)
        swlt().setPFDSX(scale);
    else
        ownView().PFDSX = scale;
}

float PrintSet::PFDSX() const
{
    if (const TimeScaledView *view = activeView())
        return view->PFDSX();
    return Flag == 单代号 ? swlt().PFDSX() : readScale(ownView().PFDSX);
}

std::shared_ptr<CRulerSet> PrintSet::RulerSet() const
{
    const TimeScaledView *view = activeView();
    return view ? view->RulerSet : nullptr;
}

// Kinds in one family share a print scale, so changing it for 横道图 changes it for 双代号 and 资源图 too.
// The reference is to the raw field, and drawPFDSX() applies the rule for unset values.
float &PrintSet::drawScaleMember()
{
    switch (Flag) {
    case 横道图:
    case 双代号:
    case 资源图:
        return HDT_drawPFDSX;
    case 单代号:
    case 画WBS树:
        return Swlt_drawPFDSX;
    default:
        return mOtherDrawPFDSX;
    }
}

const float &PrintSet::drawScaleMember() const
{
    return const_cast<PrintSet *>(this)->drawScaleMember();
}

void PrintSet::setDrawPFDSX(float scale)
{
    drawScaleMember() = scale;
}

float PrintSet::drawPFDSX() const
{
    return readScale(drawScaleMember());
}

// Only these two kinds have a time region. For the others the three setters do nothing and the
// getters answer false or 0.
void PrintSet::setBlnTimeRegion(bool limited)
{
    if (Flag == 横道图)
        hdt().blnTimeRegion = limited;
    else if (Flag == 双代号)
        dwlt().blnTimeRegion = limited;
}

bool PrintSet::blnTimeRegion() const
{
    if (Flag == 横道图)
        return hdt().blnTimeRegion;
    return Flag == 双代号 && dwlt().blnTimeRegion;
}

void PrintSet::setStartTimeRegion(int32_t day)
{
    if (Flag == 横道图)
        hdt().StartTimeRegion = day;
    else if (Flag == 双代号)
        dwlt().StartTimeRegion = day;
}

int32_t PrintSet::StartTimeRegion() const
{
    if (Flag == 横道图)
        return hdt().StartTimeRegion;
    return Flag == 双代号 ? dwlt().StartTimeRegion : 0;
}

void PrintSet::setEndTimeRegion(int32_t day)
{
    if (Flag == 横道图)
        hdt().EndTimeRegion = day;
    else if (Flag == 双代号)
        dwlt().EndTimeRegion = day;
}

int32_t PrintSet::EndTimeRegion() const
{
    if (Flag == 横道图)
        return hdt().EndTimeRegion;
    return Flag == 双代号 ? dwlt().EndTimeRegion : 0;
}

void PrintSet::GetData(const QString &PrJname)
{
    Q_UNUSED(PrJname) // kept for the callers' signature; the paper does not depend on the plan
    if (PaperSize == 0)
        PaperSize = PrinterInfo::defaultPaper.code;
    // With a printer only the two dimensions are taken from it, and PaperSize keeps its number.
    // Without one, number and size are both reset to the default, whatever was set before.
    const PrinterInfo &printer = PrinterInfo::current();
    if (printer.printerCount() <= 0) {
        PaperSize = PrinterInfo::defaultPaper.code;
        pHcm = PrinterInfo::defaultPaper.heightCm;
        pWcm = PrinterInfo::defaultPaper.widthCm;
        return;
    }
    const QSizeF paper = printer.paperTwips();
    // Rounding to a tenth of a centimetre absorbs small twip differences: 11906 / 567 is 20.998
    // and becomes 21.0.
    auto toCm = [](double twips) { return float(vb::Round(twips / twipsPerCm * 10) / 10); };
    pHcm = toCm(paper.height());
    pWcm = toCm(paper.width());
}

void PrintSet::Clone(const PrintSet &myp)
{
    // The view models are shared with the source and not duplicated, so setters below that reach
    // one of them also change what the source shows.
    mHDT = myp.mHDT;
    mDWLT = myp.mDWLT;
    mSWLT = myp.mSWLT;
    setPFDSX(1);
    m_orientation = myp.m_orientation;
    PaperSize = myp.PaperSize;
    pHcm = myp.pHcm;
    pWcm = myp.pWcm;
    bUPcm = myp.bUPcm;
    bDOWNcm = myp.bDOWNcm;
    bLcm = myp.bLcm;
    bRcm = myp.bRcm;
    // Written as a negation, the test also catches NaN. One bad dimension is enough to replace
    // paper and margins together.
    if (!(pHcm > 0 && pWcm > 0)) {
        // The default paper, turned landscape, with the default margins.
        PaperSize = PrinterInfo::defaultPaper.code;
        pHcm = PrinterInfo::defaultPaper.widthCm;
        pWcm = PrinterInfo::defaultPaper.heightCm;
        bUPcm = 3;
        bDOWNcm = 2;
        bLcm = 2;
        bRcm = 3;
    }
    PnumX = myp.PnumX;
    PnumY = myp.PnumY;
    m_workFont = myp.m_workFont;
    m_timeFont = myp.m_timeFont;
    m_titleFont = myp.m_titleFont;
    m_remarkFont = myp.m_remarkFont;
    setResHeight(myp.ResHeight());
    m_page.ResH = ResHeight();
    setBlnShowRes(myp.blnShowRes());
    SetResStyle = myp.SetResStyle;
    PResY = myp.PResY;
    WYBC = myp.WYBC;
    WGJC = myp.WGJC;
    WdoneC = myp.WdoneC;
    ZYC = myp.ZYC;
    StyleDone = myp.StyleDone;
    StyleFree = myp.StyleFree;
    StyleZY = myp.StyleZY;
    StyleYB = myp.StyleYB;
    StyleGJ = myp.StyleGJ;
    // The setters route by Flag, so the calls above address the kind this object had before, and
    // those below need the source's kind to be active. Moving a call across this line changes
    // which chart it writes to.
    DrawTargetScope::switchTo(*this, myp.Flag, myp.Device);
    setPstyle(myp.Pstyle());
    setTStyle(myp.TStyle());
    // Used whatever the kind, so mHDT must be set even for a network; otherwise error 91 leaves
    // the copy half done.
    hdt().HDS = myp.hdt().HDS;
    hdt().HdFree = myp.hdt().HdFree;
    PsDate = myp.PsDate;
    PeD = myp.PeD;
    Pad = myp.Pad;
    setUnitX(myp.UnitX());
    aLLB = myp.aLLB;
    setOffsetY(myp.OffsetY());
    setOffsetX(myp.OffsetX());
    PriRemarkW = 250;
    PriRemarkH = 150;
    SetRemark = true;
}

void PrintSet::SetLeftDay(double d)
{
    if (Flag == 横道图)
        hdt().SetLeftDay(d);
    else if (Flag == 双代号)
        dwlt().SetLeftDay(d);
}

// Returns the pointer unchecked: a kind whose view model is not set yields a null pointer of its
// type and no error, so callers must test for that as well as for the empty alternative.
PrintSet::ChartView PrintSet::mDraw() const
{
    switch (Flag) {
    case 横道图:
        return mHDT;
    case 单代号:
        return mSWLT;
    case 双代号:
        return mDWLT;
    case 资源图:
        return mZYT;
    default:
        return std::monostate();
    }
}

float PrintSet::GetDwltWMFHeight() const
{
    const int32_t height = vb::CLng(double(dwlt().MaxRows()) * dwlt().RowHeight);
    // The rows are read from the network directly, but this band follows Flag, so 双代号 must be
    // active for the two to belong together. With 10 rows of 300 twips, 15 twips per pixel and a
    // band of 40, the result is 240, or 280 with SetDownTatal.
    const double band = bRulerHeight();
    return float(height / UnitWidthY() + band + (SetDownTatal ? band : 0));
}

} // namespace varo
