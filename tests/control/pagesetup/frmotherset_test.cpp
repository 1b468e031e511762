/*
 * The tests open frmOtherSet on a small plan, change its cells and pickers, and close it with
 * accept() or reject(). The dialog reads the model when it is built and writes print and remarks
 * on accept(), after its checks have passed. The time window appears in two forms, as dates in the
 * pickers and as day offsets from the plan's start in the model, and much of the file checks the
 * conversion between them.
 */
#include "base/dayserial.h"
#include "document/viewsettings.h"
#include "model/cproject.h"
#include "printsetmembers.h"
#include "pagesetup/frmotherset.h"
#include "qstringprinter.h"
#include "scriptedprompt.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace varo {
namespace {

QDate march(int day)
{
    return QDate(2026, 3, day);
}

/*!
 * A bar chart whose plan starts on 1 March 2026 and is drawn over 10
 * calendar days, 8 of them working days.
 */
class OtherSetTest : public ::testing::Test
{
protected:
    OtherSetTest()
    {
        project.StartDate = vb::toSerial(march(1));
        // The two lengths differ so that a mix-up shows: the pickers must span the 10 calendar
        // days, 1 to 10 March, and not the 8 working days.
        project.restTime = 10;
        project.pjtime = 8;
        print.PriRemarkH = 150;
        print.PriRemarkW = 250;
        print.Device = 打印预览;
    }

    // The model must be prepared before this call. Opening again destroys the previous dialog, so
    // earlier references become invalid.
    frmOtherSet &open()
    {
        dialog = std::make_unique<frmOtherSet>(print, project, remarks, nullptr);
        return *dialog;
    }

    void pick(frmOtherSet &d, const QDate &first, const QDate &last)
    {
        // setChecked() does not emit clicked(), so the handler is called by hand before the dates
        // are set.
        d.Check1->setChecked(true);
        d.Check1Click();
        d.DTPicker1[0]->setDate(first);
        d.DTPicker1[1]->setDate(last);
    }

    ViewSettings settings;
    PrintSet &print = *settings.printSet;
    CHDT &hdt = *print.mHDT;
    CProject project;
    QStringList remarks;
    std::unique_ptr<frmOtherSet> dialog;
};

TEST_F(OtherSetTest, WithoutAWindowThePickersSpanTheDrawnPlan)
{
    // These offsets belong to a window that is switched off. The pickers must ignore them and show
    // the whole plan, and OK must still leave them stored.
    hdt.StartTimeRegion = 3;
    hdt.EndTimeRegion = 6;
    frmOtherSet &d = open();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("其它设置"));
    EXPECT_FALSE(d.Check1->isChecked());
    EXPECT_FALSE(d.DTPicker1[0]->isEnabled());
    EXPECT_EQ(d.DTPicker1[0]->date(), march(1));
    EXPECT_EQ(d.DTPicker1[1]->date(), march(10));
    EXPECT_EQ(d.cellText(12), QStringLiteral("10"));
    EXPECT_EQ(d.cellText(16), QStringLiteral("2026-03-10"));
    d.accept();
    EXPECT_TRUE(d.qOK);
    EXPECT_FALSE(hdt.blnTimeRegion);
    EXPECT_EQ(hdt.StartTimeRegion, 3);
    EXPECT_EQ(hdt.EndTimeRegion, 6);
}

// The window's calendars name months and weekdays in the control's language.
TEST_F(OtherSetTest, TheWindowsCalendarsSpeakChinese)
{
    const QLocale kept;
    // An English default locale proves that the calendars set their own language. The default is
    // shared by the whole process, so it is put back at the end.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    frmOtherSet &d = open();
    for (QDateEdit *picker : d.DTPicker1)
        EXPECT_EQ(picker->calendarWidget()->locale(), QLocale(QLocale::Chinese, QLocale::China));
    QLocale::setDefault(kept);
}

