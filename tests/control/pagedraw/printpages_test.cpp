// Print scale, page count and first printed day.
#include "pagedrawfixture.h"
#include "qstringprinter.h"

#include "device/pagemessages.h"
#include "pagedraw/printpages.h"

namespace varo {

namespace {

class PrintPages : public PageDrawFixture
{
};

struct FitCase
{
    DrawType kind;
    bool window;
    //! The drawing's width the page grid must take, pixels at scale 1.
    float width;
};

// Fitting to paper makes the drawing exactly as wide as the printable width,
// so the fit factor shows which end day the width was measured to. The plan
// takes 14 working days, drawn over 20 calendar days with its rest days:
// the grid reaches the 20th.
TEST_F(PrintPages, FitsTheDrawingUpToTheEndOfThePlanOrOfThePrintWindow)
{
    project.pjtime = 14;
    const float usableCm = 21 - 3;
    const FitCase cases[] = {
        {横道图, false, 150 + 20 * 20},  // table, then 20 days
        {横道图, true, 150 + 30 * 20},   // the window ends on day 30
        {双代号, false, 20 * 20},
        {双代号, true, 32 * 20},         // day 30 and twice the lead days
    };
    for (const FitCase &c : cases) {
        set.Flag = c.kind;
        hdt->blnTimeRegion = dwlt->blnTimeRegion = c.window;
        hdt->EndTimeRegion = dwlt->EndTimeRegion = 30;
        hdt->SetLeftDay(d0());
        dwlt->SetLeftDay(d0());
        set.blnFit = true;
        set.PreviewPFDSX = 0.5f;
        CalcPrintPages(set, project, 1);
        const float expected = usableCm / (c.width * 15 / 567);
        EXPECT_NEAR(set.drawPFDSX(), expected, 1e-4) << c.kind << c.window;
        EXPECT_FLOAT_EQ(set.PFDSX(), 0.5f * set.drawPFDSX());
        EXPECT_EQ(set.PnumX, 1);
        EXPECT_EQ(set.PnumY, 1);
    }
}

TEST_F(PrintPages, SplitsTheWidthAtThePrintScale)
{
    set.HDT_drawPFDSX = 2;
    hdt->SetLeftDay(d0());
    CalcPrintPages(set, project, 1);
    // 2 x (150 + 400) = 1100 pixels; a page column takes 21 cm less its outer margins.
    EXPECT_EQ(set.PnumX, 2);
    EXPECT_FLOAT_EQ(set.PFDSX(), 2);
}

TEST_F(PrintPages, OtherKindsKeepTheirPageGridAndTakeThePrintScale)
{
    set.Flag = 资源图;
    set.PnumX = 7;
    set.PreviewPFDSX = 0.5f;
    set.setDrawPFDSX(1.5f);
    CalcPrintPages(set, project, 1);
    EXPECT_EQ(set.PnumX, 7);
    EXPECT_FLOAT_EQ(set.PFDSX(), 0.75f);
}

TEST_F(PrintPages, ARefusedGridStillLeavesThePreviewsScale)
{
    set.bLcm = set.bRcm = 11;
    set.PreviewPFDSX = 0.5f;
    set.HDT_drawPFDSX = 2;
    EXPECT_THROW(CalcPrintPages(set, project, 1), VbError);
    // PreviewPFDSX x drawPFDSX, not the print scale alone.
    EXPECT_FLOAT_EQ(set.PFDSX(), 1);
}

// Page columns and rows are numbered in 16 bits: a grid beyond them is
// refused with its message and the last grid stays, for both time-scaled charts.
TEST_F(PrintPages, AGridOfMorePagesThanCanBeNumberedIsRefused)
{
    for (const DrawType kind : {横道图, 双代号}) {
        set.Flag = kind;
        set.PnumX = 3;
        set.PnumY = 2;
        // 21 days of 2,000,000 pixels: some 52,900 page columns.
        set.RulerSet()->Ruler(0)->setUnitX(2e6f);
        SetPageLeftDay(set, project);
        try {
            CalcPrintPages(set, project, 1);
            ADD_FAILURE() << kind << ": counted " << set.PnumX << " page columns";
        } catch (const VbError &error) {
            EXPECT_EQ(error.description(), pagemessages::tooManyPages()) << kind;
        }
        EXPECT_EQ(set.PnumX, 3) << kind;
        EXPECT_EQ(set.PnumY, 2) << kind;
        set.RulerSet()->Ruler(0)->setUnitX(20);
    }
}

// A network's or a tree's pages are counted at the scale they are drawn at:
// the preview's small factor shrinks the paper and the drawing alike, and
// the grid is the one at full size.
TEST_F(PrintPages, NetworkAndTreePagesAreTheSameAtEveryPreviewFactor)
{
    for (const DrawType kind : {单代号, 画WBS树}) {
        set.Flag = kind;
        set.setDrawPFDSX(1.5f);
        for (const float preview : {1.0f, 0.3f, 0.04f}) {
            set.PreviewPFDSX = preview;
            CountDrawingPages(set, QSize(3000, 2000));
            // 4500 x 3000 pixels on A4 with 1.5 cm margins and title band.
            EXPECT_EQ(set.PnumX, 6) << kind << " " << preview;
            EXPECT_EQ(set.PnumY, 3) << kind << " " << preview;
            EXPECT_FLOAT_EQ(set.PFDSX(), preview * 1.5f);
        }
    }
}

struct LeftDayCase
{
    DrawType kind;
    float preSpace;
    bool window;
    //! The first printed day, from the project start.
    int32_t day;
};

TEST_F(PrintPages, TheFirstPrintedDayLiesThePreSpaceBeforeTheStartAndAtLeastOneDay)
{
    const LeftDayCase cases[] = {
        {横道图, 0, false, -1},
        {横道图, 1, false, -2},     // 1 cm is 37.8 pixels, 1.89 days
        {横道图, -0.1f, false, 0},  // 3.78 pixels after the start round to the start itself
        {横道图, 0, true, 9},       // one day before the window starting on day 10
        {双代号, 1, true, 8},
        {资源图, 0, false, -1},
    };
    for (const LeftDayCase &c : cases) {
        set.Flag = c.kind;
        set.PreSpace = c.preSpace;
        hdt->blnTimeRegion = dwlt->blnTimeRegion = c.window;
        hdt->StartTimeRegion = dwlt->StartTimeRegion = 10;
        set.setOffsetX(555);
        SetPageLeftDay(set, project);
        const TimeScaledView &view = c.kind == 横道图 ? static_cast<const TimeScaledView &>(*hdt)
            : c.kind == 双代号                        ? static_cast<const TimeScaledView &>(*dwlt)
                                                      : static_cast<const TimeScaledView &>(*zyt);
        EXPECT_DOUBLE_EQ(view.LeftDay, d0() + c.day) << c.kind << " " << c.preSpace;
        EXPECT_EQ(view.OffsetX, c.day * 20) << c.kind << " " << c.preSpace;
    }
}

TEST_F(PrintPages, ResettingTheOriginsPutsTheViewsBackToTheStart)
{
    const auto otherWorks = std::make_shared<CTasks>();
    const auto otherCalendar = std::make_shared<CCalendar>();
    hdt->OffsetY = 500;
    dwlt->OffsetY = 500;
    ResetViewOrigins(set, project, otherWorks, otherCalendar, 2);
    EXPECT_DOUBLE_EQ(hdt->LeftDay, d0() - 2);
    EXPECT_DOUBLE_EQ(dwlt->LeftDay, d0() - 2);
    EXPECT_DOUBLE_EQ(zyt->LeftDay, d0() - 2);
    // The rows start below a 1 cm ruler band: 567 / 15 = 37.8 pixels.
    EXPECT_EQ(hdt->OffsetY, -38);
    EXPECT_EQ(dwlt->OffsetY, 0);
    EXPECT_EQ(hdt->mTasks, otherWorks);
    EXPECT_EQ(dwlt->mTasks, otherWorks);
    EXPECT_EQ(hdt->mCalendar, otherCalendar);
}

} // namespace

} // namespace varo
