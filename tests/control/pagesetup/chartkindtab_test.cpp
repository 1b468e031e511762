/*
 * The tests put a ChartKindTab through the steps of a dialog: the model is prepared, open() builds
 * the tab and loads it, the test edits the public boxes, and then refusal() is read or apply() is
 * called. The fixture's print, hdt and dwlt refer into one ViewSettings, so results are read
 * straight from the model the tab writes to. Until apply() an edit lives in the widgets alone. The
 * tests cover what each chart kind writes, which typed values are refused, how boxes correct and
 * enable themselves, and that stored values nobody edited survive an OK.
 */
#include "ui/updownbuttons.h"
#include "document/viewsettings.h"
#include "printsetmembers.h"
#include "pagesetup/chartkindtab.h"
#include "qstringprinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace varo {
namespace {

class ChartKindTabTest : public ::testing::Test
{
protected:
    ChartKindTabTest()
    {
        hdt.RowHeight = 300;
        hdt.HdFree = QStringLiteral("LOG,NAM,");
        // The flag tests rely on style 5, under which the tab writes the FRE and SCH boxes as
        // shown. Under style 2 the same boxes are disabled and the stored flags are kept instead.
        hdt.TStyle = 5;
        hdt.setHdtBarHeightCM(0.3f);
        dwlt.RowHeight = 567;
        dwlt.Pstyle = QStringLiteral("有数字");
    }

    // Values the tab should show must be in the model before this call, because load() runs here.
    // Each call replaces the previous tab, so a reference from an earlier open() dangles
    // afterwards and must not be used again.
    ChartKindTab &open(DrawType kind)
    {
        print.Flag = kind;
        tab = std::make_unique<ChartKindTab>(print, settings);
        tab->load();
        return *tab;
    }

    //! Adds a shown work of the network from node \a ns to node \a ne; critical when \a critical.
    CTaskPtr networkWork(int32_t id, int32_t ns, int32_t ne, bool critical = true)
    {
        auto work = std::make_shared<CTask>();
        work->Id = id;
        work->drawNum = id;
        work->Ns = ns;
        work->Ne = ne;
        // An FT of 0 makes the work critical, and 2 gives it slack. The recolouring test depends
        // on this difference.
        work->FT = critical ? 0 : 2;
        // The four values are distinct and not zero, so a label that is placed afresh can be told
        // from one left alone.
        work->TxtMouseOffset = RECT {5, 6, 7, 8};
        dwlt.mTasks->Add(work);
        return work;
    }

    // The node is stored under its number written as text, so node 1 is found again with the key
    // "1".
    void networkNode(int32_t number)
    {
        QString key = QString::number(number);
        dwlt.dNodes->Add(float(number), 0, key);
    }