TEST_F(OtherSetTest, AWindowIsStoredAsDayOffsetsAndShownAgain)
{
    frmOtherSet &d = open();
    pick(d, march(5), march(9));
    d.accept();
    EXPECT_TRUE(hdt.blnTimeRegion);
    // The start is stored as days after the plan's first day and the end as the day after the last
    // one: 5 March is 4, and 9 March is 8 + 1 = 9. The difference, 5, is the duration shown in
    // cell 12.
    EXPECT_EQ(hdt.StartTimeRegion, 4);
    EXPECT_EQ(hdt.EndTimeRegion, 9);

    frmOtherSet &again = open();
    EXPECT_TRUE(again.Check1->isChecked());
    EXPECT_TRUE(again.DTPicker1[1]->isEnabled());
    EXPECT_EQ(again.DTPicker1[0]->date(), march(5));
    EXPECT_EQ(again.DTPicker1[1]->date(), march(9));
    const QStringList period = {again.cellText(11), again.cellText(12), again.cellText(13),
                                again.cellText(14), again.cellText(15), again.cellText(16)};
    EXPECT_EQ(period, (QStringList {QStringLiteral("总工期"), QStringLiteral("5"), QStringLiteral("开始日期"),
                                     QStringLiteral("2026-03-05"), QStringLiteral("结束日期"),
                                     QStringLiteral("2026-03-09")}));
    again.accept();
    EXPECT_EQ(remarks.mid(11, 6), period);
}

TEST_F(OtherSetTest, PicksOutsideTheDrawnPlanAreKeptWithinIt)
{
    frmOtherSet &d = open();
    pick(d, QDate(2026, 2, 20), march(25));
    d.accept();
    // 20 February is moved up to 1 March, offset 0, and 25 March back to 10 March, whose end
    // offset is 10.
    EXPECT_EQ(hdt.StartTimeRegion, 0);
    EXPECT_EQ(hdt.EndTimeRegion, 10);
}

TEST_F(OtherSetTest, AnEndBeforeTheStartIsRefusedAndNothingIsWritten)
{
    // The list is filled to its full 23 entries beforehand, because opening the dialog extends a
    // shorter list and that would look like a write.
    remarks = QStringList(23, QStringLiteral("原"));
    const QStringList remarksBefore = remarks;
    const PrintSetMembers before = printSetMembers(print);
    ScriptedPrompt prompt;
    frmOtherSet &d = open();
    pick(d, march(6), march(5));
    d.setCellText(0, QStringLiteral("新"));
    d.ReMarkCombo->setCurrentIndex(1);
    d.accept();
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, QStringLiteral("终止日期不能早于开始日期。"));
    EXPECT_EQ(prompt.shown()[0].icon, Prompt::Critical);
    EXPECT_FALSE(d.qOK);
    EXPECT_EQ(changedMembers(before, printSetMembers(print)), QStringList());
    EXPECT_EQ(remarks, remarksBefore);
}

TEST_F(OtherSetTest, AnUntouchedOkChangesNothing)
{
    hdt.blnTimeRegion = true;
    hdt.StartTimeRegion = 2;
    hdt.EndTimeRegion = 7;
    print.SetRemark = true;
    // The fraction is there to show that an untouched size is not rounded by a round trip through
    // its cell.
    print.PriRemarkH = 150.4f;
    const PrintSetMembers before = printSetMembers(print);
    open().accept();
    EXPECT_EQ(changedMembers(before, printSetMembers(print)), QStringList());
}

