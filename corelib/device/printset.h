#pragma once

#include "device/printtypes.h"
#include "model/rect.h"
#include "views/cdwlt.h"
#include "views/chdt.h"
#include "views/cswlt.h"
#include "views/czyt.h"
#include "varo_core_export.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <variant>

namespace varo {

class PageGeometry;
class PageGrid;
class PageRows;

/*!
 * The page model, one per process: which chart kind is active (Flag) and
 * where the drawing goes (Device); paper, margins, title band and page
 * overlap in centimetres; the page grid; the scale factors; print fonts,
 * colours and chart-kind options. It forwards a set of view properties to
 * the view model of the active kind, so drawing routines, the page set-up
 * and the preview work on the current chart without knowing its kind.
 *
 * Scales: PFDSX is the scale the active chart is drawn at, drawPFDSX the
 * user's print scale per chart family, PreviewPFDSX the device factor of
 * preview or printer. Paper-bound lengths scale by PreviewPFDSX, drawing-
 * bound ones by PFDSX. Pixel conversions use the screen's twips per pixel
 * (ScreenMetrics) across for widths and down for heights.
 *
 * The view-model references are set by the control and never created
 * here; a forwarded member whose target is not set raises object not set
 * (91). Booleans are plain bools; colours are 0x00BBGGRR.
 */
class VARO_CORE_EXPORT PrintSet
{
public:
    //! The active view model, for callers that work on any kind.
    using ChartView = std::variant<std::monostate, CHDTPtr, CSWLTPtr, CDWLTPtr, CZYTPtr>;

    PrintSet();
    ~PrintSet();
    PrintSet(const PrintSet &) = delete;
    PrintSet &operator=(const PrintSet &) = delete;

    // Paper, in centimetres as oriented.
    float pHcm = 0;
    float pWcm = 0;
    float bUPcm = 0;
    float bDOWNcm = 0;
    float bLcm = 0;
    float bRcm = 0;
    //! Title band under the top margin.
    float bTitleCm = 0;
    //! Page overlap: each page column repeats this much of the previous one.
    float LinkWidthCM = 0;
    bool SetRemark = false;
    //! True: the remark block lies below the chart; false: at its right.
    bool SetRemarkHV = false;
    //! Fit the whole drawing on one page.
    bool blnFit = false;
    //! Lead space before the plan start on the printed axis.
    float PreSpace = 0;
    //! The printer's unprintable left and top margins.
    float PrintMarginX = 0;
    float PrintMarginY = 0;
    //! Printer paper code: 9 A4, 256 user-defined.
    int16_t PaperSize = 0;
    //! A tag callers set and test to mark special prints.
    QString Tname;
    //! Margins and title band on every page (else on the outer pages only).
    bool aLLB = false;
    bool SetBH = false;
    bool SetRelC = false;
    //! The time ruler on every page row.
    bool SetTatal = false;
    //! A second time ruler at the bottom of the drawing.
    bool SetDownTatal = false;
    uint8_t SetResStyle = 0;
    int32_t SetPX = 0;
    int32_t SetPY = 0;
    //! The page grid: pages across and down (SetNumXY).
    int32_t PnumX = 0;
    int32_t PnumY = 0;
    int32_t ShowNumX = 0;
    int32_t ShowNumY = 0;
    //! 1 when the last page row holds no body, only what goes under it.
    int32_t PResY = 0;
    int32_t WYBC = 0;
    int32_t WGJC = 0;
    int32_t WdoneC = 0;
    int32_t ZYC = 0;
    int32_t WfreeC = 0;
    int16_t StyleYB = 0;
    int16_t StyleGJ = 0;
    int16_t StyleDone = 0;
    int16_t StyleZY = 0;
    int16_t StyleFree = 0;
    int16_t StyleBorder = 0;
    int16_t BorderLineWeight = 0;
    double PsDate = 0;
    int32_t PeD = 0;
    int32_t Pad = 0;
    float PreviewPFDSX = 1;
    bool PreviewAllPages = false;
    float HDT_drawPFDSX = 1;
    float Swlt_drawPFDSX = 0;
    float mOtherDrawPFDSX = 0;
    DrawType Flag = 横道图;
    DeviceType Device = 窗体;
    int32_t ZDecimal = 0;
    int32_t OffsetDay = 0;
    int32_t lngTemp = 0;
    //! Remark block size, pixels at scale 1.
    float PriRemarkW = 0;
    float PriRemarkH = 0;
    CHDTPtr mHDT;
    CDWLTPtr mDWLT;
    CSWLTPtr mSWLT;
    CZYTPtr mZYT;
    //! Page being drawn by the preview (-1: none).
    int16_t mCurPageX = -1;
    int16_t mCurPageY = -1;
    bool bDrawTimelineTitle = true;
    float mInfoBarW = 250;
    bool bShowInfoBar = false;
    double mCurQFXDate = 0;
    //! Top of the bottom ruler band on the page being drawn, pixels.
    float mCurDownTimeY = 0;
    bool bShowTimeScale = false;
    bool bDJXFocus = false;
    //! Height of the bar-chart legend band, centimetres (SetNumXY).
    int32_t curTLH = 0;
    bool bShowHdtTL = false;
    int32_t RestDataColor = 0xC0C0C0;