    ViewSettings settings;
    // The order of these members matters. The references are bound in order of declaration, so
    // settings must come first, and tab comes last so that it is destroyed while the model it
    // refers to still exists.
    PrintSet &print = *settings.printSet;
    CHDT &hdt = *print.mHDT;
    CDWLT &dwlt = *print.mDWLT;
    std::unique_ptr<ChartKindTab> tab;
};

// One chart kind's round trip: edit changes the widgets, and check gets the settings alone, so it
// can judge nothing but what apply() has written.
struct KindCase
{
    const char *name;
    DrawType kind;
    std::function<void(ChartKindTab &)> edit;
    std::function<void(const ViewSettings &)> check;
};

TEST_F(ChartKindTabTest, WritesTheOptionsOfEachKind)
{
    const KindCase cases[] = {
        {"bar chart", 横道图,
         [](ChartKindTab &t) {
             t.TxtHt->setText(QStringLiteral("0.6"));
             t.Check1[1]->setChecked(true);
             t.ChkHdtName->setChecked(false);
             // setChecked() does not emit clicked(), so the test calls the click handler itself.
             t.chkHLine->setChecked(true);
             t.chkHLineClick();
             t.txtHorInterval->setText(QStringLiteral("3"));
             t.comHorLineType->setCurrentIndex(1);
             t.chkForce->setChecked(true);
         },
         [](const ViewSettings &s) {
             const CHDT &h = *s.printSet->mHDT;
             // The flags start as LOG,NAM, for every case. Ticking Check1[1] adds FRE, clearing
             // ChkHdtName drops NAM and ticking chkHLine adds HOL, which gives LOG,FRE,HOL.
             EXPECT_EQ(h.HdFree, QStringLiteral("LOG,FRE,HOL,"));
             EXPECT_FLOAT_EQ(h.HdtBarHeightCM(), 0.6f);
             EXPECT_EQ(h.intHorLineInterval, 3);
             EXPECT_EQ(h.intHorLineType, 1);
             EXPECT_TRUE(h.blnShowForceTime);
             // No style option was touched, so the 5 set before loading has to come back.
             EXPECT_EQ(h.TStyle, 5);
         }},
        {"bar chart, another style", 横道图,
         [](ChartKindTab &t) {
             t.Option1[2]->setChecked(true);
             t.Option1Click();
         },
         [](const ViewSettings &s) { EXPECT_EQ(s.printSet->mHDT->TStyle, 2); }},
        {"single-code network", 单代号, [](ChartKindTab &t) { t.optSwlt[4]->setChecked(true); },
         [](const ViewSettings &s) { EXPECT_EQ(s.printSet->mSWLT->Pstyle, QStringLiteral("最早最迟")); }},
        {"double-code network", 双代号,
         [](ChartKindTab &t) {
             t.CheckQFX3->setChecked(true);
             t.Text4->setText(QStringLiteral("12"));
             t.txtRow->setText(QStringLiteral("1.5"));
             t.txtLineWidth->setText(QStringLiteral("1.5"));
             t.opLS2->setChecked(true);
             t.comTxtAli->setCurrentIndex(2);
             t.ckBH->setChecked(false);
             t.ckNodeNum->setChecked(true);
         },
         [](const ViewSettings &s) {
             const CDWLT &d = *s.printSet->mDWLT;
             EXPECT_EQ(d.HdFree, QStringLiteral("SCH,"));
             EXPECT_EQ(d.Pstyle, QStringLiteral("有数字"));
             // The one radius box feeds two places, the view's DwltNodeSize and the network's McR,
             // and both must end up at 12.
             EXPECT_EQ(s.DwltNodeSize, 12);
             EXPECT_EQ(d.McR, 12);
             // Row heights are typed in centimetres and stored at 567 units each: 1.5 x 567 =
             // 850.5, which is stored as the whole number 850.
             EXPECT_EQ(d.RowHeight, 850);
             EXPECT_FLOAT_EQ(s.dwltLineWidth, 1.5f);
             EXPECT_EQ(s.DwltFlowStyle, 1);
             EXPECT_EQ(d.txtAli, 2);
             // The box works the other way round from the stored flag: clearing ckBH sets SetBH.
             EXPECT_TRUE(s.printSet->SetBH);
         }},
        {"resource chart", 资源图, [](ChartKindTab &t) { t.txtDecimalNum->setText(QStringLiteral("3")); },
         [](const ViewSettings &s) { EXPECT_EQ(s.printSet->ZDecimal, 3); }},
        {"WBS tree", 画WBS树,
         [](ChartKindTab &t) {
             // This kind shows none of the four option frames. isVisibleTo() asks whether a frame
             // would show if the tab did, so the tab need not be on screen.
             EXPECT_FALSE(t.fraHDT->isVisibleTo(&t) || t.FraDwlt->isVisibleTo(&t) || t.fraSwlt->isVisibleTo(&t)
                          || t.fraResource->isVisibleTo(&t));
             t.ckEndLine->setChecked(true);
         },
         [](const ViewSettings &s) { EXPECT_TRUE(s.printSet->mHDT->bnShowStartEndLine); }},
    };
    for (const KindCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own settings, so nothing written by one kind can satisfy the check of
        // the next.
        ViewSettings s;
        s.printSet->Flag = c.kind;
        s.printSet->mHDT->HdFree = QStringLiteral("LOG,NAM,");
        s.printSet->mHDT->TStyle = 5;
        ChartKindTab t(*s.printSet, s);
        t.load();
        t.TxtBT->setText(QStringLiteral("某工程进度计划"));
        t.ShowTL->setChecked(true);
        c.edit(t);
        ASSERT_EQ(t.refusal(), QString());
        t.apply();
        EXPECT_EQ(s.printSet->Ttext(), QStringLiteral("某工程进度计划"));
        EXPECT_TRUE(s.printSet->bShowHdtTL);
        c.check(s);
    }
}

TEST_F(ChartKindTabTest, AnUntouchedOkChangesNothing)
{
    // These stored values are ones the tab would not write itself or would refuse if typed: an
    // interval of 0 where 1 is the least, 9 decimals where 6 is the most, a radius of 0 where 4 is
    // the least, and an unknown network style. An untouched OK must neither refuse nor correct
    // them.
    hdt.HdFree = QStringLiteral("HOL,SCH,FRE,LOG,");
    hdt.TStyle = 2;
    hdt.intHorLineInterval = 0;
    hdt.setHdtBarHeightCM(0.125f);
    dwlt.RowHeight = 480;
    dwlt.txtAli = 7;
    print.mSWLT->Pstyle = QStringLiteral("未知");
    print.ZDecimal = 9;
    settings.DwltNodeSize = 0;
    for (DrawType kind : {横道图, 单代号, 双代号, 资源图, 画WBS树, 其他}) {
        SCOPED_TRACE(int(kind));
        // open() sets the flag too, but it has to be set before the snapshot is taken, or the
        // change of kind itself could count as a changed member.
        print.Flag = kind;
        const PrintSetMembers before = printSetMembers(print);
        ChartKindTab &t = open(kind);
        EXPECT_EQ(t.refusal(), QString());
        t.apply();
        EXPECT_EQ(changedMembers(before, printSetMembers(print)), QStringList());
        // The radius belongs to ViewSettings, outside the PrintSet that the snapshot is taken
        // from, so it is checked separately.
        EXPECT_EQ(settings.DwltNodeSize, 0);
    }
}

TEST_F(ChartKindTabTest, KeepsTheBarChartFlagsItCannotEdit)
{
    hdt.HdFree = QStringLiteral("LOG,FRE,SCH,NAM,");
    hdt.TStyle = 2;
    ChartKindTab &t = open(横道图);
    // Under style 2 the two boxes are shown cleared and disabled although FRE and SCH are stored.
    // Writing the boxes as shown would lose both flags, so apply() must keep them and drop just
    // NAM, whose box was cleared.
    EXPECT_FALSE(t.Check1[1]->isChecked() || t.Check1[1]->isEnabled());
    EXPECT_FALSE(t.Check1[2]->isChecked() || t.Check1[2]->isEnabled());
    t.ChkHdtName->setChecked(false);
    t.apply();
    EXPECT_EQ(hdt.HdFree, QStringLiteral("LOG,FRE,SCH,"));
}

TEST_F(ChartKindTabTest, WritesTheFlagsOfThePlanStyleAsShown)
{
    hdt.HdFree = QStringLiteral("LOG,FRE,SCH,NAM,");
    ChartKindTab &t = open(横道图);
    t.Check1[2]->setChecked(false);
    t.apply();
    EXPECT_EQ(hdt.HdFree, QStringLiteral("LOG,FRE,NAM,"));
}

// box is a pointer to a member, not to a widget: the table is built before any tab exists, and
// each pass applies it to the tab it has just opened.
struct RefusalCase
{
    const char *name;
    DrawType kind;
    QLineEdit *ChartKindTab::*box;
    QString typed;
    QString message;
};

TEST_F(ChartKindTabTest, RefusesAnInvalidFieldNamingItAndWritesNothing)
{
    const QString row = QStringLiteral("行高必须大于0.2厘米且不超过10厘米。");
    const QString radius = QStringLiteral("节点半径必须在4到50之间。");
    const QString factor = QStringLiteral("线宽系数必须大于0且不超过10。");
    const QString bar = QStringLiteral("横道高度必须在0到10厘米之间。");
    const QString comBar = QStringLiteral("非关键工作高度必须在0到10厘米之间。");
    const RefusalCase cases[] = {
        {"row height 0.2", 双代号, &ChartKindTab::txtRow, QStringLiteral("0.2"), row},
        {"row height without a number", 双代号, &ChartKindTab::txtRow, QStringLiteral("高"), row},
        {"row height 10.01", 双代号, &ChartKindTab::txtRow, QStringLiteral("10.01"), row},
        {"node radius 3", 双代号, &ChartKindTab::Text4, QStringLiteral("3"), radius},
        {"node radius 51", 双代号, &ChartKindTab::Text4, QStringLiteral("51"), radius},
        {"line factor 0", 双代号, &ChartKindTab::txtLineWidth, QStringLiteral("0"), factor},
        {"line factor 99999999999", 双代号, &ChartKindTab::txtLineWidth, QStringLiteral("99999999999"), factor},
        {"bar height 11", 横道图, &ChartKindTab::TxtHt, QStringLiteral("11"), bar},
        {"non-critical bar height 99999", 双代号, &ChartKindTab::txtBarH, QStringLiteral("99999"), comBar},
        {"decimals -1", 资源图, &ChartKindTab::txtDecimalNum, QStringLiteral("-1"), QStringLiteral("小数位数必须在0到6之间。")},
    };
    for (const RefusalCase &c : cases) {
        SCOPED_TRACE(c.name);
        print.Flag = c.kind;
        const PrintSetMembers before = printSetMembers(print);
        const ViewSettings kept = settings;
        ChartKindTab &t = open(c.kind);
        // A valid edit goes in beside the bad one, so a partial write would show up as a changed
        // title.
        t.TxtBT->setText(QStringLiteral("改过的标题"));
        (t.*c.box)->setText(c.typed);
        EXPECT_EQ(t.refusal(), c.message);
        EXPECT_EQ(changedMembers(before, printSetMembers(print)), QStringList());
        EXPECT_EQ(settings.DwltNodeSize, kept.DwltNodeSize);
        EXPECT_EQ(settings.dwltLineWidth, kept.dwltLineWidth);
    }
    // The HOL flag must be stored before opening, because without it the interval box is disabled.
    // The typed 40000 is above the limit of 32767.
    hdt.HdFree = QStringLiteral("HOL,");
    ChartKindTab &bars = open(横道图);
    bars.txtHorInterval->setText(QStringLiteral("40000"));
    EXPECT_EQ(bars.refusal(), QStringLiteral("间隔行数必须在1到32767之间。"));
}

TEST_F(ChartKindTabTest, SpinnersStepTheirBoxesWithinTheirRules)
{
    ChartKindTab &t = open(双代号);
    // One click steps the row height by 0.1, and the spinner stops at 0.2: 0.3 goes to 0.2, a
    // second click down changes nothing, and a click up returns to 0.3.
    t.txtRow->setText(QStringLiteral("0.3"));
    QTest::mouseClick(t.UpDown7->downButton(), Qt::LeftButton);
    EXPECT_EQ(t.txtRow->text(), QStringLiteral("0.2"));
    QTest::mouseClick(t.UpDown7->downButton(), Qt::LeftButton);
    EXPECT_EQ(t.txtRow->text(), QStringLiteral("0.2"));
    QTest::mouseClick(t.UpDown7->upButton(), Qt::LeftButton);
    EXPECT_EQ(t.txtRow->text(), QStringLiteral("0.3"));

    t.Text4->setText(QStringLiteral("50"));
    QTest::mouseClick(t.upR->upButton(), Qt::LeftButton);
    EXPECT_EQ(t.Text4->text(), QStringLiteral("50"));

    ChartKindTab &resource = open(资源图);
    // 7 lies above the limit of 6 decimals and the box replaces it with 2 as soon as the text is
    // set, with no click or change of focus. The limit itself is accepted, and the spinner does
    // not step past it.
    resource.txtDecimalNum->setText(QStringLiteral("7"));
    EXPECT_EQ(resource.txtDecimalNum->text(), QStringLiteral("2"));
    resource.txtDecimalNum->setText(QStringLiteral("6"));
    QTest::mouseClick(resource.UpDown3->upButton(), Qt::LeftButton);
    EXPECT_EQ(resource.txtDecimalNum->text(), QStringLiteral("6"));
}

TEST_F(ChartKindTabTest, BoxesCorrectThemselvesWhenTheFocusLeavesAndWriteOnlyOnOk)
{
    hdt.HdFree = QStringLiteral("HOL,");
    hdt.intHorLineInterval = 4;
    ChartKindTab &t = open(横道图);
    t.show();
    // The corrections depend on a box losing the keyboard focus, and Qt gives focus to widgets of
    // an active window, so the test cannot go on until the tab is shown and active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    const auto typeAndLeave = [&t](QLineEdit *edit, const QString &text) {
        edit->setFocus();
        // Selecting the old text first makes the typed keys replace it instead of being added to
        // it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        t.TxtBT->setFocus();
    };
    typeAndLeave(t.TxtHt, QStringLiteral("0.05"));
    EXPECT_EQ(t.TxtHt->text(), QStringLiteral("0.1"));
    typeAndLeave(t.txtBarH, QStringLiteral("0"));
    EXPECT_EQ(t.txtBarH->text(), QStringLiteral("0.1"));
    typeAndLeave(t.txtHorInterval, QStringLiteral("-3"));
    EXPECT_EQ(t.txtHorInterval->text(), QStringLiteral("1"));
    // The box already shows 1, but the model must keep its 4 until apply().
    EXPECT_EQ(hdt.intHorLineInterval, 4);
    t.apply();
    EXPECT_EQ(hdt.intHorLineInterval, 1);
    EXPECT_FLOAT_EQ(hdt.HdtBarHeightCM(), 0.1f);
    EXPECT_FLOAT_EQ(hdt.HdtComBarHCM(), 0.1f);
}