TEST_F(OtherSetTest, ThePlacementIsWrittenOnOkOnly)
{
    print.SetRemark = true;
    print.SetRemarkHV = true;
    frmOtherSet &d = open();
    // Index 1 stands for SetRemark with SetRemarkHV set, and index 2 for SetRemark with it clear.
    // Choosing 0 turns the height cell to 0 but leaves the width.
    EXPECT_EQ(d.ReMarkCombo->currentIndex(), 1);
    d.ReMarkCombo->setCurrentIndex(0);
    d.ReMarkComboClick();
    EXPECT_EQ(d.cellText(17), QStringLiteral("0"));
    EXPECT_EQ(d.cellText(18), QStringLiteral("250"));
    d.reject();
    EXPECT_FALSE(d.qOK);
    EXPECT_TRUE(print.SetRemark);

    frmOtherSet &again = open();
    again.ReMarkCombo->setCurrentIndex(2);
    again.ReMarkComboClick();
    EXPECT_EQ(again.cellText(17), QStringLiteral("150"));
    again.accept();
    EXPECT_TRUE(print.SetRemark);
    EXPECT_FALSE(print.SetRemarkHV);
}

TEST_F(OtherSetTest, ASizeIsStoredOnlyWhenBothRoundAboveZero)
{
    const struct
    {
        const char *height;
        // 0.4 rounds to 0 and an empty cell counts as nothing, so the old 150 stays. 0.6 rounds to
        // 1 and passes, but is stored as typed, not rounded.
        float stored;
    } cases[] = {{"0.4", 150}, {"0.6", 0.6f}, {"", 150}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.height);
        print.PriRemarkH = 150;
        frmOtherSet &d = open();
        d.setCellText(17, QString::fromLatin1(c.height));
        d.accept();
        EXPECT_FLOAT_EQ(print.PriRemarkH, c.stored);
        EXPECT_FLOAT_EQ(print.PriRemarkW, 250);
    }
}

TEST_F(OtherSetTest, TextsGoToTheirRemarkEntries)
{
    frmOtherSet &d = open();
    // The list was empty, so opening the dialog alone has extended it to 23 entries.
    EXPECT_EQ(remarks.size(), 23);
    d.setCellText(0, QStringLiteral("工程名称"));
    d.setCellText(8, QStringLiteral("备注：\n第二行"));
    d.setCellText(19, QStringLiteral("设计"));
    d.setCellText(20, QStringLiteral("审核"));
    d.Text1->setPlainText(QStringLiteral("横道图说明文字"));
    d.accept();
    EXPECT_EQ(remarks[0], QStringLiteral("工程名称"));
    EXPECT_EQ(remarks[8], QStringLiteral("备注：\n第二行"));
    // Cells 19 and 20 go two entries further on, to 21 and 22. Cells 17 and 18 hold the remark's
    // size, while remark entries 17 and 18 hold notes, and the bar chart's note goes to 17.
    EXPECT_EQ(remarks[21], QStringLiteral("设计"));
    EXPECT_EQ(remarks[22], QStringLiteral("审核"));
    EXPECT_EQ(remarks[17], QStringLiteral("横道图说明文字"));
    EXPECT_EQ(remarks[18], QString());
}

TEST_F(OtherSetTest, TheResourceChartHasNoNoteTab)
{
    print.Flag = 资源图;
    remarks = QStringList(23, QStringLiteral("说明"));
    frmOtherSet &d = open();
    EXPECT_FALSE(d.SSTab1->isTabVisible(1));
    d.accept();
    // With the note tab hidden, OK must not overwrite either note with the text of an unseen box.
    EXPECT_EQ(remarks[17], QStringLiteral("说明"));
    EXPECT_EQ(remarks[18], QStringLiteral("说明"));
}

TEST_F(OtherSetTest, TheOpenerReportsTheButtonThatClosedTheDialog)
{
    print.Flag = 双代号;
    for (const bool confirm : {true, false}) {
        // ShowOtherSet() blocks until the dialog closes, so the click is queued first and runs
        // inside the dialog's own event loop.
        QTimer::singleShot(0, [confirm] {
            auto *shown = qobject_cast<frmOtherSet *>(QApplication::activeModalWidget());
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->SSTab1->tabText(1), QStringLiteral("双代号说明"));
            QTest::mouseClick(shown->Command1[confirm ? 0 : 1], Qt::LeftButton);
        });
        EXPECT_EQ(ShowOtherSet(print, project, remarks, nullptr), confirm);
    }
}

} // namespace
} // namespace varo