    //! Splits a drawing \a maxx wide and \a maxy high (pixels) into the page
    //! grid; a remark block at the right widens \a maxx. Raises invalid
    //! argument (5) with a message for the user when the page settings leave
    //! no room for one row or column.
    void SetNumXY(int32_t &maxx, int32_t &maxy);
    //! Takes a private copy of the active chart's display options for the preview.
    void InitPrintSet();

    // Forwarded to the view model of the active kind (Flag).
    float UnitX() const;
    void setUnitX(float unitX);
    //! Twips.
    float RowHeight() const;
    void setRowHeight(float twips);
    //! Centimetres.
    float TimeRulerHeight() const;
    void setTimeRulerHeight(float cm);
    //! Pixels: PFDSX x PriRemarkH when SetRemark, else 0.
    float RemarkH() const;
    void setRemarkH(float h) { PriRemarkH = h; }
    //! Pixels: PFDSX x PriRemarkW when SetRemark on a print device for the
    //! bar chart, double-code network or resource chart, else 0.
    float RemarkW() const;
    void setRemarkW(float w) { PriRemarkW = w; }
    QString Ttext() const;
    void setTtext(const QString &text);
    FontType RemarkFont() const { return m_remarkFont; }
    void setRemarkFont(const FontType &font) { m_remarkFont = font; }
    FontType TitleFont() const { return m_titleFont; }
    void setTitleFont(const FontType &font) { m_titleFont = font; }
    FontType WorkFont() const { return m_workFont; }
    void setWorkFont(const FontType &font) { m_workFont = font; }
    FontType SignFont() const { return m_signFont; }
    void setSignFont(const FontType &font) { m_signFont = font; }
    FontType TimeFont() const { return m_timeFont; }
    void setTimeFont(const FontType &font) { m_timeFont = font; }
    bool blnShowRes() const;
    void setBlnShowRes(bool show);
    //! Pixels at PFDSX; for the bar chart and the double-code network 0 while
    //! their band is off, for the other kinds the network's band regardless.
    int32_t ResHeight() const;
    //! Pixels at scale 1.
    void setResHeight(int32_t h);
    uint8_t TStyle() const;
    void setTStyle(uint8_t style);
    QString Pstyle() const;
    void setPstyle(const QString &style);
    //! Pixels.
    float PerFixH() const;
    void setPerFixH(float h);
    float PerFixW() const;
    void setPerFixW(float w);
    int32_t OffsetY() const;
    int32_t OffsetX() const;
    void setOffsetY(int32_t y);
    void setOffsetX(int32_t x);

    // Pixel metrics.
    float UnitWidthY() const;
    float UnitWidthX() const;
    int32_t Pwidth() const;
    int32_t Pheight() const;
    float PTrueW() const;
    float bRulerHeight() const;
    float bMarginX() const;
    float bMarginY() const;
    float bR() const;
    float bL() const;
    float bDown() const;
    float bUp() const;
    float bTitle() const;
    float PTrueH() const;

