/*
 * Checks the settings a new plan starts with, by running SetDefaultSettings on a fresh
 * ControlState and reading its PrintSet. The defaults table pairs a reader for a member with the
 * value expected, and the first test walks it after disarrange has moved some members away from
 * their defaults. The other tests cover the fonts, a value that depends on what was held before
 * the call, the call made through CreateWorkingDatabase, and a call that fails partway.
 */
#include "device/printset.h"
#include "state/controlstate.h"
#include "store/newplansettings.h"
#include "store/workingdatabase.h"

#include <QVariant>
#include <functional>
#include <gtest/gtest.h>

namespace varo {
namespace {

// One expectation. read takes the PrintSet as an argument, so the constant table can be applied to
// the state a test makes later; member is the expression's source text, shown when the check
// fails.
struct Default
{
    const char *member;
    std::function<QVariant(const PrintSet &)> read;
    QVariant expected;
};

// The expression has to call its object ps, the name of the lambda's parameter. #expr turns the
// same text into the label.
#define MEMBER(expr, value) Default {#expr, [](const PrintSet &ps) { return QVariant(expr); }, QVariant(value)}

const Default defaults[] = {
    MEMBER(ps.mHDT->RowHeight, 300),
    MEMBER(ps.mDWLT->RowHeight, 300),
    MEMBER(ps.mSWLT->Pstyle, QStringLiteral("最早最迟")),
    MEMBER(ps.mDWLT->Pstyle, QStringLiteral("有数字")),
    MEMBER(ps.mHDT->Pstyle, QStringLiteral("无")),
    MEMBER(ps.mDWLT->TStyle, 1),
    MEMBER(ps.mHDT->TStyle, 5),
    MEMBER(ps.mHDT->HDS, 0),
    MEMBER(ps.mHDT->blnShowForceTime, false),
    MEMBER(ps.PreviewPFDSX, 1),
    MEMBER(ps.drawPFDSX(), 1),
    MEMBER(ps.mDWLT->PFDSX(), 1),
    MEMBER(ps.mZYT->PFDSX(), 1),
    MEMBER(ps.mHDT->PFDSX(), 1),
    MEMBER(ps.mSWLT->PFDSX(), 1),
    MEMBER(ps.mHDT->FixH, 0.75),
    MEMBER(ps.mHDT->TimeRulerHeight, 1),
    MEMBER(ps.mDWLT->TimeRulerHeight, 1),
    MEMBER(ps.mZYT->TimeRulerHeight, 1),
    MEMBER(ps.PaperSize, 9),
    MEMBER(ps.pHcm, 21),
    MEMBER(ps.pWcm, 29.7f),
    MEMBER(ps.Orientation(), 2),
    MEMBER(ps.PnumX, 1),
    MEMBER(ps.PnumY, 1),
    MEMBER(ps.mHDT->Ttext, QStringLiteral("横道图")),
    MEMBER(ps.mSWLT->Ttext, QStringLiteral("单代号网络图")),
    MEMBER(ps.mDWLT->Ttext, QStringLiteral("双代号网络图")),
    MEMBER(ps.bUPcm, 1.5),
    MEMBER(ps.bDOWNcm, 1.5),
    MEMBER(ps.bLcm, 1.5),
    MEMBER(ps.bRcm, 1.5),
    MEMBER(ps.bTitleCm, 1.5),
    MEMBER(ps.LinkWidthCM, 0),
    MEMBER(ps.PriRemarkW, 250),
    MEMBER(ps.PriRemarkH, 150),
    MEMBER(ps.SetRemark, true),
    MEMBER(ps.SetBH, true),
    MEMBER(ps.SetTatal, false),
    MEMBER(ps.SetDownTatal, true),
    MEMBER(ps.ZDecimal, 2),
    MEMBER(ps.SetPX, 1),
    MEMBER(ps.SetPY, 1),
    MEMBER(ps.WYBC, 16711680),
    MEMBER(ps.WGJC, 255),
    MEMBER(ps.WdoneC, 65535),
    MEMBER(ps.ZYC, 8421376),
    MEMBER(ps.WfreeC, 16711680),
    MEMBER(ps.StyleYB, 0),
    MEMBER(ps.StyleGJ, 0),
    MEMBER(ps.StyleDone, 0),
    MEMBER(ps.StyleZY, 7),
    MEMBER(ps.StyleFree, 1),
    MEMBER(ps.StyleBorder, 0),
    MEMBER(ps.BorderLineWeight, 1),
    MEMBER(ps.aLLB, true),
    MEMBER(ps.SetRemarkHV, false),
    MEMBER(ps.bShowTimeScale, true),
    MEMBER(ps.mDWLT->bShowInfoBar, false),
    MEMBER(ps.bShowInfoBar, false),
};

// Members the defaults must change: each starts away from its default.
void disarrange(PrintSet &ps)
{
    // The table expects 0.75 for mHDT->FixH but 1 for this member: FixH takes the ruler height
    // held before the defaults overwrite it. Another value here would need the same change in the
    // table.
    ps.mHDT->TimeRulerHeight = 0.75f;
    ps.mHDT->HDS = 3;
    ps.mHDT->blnShowForceTime = true;
    ps.PreviewPFDSX = 3;
    ps.setDrawPFDSX(2);
    ps.mHDT->setPFDSX(2);
    ps.LinkWidthCM = 0.5f;
    ps.SetTatal = true;
    ps.StyleBorder = 1;
    ps.SetRemarkHV = true;
    ps.bShowInfoBar = true;
    ps.mDWLT->bShowInfoBar = true;
}

TEST(NewPlanSettings, GiveEveryNamedMemberItsDefault)
{
    ControlState state;
    disarrange(*state.printSet);
    SetDefaultSettings(state);
    EXPECT_EQ(state.DaysBeforeStart, 1);
    // Compared as text because the two variants can hold different number types: a float 1 and an
    // int 1 both read "1".
    for (const Default &d : defaults)
        EXPECT_EQ(d.read(*state.printSet).toString(), d.expected.toString()) << d.member;
}

TEST(NewPlanSettings, PrintFontsAreSongTiInBlack)
{
    ControlState state;
    SetDefaultSettings(state);
    // Name and size are set here; anything else that FontType's == compares must equal what a new
    // FontType holds. The same object serves for the title after its size goes from 8 to 22.
    FontType font;
    font.FontName = QStringLiteral("宋体");
    font.FontSize = 8;
    const PrintSet &ps = *state.printSet;
    for (const FontType &eight : {ps.WorkFont(), ps.TimeFont(), ps.RemarkFont(), ps.SignFont()})
        EXPECT_EQ(eight, font);
    font.FontSize = 22;
    EXPECT_EQ(ps.TitleFont(), font);
}

TEST(NewPlanSettings, BarChartFixHIsTheActiveKindsRulerBeforeTheDefaults)
{
    ControlState state;
    // With the kind switched, the 0.75 set on the bar chart's ruler must not reach FixH. The 0
    // expected below belongs to the active kind, taken before the defaults are applied.
    state.printSet->Flag = 单代号;
    state.printSet->mHDT->TimeRulerHeight = 0.75f;
    SetDefaultSettings(state);
    EXPECT_EQ(state.printSet->mHDT->FixH, 0);
}

TEST(NewPlanSettings, AreAppliedWhenTheWorkingDatabaseIsCreated)
{
    ControlState state;
    // SetDefaultSettings is not called by this test; the three members below are samples showing
    // that creating the database applied it.
    CreateWorkingDatabase(state);
    EXPECT_EQ(state.DaysBeforeStart, 1);
    EXPECT_EQ(state.printSet->ZYC, 8421376);
    EXPECT_EQ(state.printSet->mHDT->RowHeight, 300);
}

TEST(NewPlanSettings, StopAtAMissingViewModel)
{
    ControlState state;
    // The failure comes when the call reaches this view model. The bar chart's row height is set
    // by then and stays, while the Pstyle of mDWLT is still empty instead of 有数字: nothing is
    // rolled back, and the test fixes this order of assignments.
    state.printSet->mSWLT.reset();
    EXPECT_ANY_THROW(SetDefaultSettings(state));
    EXPECT_EQ(state.printSet->mHDT->RowHeight, 300);
    EXPECT_EQ(state.printSet->mDWLT->Pstyle, QString());
}

} // namespace
} // namespace varo
