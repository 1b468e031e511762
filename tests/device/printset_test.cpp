/*
 * Checks what PrintSet answers for the chart kind in Flag: reads and writes go to the view model
 * of that kind (hdt, swlt, dwlt or zyt), or to values the set keeps itself where a kind has none.
 * Flag and Device are therefore set before the calls they steer, and a later step in a test still
 * sees the settings of the earlier ones. Sizes mix units: paper is in centimetres, rows are in
 * twips and results are in pixels, with 567 twips to a centimetre and 15 to a pixel. Screen and
 * printer data come through install(), which returns the previous provider so that the test can
 * put it back.
 */
#include "device/printerinfo.h"
#include "device/printset.h"

#include "base/screenmetrics.h"
#include "pagefixture.h"
#include "vberrortesting.h"

#include <gtest/gtest.h>
#include <limits>

namespace varo {

namespace {

// Gives the view models differing titles, offsets and scales, so a getter that asks the wrong one
// returns a visibly wrong value. The bar chart's row and ruler heights are not set here, so the
// table relies on the fixture for its 300 and 1.
class Forwarding : public PageFixture
{
protected:
    Forwarding()
    {
        hdt->Ttext = QStringLiteral("H");
        hdt->Pstyle = QStringLiteral("HP");
        hdt->TStyle = 1;
        hdt->OffsetX = 10;
        hdt->setPFDSX(1.1f);
        hdt->FixW = 50;
        hdt->blnTimeRegion = true;
        hdt->StartTimeRegion = 3;
        hdt->EndTimeRegion = 4;
        hdt->RulerSet->Ruler(0)->setUnitX(20);
        hdt->blnShowRes = true;
        hdt->ResH = 40;
        swlt->Ttext = QStringLiteral("S");
        swlt->Pstyle = QStringLiteral("SP");
        swlt->OffsetX = 20;
        swlt->setPFDSX(1.2f);
        dwlt->Ttext = QStringLiteral("D");
        dwlt->Pstyle = QStringLiteral("DP");
        dwlt->TStyle = 2;
        dwlt->OffsetX = 30;
        dwlt->setPFDSX(1.3f);
        dwlt->RowHeight = 400;
        dwlt->TimeRulerHeight = 1.5f;
        dwlt->FixW = 60;
        dwlt->StartTimeRegion = 5;
        dwlt->EndTimeRegion = 6;
        dwlt->RulerSet->Ruler(0)->setUnitX(25);
        // The network's ResHeight is still expected to be 0, so this value must not come through.
        dwlt->ResH = 50;
        zyt->OffsetX = 40;
        zyt->setPFDSX(1.4f);
        zyt->RowHeight = 500;
        zyt->TimeRulerHeight = 2;
        zyt->FixW = 70;
        zyt->RulerSet->Ruler(0)->setUnitX(30);
    }
};

// Index into the axes array of the first test, so both have to keep the same order.
enum Axis { NoAxis, BarAxis, NetworkAxis, ResourceAxis };

// One expected row per chart kind. The rows are plain aggregates, so a new field has to be added
// at the same position in each of them.
struct Reads
{
    DrawType flag;
    float unitX;
    float rowHeight;
    float rulerHeight;
    const char16_t *ttext;
    uint8_t tstyle;
    bool showRes;
    int32_t resHeight;
    float fixW;
    int32_t offsetX;
    float scale;
    bool region;
    int32_t regionEnd;
    Axis axis;
};

} // namespace

TEST_F(Forwarding, EachChartKindReadsFromItsViewModel)
{
    // ResHeight comes out scaled and PerFixW does not: the bar chart gives 40 * 1.1 = 44 for the
    // first but a plain 50 for the second. The network reads 6 as its region end although its
    // region flag is false, so the end does not depend on the flag. DrawType(9) is no named kind
    // and must behave like the kinds without a view model.
    const Reads table[] = {
        {横道图, 20, 300, 1, u"H", 1, true, 44, 50, 10, 1.1f, true, 4, BarAxis},
        {单代号, 0, 0, 0, u"S", 2, true, 60, 0, 20, 1.2f, false, 0, NoAxis},
        {双代号, 25, 400, 1.5f, u"D", 2, false, 0, 60, 30, 1.3f, false, 6, NetworkAxis},
        {资源图, 30, 500, 2, u"", 2, true, 70, 70, 40, 1.4f, false, 0, ResourceAxis},
        {其他, 0, 0, 0, u"", 2, true, 50, 0, 0, 1, false, 0, NoAxis},
        {画WBS树, 0, 0, 0, u"", 2, true, 50, 0, 0, 1, false, 0, NoAxis},
        {DrawType(9), 0, 0, 0, u"", 2, true, 50, 0, 0, 1, false, 0, NoAxis},
    };
    const std::shared_ptr<CRulerSet> axes[] = {nullptr, hdt->RulerSet, dwlt->RulerSet, zyt->RulerSet};
    for (const Reads &r : table) {
        set.Flag = r.flag;
        SCOPED_TRACE(int(r.flag));
        EXPECT_EQ(set.UnitX(), r.unitX);
        EXPECT_EQ(set.RowHeight(), r.rowHeight);
        EXPECT_EQ(set.TimeRulerHeight(), r.rulerHeight);
        EXPECT_EQ(set.Ttext(), QString::fromUtf16(r.ttext));
        // The fixture's styles are the title plus "P", so a kind with an empty title is expected
        // to have an empty style too.
        EXPECT_EQ(set.Pstyle(), r.ttext[0] ? QString::fromUtf16(r.ttext) + u'P' : QString());
        EXPECT_EQ(set.TStyle(), r.tstyle);
        EXPECT_EQ(set.blnShowRes(), r.showRes);
        EXPECT_EQ(set.ResHeight(), r.resHeight);
        EXPECT_EQ(set.PerFixW(), r.fixW);
        EXPECT_EQ(set.OffsetX(), r.offsetX);
        EXPECT_EQ(set.PFDSX(), r.scale);
        EXPECT_EQ(set.blnTimeRegion(), r.region);
        EXPECT_EQ(set.EndTimeRegion(), r.regionEnd);
        EXPECT_EQ(set.RulerSet(), axes[r.axis]);
        // The kinds up to 资源图 select the alternative one above their own number, and index 0
        // stands for no drawing. Reordering DrawType or the alternatives breaks this match.
        EXPECT_EQ(set.mDraw().index(), r.flag <= 资源图 ? size_t(r.flag) + 1 : 0);
    }
}

TEST_F(Forwarding, WritesLandWhereReadsComeFromOrNowhere)
{
    // Says which groups of setters take effect for a kind. A write outside them has to be dropped
    // without an error and without changing what is read.
    struct Writes
    {
        DrawType flag;
        bool axis;   // UnitX, RowHeight, TimeRulerHeight
        bool tstyle;
        bool region; // blnTimeRegion, StartTimeRegion, EndTimeRegion
    };
    const Writes table[] = {
        {横道图, true, true, true}, {单代号, false, false, false}, {双代号, true, true, true},
        {资源图, true, false, false}, {其他, false, false, false}, {画WBS树, false, false, false},
    };
    for (const Writes &w : table) {
        set.Flag = w.flag;
        SCOPED_TRACE(int(w.flag));
        // Read before the writes, because a kind that ignores the setter must still return this
        // value afterwards.
        const float unitX = set.UnitX();
        const uint8_t tstyle = set.TStyle();
        set.setUnitX(33);
        set.setRowHeight(345.5f);
        set.setTimeRulerHeight(2.5f);
        set.setTStyle(4);
        set.setStartTimeRegion(17);
        set.setTtext(QStringLiteral("title"));
        set.setOffsetX(-7);
        set.setOffsetY(8);
        set.setPerFixW(12.4f);
        EXPECT_EQ(set.UnitX(), w.axis ? 33 : unitX);
        EXPECT_EQ(set.RowHeight(), w.axis ? 346 : 0); // rounded to whole twips, half to even
        EXPECT_EQ(set.TimeRulerHeight(), w.axis ? 2.5f : 0);
        EXPECT_EQ(set.TStyle(), w.tstyle ? 4 : tstyle);
        EXPECT_EQ(set.StartTimeRegion(), w.region ? 17 : 0);
        EXPECT_EQ(set.Ttext(), QStringLiteral("title"));
        EXPECT_EQ(set.OffsetX(), -7);
        EXPECT_EQ(set.OffsetY(), 8);
    }
    // The own width of the kinds without a view model is kept in whole pixels.
    set.Flag = 其他;
    // The loop wrote 12.4, which is rounded when stored, so 12 is read back.
    EXPECT_EQ(set.PerFixW(), 12);
}

// Both kinds lack a view model, yet the offset and scale written under one must not show under the
// other, and must still be there after switching back.
TEST_F(Forwarding, TreeAndOtherPrintsKeepSeparateViews)
{
    set.Flag = 画WBS树;
    set.setOffsetX(5);
    set.setPFDSX(3);
    set.Flag = 其他;
    EXPECT_EQ(set.OffsetX(), 0);
    EXPECT_EQ(set.PFDSX(), 1);
    set.setOffsetX(9);
    set.Flag = 画WBS树;
    EXPECT_EQ(set.OffsetX(), 5);
    EXPECT_EQ(set.PFDSX(), 3);
}

TEST_F(PageFixture, ScaleIsKeptBetweenAFifthAndTen)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN has to end at the lower bound like any value that is too small. It compares false with
    // everything, so a clamp written with plain comparisons can let it through.
    const std::pair<float, float> cases[] = {{0, 0.2f}, {-3, 0.2f}, {nan, 0.2f}, {25, 10}, {10, 10}, {0.5f, 0.5f}};
    for (DrawType flag : {横道图, 单代号, 双代号, 资源图, 其他, 画WBS树}) {
        set.Flag = flag;
        for (const auto &[written, read] : cases)
            EXPECT_EQ((set.setPFDSX(written), set.PFDSX()), read) << int(flag) << " " << written;
    }
}