    //! The resource band of page column \a CurPageX on the last row, after
    //! GetCurRect of a page there. With the band off only Top and Bottom are written (0).
    void GetResRect(int16_t CurPageX, RECT &OffsetResRect) const;
    //! The current page record.
    PicType CurPagePicture() const { return m_page; }
    //! Computes the current page record for page (\a CurX, \a CurY), both from 0.
    void GetCurRect(int16_t CurX, int16_t CurY);
    //! The drawable size of page (\a CurX, \a CurY).
    void CurPageSize(int16_t CurX, int16_t CurY, Size &PageSize) const;

    //! Scale of the active chart: never below 0.2 or above 10; a stored 0 reads as 1.
    void setPFDSX(float scale);
    /*!
     * Scale of the active chart on a printer page: its pixels per screen
     * pixel times the print scale, never below 0.2 but above 10 as the
     * printer asks (a 1200-dpi printer draws a page at 12.5 times the
     * screen's pixels), so the printed page is the preview's page.
     */
    void setPrinterPFDSX(float scale);
    float PFDSX() const;
    //! No object for kinds without a time axis.
    std::shared_ptr<CRulerSet> RulerSet() const;
    //! The print scale of the active family; a stored value that is not above 0 reads as 1.
    void setDrawPFDSX(float scale);
    float drawPFDSX() const;
    void setBlnTimeRegion(bool limited);
    bool blnTimeRegion() const;
    void setStartTimeRegion(int32_t day);
    int32_t StartTimeRegion() const;
    void setEndTimeRegion(int32_t day);
    int32_t EndTimeRegion() const;

    //! Reads the paper of the default printer when a plan file is opened;
    //! without a printer the default paper (A4). Never fails.
    void GetData(const QString &PrJname);
    //! Copies paper, page grid, fonts, colours and view settings of \a myp
    //! (see the source for the exact list) and switches on a 250 x 150 remark block.
    void Clone(const PrintSet &myp);
    void SetLeftDay(double d);
    ChartView mDraw() const;
    //! 1 portrait, 2 landscape; pHcm and pWcm are not turned.
    int16_t Orientation() const { return m_orientation; }
    void setOrientation(int16_t orientation) { m_orientation = orientation; }
    //! Height of the whole double-code network drawing for a one-page metafile, pixels.
    float GetDwltWMFHeight() const;

private:
    // The page grid and geometry read the view models and bands directly.
    friend class PageGeometry;
    friend class PageGrid;
    friend class PageRows;

    // The view values kept here for kinds without a view model.
    struct OwnView
    {
        float PFDSX = 0;
        int32_t OffsetX = 0;
        int32_t OffsetY = 0;
    };

    //! The time-scaled view model of the active kind (bar chart, double-code network, resource chart); null for the others.
    TimeScaledView *activeView() const;
    CHDT &hdt() const;
    CDWLT &dwlt() const;
    CSWLT &swlt() const;
    CZYT &zyt() const;
    OwnView &ownView();
    const OwnView &ownView() const;
    void storePFDSX(float scale);
    float &drawScaleMember();
    const float &drawScaleMember() const;
    //! The resource band of the active kind at drawing scale \a scale, pixels.
    int32_t resourceBand(double scale) const;
    //! Page overlap at PFDSX, pixels.
    int32_t LinkWidthPixels() const;
    static double twipsPerPixelX();
    static double twipsPerPixelY();

    int16_t m_orientation = 0;
    FontType m_titleFont;
    FontType m_timeFont;
    FontType m_workFont;
    FontType m_remarkFont;
    FontType m_signFont;
    QString m_ownTtext;
    QString m_ownPstyle;
    int32_t m_ownFixH = 0;
    int32_t m_ownFixW = 0;
    OwnView m_wbsView;
    OwnView m_otherView;
    PicType m_page;
    QString m_previewPstyle;
};

using PrintSetPtr = std::shared_ptr<PrintSet>;

} // namespace varo