TEST_F(ChartKindTabTest, EnablingFollowsTheCheckBoxes)
{
    hdt.HdFree = QString();
    ChartKindTab &t = open(横道图);
    EXPECT_FALSE(t.txtHorInterval->isEnabled() || t.comHorLineType->isEnabled() || t.Check2->isEnabled());
    // click() is used instead of setChecked() because it also emits clicked(), as a user's click
    // would.
    t.Check1[0]->click();
    EXPECT_TRUE(t.Check2->isEnabled());
    t.Check2->setChecked(true);
    t.Check1[0]->click();
    EXPECT_FALSE(t.Check2->isEnabled());
    t.apply();
    // Check2 was ticked and then disabled again by Check1[0]. Disabling does not clear it, so its
    // tick is still written.
    EXPECT_TRUE(print.SetRelC);

    dwlt.Pstyle = QStringLiteral("无数字");
    ChartKindTab &network = open(双代号);
    EXPECT_FALSE(network.Text4->isEnabled() || network.upR->isEnabled() || network.la4->isEnabled());
    network.ckNodeNum->click();
    EXPECT_TRUE(network.Text4->isEnabled() && network.upR->isEnabled() && network.la4->isEnabled());
}

TEST_F(ChartKindTabTest, RecoloursNodesOfCriticalWorksAndSkipsMissingNodes)
{
    print.WYBC = 0x111111;
    print.WGJC = 0x0000FF;
    networkNode(1);
    networkNode(2);
    networkNode(3);
    // Node 7 does not exist, so the recolouring has to pass over that end and still colour node 1.
    // Work 2 is not critical, so its nodes 2 and 3 get the ordinary colour WYBC, while node 1 gets
    // WGJC.
    networkWork(1, 1, 7);
    networkWork(2, 2, 3, false);
    ChartKindTab &t = open(双代号);
    t.apply();
    EXPECT_EQ(dwlt.dNodes->Item(QStringLiteral("1"))->color, 0x0000FF);
    EXPECT_EQ(dwlt.dNodes->Item(QStringLiteral("2"))->color, 0x111111);
    EXPECT_EQ(dwlt.dNodes->Item(QStringLiteral("3"))->color, 0x111111);
}