// The three time-scaled kinds share one stored scale, 单代号 and 画WBS树 share another, and 其他 has its
// own. An unset scale is stored as 0 and read as 1.
TEST_F(PageFixture, PrintScaleIsKeptPerChartFamily)
{
    set.Flag = 其他;
    EXPECT_EQ(set.drawPFDSX(), 1);
    EXPECT_EQ(set.mOtherDrawPFDSX, 0);
    const std::pair<DrawType, float PrintSet::*> families[] = {
        {横道图, &PrintSet::HDT_drawPFDSX}, {双代号, &PrintSet::HDT_drawPFDSX}, {资源图, &PrintSet::HDT_drawPFDSX},
        {单代号, &PrintSet::Swlt_drawPFDSX}, {画WBS树, &PrintSet::Swlt_drawPFDSX}, {其他, &PrintSet::mOtherDrawPFDSX},
    };
    for (const auto &[flag, member] : families) {
        set.Flag = flag;
        // The written value differs for each kind, so a value left by an earlier kind of the same
        // family cannot pass for this write.
        set.setDrawPFDSX(float(flag) + 0.25f);
        EXPECT_EQ(set.*member, float(flag) + 0.25f) << int(flag);
        set.setDrawPFDSX(-2); // stored as it is, read as 1
        EXPECT_EQ(set.drawPFDSX(), 1) << int(flag);
    }
}

// Width and height follow different rules. The height is scaled on the form as well, 150 * 2 =
// 300, while the width is 0 there and becomes 250 * 2 = 500 when printing. 单代号 has no width even
// in print, and its height uses its own scale.
TEST_F(PageFixture, RemarkBlockWidthOnlyOnPrintedTimeScaledCharts)
{
    set.SetRemark = true;
    set.setRemarkW(250);
    set.setRemarkH(150);
    hdt->setPFDSX(2);
    set.Device = 窗体;
    EXPECT_EQ(set.RemarkW(), 0);
    EXPECT_EQ(set.RemarkH(), 300);
    set.Device = 打印;
    EXPECT_EQ(set.RemarkW(), 500);
    set.Flag = 单代号;
    EXPECT_EQ(set.RemarkW(), 0);
    EXPECT_EQ(set.RemarkH(), 150);
    set.SetRemark = false;
    EXPECT_EQ(set.RemarkH(), 0);
}

// FixH of the bar chart is ignored in favour of the ruler band, 567 / 15 = 37.8 pixels. For 其他 the
// height is rounded before it is scaled: 10.6 is kept as 11 and doubled to 22, where scaling first
// would give 21.2.
TEST_F(PageFixture, FixedHeightOfTheBarChartIsItsRulerBand)
{
    hdt->FixH = 99;
    EXPECT_FLOAT_EQ(set.PerFixH(), 567.0f / 15);
    set.Flag = 其他;
    set.setPerFixH(10.6f);
    set.setPFDSX(2);
    EXPECT_EQ(set.PerFixH(), 22);
}