TEST_F(ChartKindTabTest, AChangedAlignmentPlacesEveryLabelAfresh)
{
    const CTaskPtr work = networkWork(1, 1, 2);
    ChartKindTab &t = open(双代号);
    // An OK with the alignment unchanged must leave a label where it was moved to. The second tab
    // changes the alignment, which resets the offsets to 0, 0 and 999 and keeps the third value,
    // 7.
    t.apply();
    EXPECT_EQ(work->TxtMouseOffset, (RECT {5, 6, 7, 8}));
    ChartKindTab &changed = open(双代号);
    changed.comTxtAli->setCurrentIndex(1);
    changed.apply();
    EXPECT_EQ(work->TxtMouseOffset, (RECT {0, 0, 7, 999}));
    EXPECT_EQ(dwlt.txtAli, 1);
}

TEST_F(ChartKindTabTest, AnEditedRowHeightIsWritten)
{
    dwlt.RowHeight = 480;
    ChartKindTab &t = open(双代号);
    // 480 / 567 is 0.847, shown as 0.85. Converting that text back would not give 480, so the
    // stored height is replaced after an edit alone; the edited 1 becomes 567.
    EXPECT_EQ(t.txtRow->text(), QStringLiteral("0.85"));
    t.txtRow->setText(QStringLiteral("1"));
    t.apply();
    EXPECT_EQ(dwlt.RowHeight, 567);
}

} // namespace
} // namespace varo