// A missing view model has to raise the error on reads and on writes alike, not fall back to a
// default.
TEST_F(PageFixture, MissingViewModelIsAnUnsetObject)
{
    set.mDWLT = nullptr;
    set.Flag = 双代号;
    EXPECT_EQ(errorNumberOf([&] { set.PFDSX(); }), VbError::ObjectNotSet);
    EXPECT_EQ(errorNumberOf([&] { set.setTtext(QString()); }), VbError::ObjectNotSet);
}

TEST_F(PageFixture, PixelMetricsFollowTheScreenAndTheScales)
{
    // 21 cm is 21 * 567 / 15 = 793.8 pixels and 29.7 cm is 1122.66, both rounded to whole pixels.
    EXPECT_EQ(set.Pwidth(), 794);
    EXPECT_EQ(set.Pheight(), 1123);
    set.PreviewPFDSX = 0.5f;
    EXPECT_EQ(set.Pheight(), 561);
    EXPECT_FLOAT_EQ(set.bUp(), 1.5f * 567 / 15 * 0.5f);

    hdt->setPFDSX(2);
    EXPECT_EQ(set.UnitWidthY(), 7.5f);
    // The preview scale is still 0.5 here, so the expected factor 2 shows that the title band
    // follows the chart's scale instead.
    EXPECT_FLOAT_EQ(set.bTitle(), 1.5f * 567 / 15 * 2);
    set.Device = 存图元;
    EXPECT_EQ(set.UnitWidthY(), 15);
    EXPECT_EQ(set.UnitWidthX(), 7.5f);

    struct Screen120 : ScreenMetrics
    {
        float twipsPerPixelX() const override { return 12; }
        float twipsPerPixelY() const override { return 12; }
    } screen;
    // The replacement is a local object, so the previous metrics must be installed again before
    // the test returns. At 12 twips per pixel the height is 29.7 * 567 / 12 = 1403.3.
    const ScreenMetrics *previous = ScreenMetrics::install(&screen);
    set.PreviewPFDSX = 1;
    EXPECT_EQ(set.Pheight(), 1403);
    ScreenMetrics::install(previous);
}

TEST_F(PageFixture, TrueSizeCoversThePageGrid)
{
    set.PnumX = 2;
    set.PnumY = 3;
    // The 3 cm of margins come off once for the whole grid, leaving 39 cm of width. With aLLB they
    // come off each page, so three pages give 26.7 * 3 = 80.1 cm of height.
    EXPECT_FLOAT_EQ(set.PTrueW(), (21 * 2 - 3) * 567.0f / 15);
    EXPECT_FLOAT_EQ(set.PTrueH(), (29.7f * 3 - 3) * 567.0f / 15);
    set.aLLB = true;
    EXPECT_FLOAT_EQ(set.PTrueH(), (29.7f - 3) * 3 * 567.0f / 15);
    set.Device = 存图元;
    hdt->Rows = 9;
    // A metafile has no pages: 9 in Rows counts as ten rows of 300 twips, 20 pixels each, plus the
    // ruler band of 37.8.
    EXPECT_FLOAT_EQ(set.PTrueH(), 20 * 10 + 567.0f / 15);
}

TEST_F(PageFixture, MetafileHeightOfTheNetwork)
{
    set.Flag = 双代号;
    set.Device = 存图元;
    networkRows(40, 300);
    // Chosen so that the ruler is 30 pixels high. The height is then 40 * 20 + 30 = 830, and
    // SetDownTatal adds another 30.
    dwlt->TimeRulerHeight = 30 * 15 / 567.0f;
    EXPECT_FLOAT_EQ(set.GetDwltWMFHeight(), 830);
    set.SetDownTatal = true;
    EXPECT_FLOAT_EQ(set.GetDwltWMFHeight(), 860);
}

TEST_F(PageFixture, PaperComesFromTheDefaultPrinterOrIsA4)
{
    set.PaperSize = 0;
    set.GetData(QStringLiteral("plan"));
    EXPECT_EQ(set.PaperSize, 9);
    EXPECT_EQ(set.pHcm, 29.7f);
    EXPECT_EQ(set.pWcm, 21);

    struct Printer : PrinterInfo
    {
        QSizeF paper;
        int printerCount() const override { return 1; }
        QSizeF paperTwips() const override { return paper; }
    } printer;
    const PrinterInfo *previous = PrinterInfo::install(&printer);
    // An A4 printer gives the pages of no printer at all.
    printer.paper = {11906, 16838};
    set.PaperSize = 0;
    set.GetData(QString());
    EXPECT_EQ(set.PaperSize, 9);
    // 11906 and 16838 twips are 20.998 and 29.697 cm, so this exact comparison holds because the
    // sizes are rounded to a tenth. In the same way 15000 twips, 26.455 cm, become 26.5 below.
    EXPECT_EQ(std::make_pair(set.pWcm, set.pHcm), std::make_pair(21.0f, 29.7f));
    printer.paper = {11000, 15000};
    set.PaperSize = 256;
    set.GetData(QString());
    EXPECT_EQ(set.PaperSize, 256);
    EXPECT_FLOAT_EQ(set.pWcm, 19.4f);
    EXPECT_FLOAT_EQ(set.pHcm, 26.5f);
    PrinterInfo::install(previous);
}

// The signing font and the copy's own mZYT are not taken from the source. The remark is switched
// on with a block of 250 by 150, and page sizes set on the source come over as they are.
TEST_F(PageFixture, CloneTakesPaperAndSettingsAndSwitchesTheRemarkOn)
{
    PrintSet source;
    source.mHDT = hdt;
    source.mDWLT = dwlt;
    source.mSWLT = swlt;
    source.Flag = 双代号;
    source.setPstyle(QStringLiteral("有数字"));
    source.WGJC = 255;
    FontType font;
    font.FontName = QStringLiteral("宋体");
    source.setWorkFont(font);
    source.setSignFont(font);
    hdt->RulerSet->Ruler(0)->setUnitX(20);
    dwlt->RulerSet->Ruler(0)->setUnitX(20);

    PrintSet copy;
    copy.mZYT = zyt;
    copy.Clone(source);
    EXPECT_EQ(copy.PaperSize, 9);
    EXPECT_EQ(std::make_pair(copy.pHcm, copy.pWcm), std::make_pair(21.0f, 29.7f));
    EXPECT_EQ(std::make_tuple(copy.bUPcm, copy.bDOWNcm, copy.bLcm, copy.bRcm), std::make_tuple(3.0f, 2.0f, 2.0f, 3.0f));
    EXPECT_EQ(copy.Flag, 双代号);
    EXPECT_EQ(copy.Pstyle(), QStringLiteral("有数字"));
    EXPECT_EQ(copy.WGJC, 255);
    EXPECT_EQ(copy.WorkFont(), font);
    EXPECT_EQ(copy.SignFont(), FontType());
    EXPECT_EQ(copy.mZYT, zyt);
    EXPECT_TRUE(copy.SetRemark);
    EXPECT_EQ(std::make_pair(copy.PriRemarkW, copy.PriRemarkH), std::make_pair(250.0f, 150.0f));

    source.pHcm = 20;
    source.pWcm = 10;
    copy.Clone(source);
    EXPECT_EQ(std::make_pair(copy.pHcm, copy.pWcm), std::make_pair(20.0f, 10.0f));
}

TEST_F(PageFixture, FirstShownDayGoesToTheTimeScaledCharts)
{
    hdt->RulerSet->Ruler(0)->setUnitX(20);
    hdt->RulerSet->Ruler(0)->setStartDate(100);
    set.SetLeftDay(103);
    // Three days after the ruler's start at 20 pixels a day. The later call under 单代号 must leave
    // LeftDay at 103.
    EXPECT_EQ(hdt->OffsetX, 60);
    set.Flag = 单代号;
    set.SetLeftDay(110); // nothing to move
    EXPECT_EQ(hdt->LeftDay, 103);
}

} // namespace varo
