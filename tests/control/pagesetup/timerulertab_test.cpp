/*
 * Tests the tab that edits the time ruler: unit, format and count for the main and the second row,
 * ruler height, and several switches. load() fills the fields from the page model, refusal() names
 * the first field that cannot be accepted or returns an empty string, and apply() writes the
 * fields back. Until apply() runs, the model must stay as it was, even though the preview is
 * already drawn from the edited fields. Tests prove this by comparing snapshots of the model's
 * members.
 */
#include "pagesetup/timerulertab.h"

#include "axistesting.h"
#include "device/printset.h"
#include "device/recordingsurface.h"
#include "model/ccalendar.h"
#include "model/cproject.h"
#include "printsetmembers.h"
#include "qstringprinter.h"
#include "ui/picturebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace varo {

namespace {

/*!
 * A bar chart from S = 2024-01-01 at 20 pixels a day: months with the
 * format "2001年1月" in the main row, days in the second, a segment of ten
 * days at S + 30 with weeks, and a ruler height of 1.234 cm.
 */
class TimeRulerTabTest : public ::testing::Test
{
protected:
    static double s() { return axistesting::serial(2024, 1, 1); }

    // Ruler(0) is the second row, MainRuler() the main one, and the segment inserted here becomes
    // Ruler(1). The tab is constructed before this body runs, so a test has to call load() before
    // it looks at the fields.
    TimeRulerTabTest()
    {
        CRulerSet &axis = *view->RulerSet;
        axis.Ruler(0)->setStartDate(s());
        axis.Ruler(0)->setUnitX(20);
        set(*axis.Ruler(0), u"天"_qs, u"1,2,3-31"_qs, 1);
        set(*axis.MainRuler(), u"月"_qs, u"2001年1月"_qs, 1);
        set(*axis.InsertRuler(s() + 30, 10), u"周"_qs, u"16"_qs, 2);
        view->SetLeftDay(s());
        view->TimeRulerHeight = 1.234f;
        // The model shares this object, so tests can read through view what the tab wrote through
        // ps.
        ps.mHDT = view;
        ps.Flag = 横道图;
        ps.Device = 窗体;
        ps.bShowTimeScale = true;
        FontType font;
        font.FontName = u"DejaVu Sans"_qs;
        font.FontSize = 8;
        ps.setTimeFont(font);
        project.StartDate = s();
        project.restTime = 60;
    }

    static void set(CTimeRuler &ruler, const QString &unit, const QString &format, int16_t interval)
    {
        ruler.setScales(unit);
        ruler.setStyle(format);
        ruler.setInterval(interval);
    }

    static QStringList items(const QComboBox &box)
    {
        QStringList texts;
        for (int i = 0; i < box.count(); ++i)
            texts << box.itemText(i);
        return texts;
    }

    //! The labels the preview draws.
    QStringList previewLabels(TimeRulerTab &tab)
    {
        // Records drawing calls instead of painting, which lets labels be compared as text without
        // reading pixels.
        gfx::RecordingSurface rec;
        tab.drawPreview(rec, QSize(355, 46));
        QStringList texts;
        for (const auto &call : rec.calls())
            if (!call.text.isEmpty())
                texts << call.text;
        return texts;
    }

    std::shared_ptr<CHDT> view = std::make_shared<CHDT>();
    PrintSet ps;
    CProject project;
    CCalendar calendar;
    // Lives outside the page model, so the member snapshots do not cover it and tests check it
    // separately.
    int16_t verticalLines = 0;
    // The last argument is the index of the ruler edited in the second row; 0 is the base ruler, 1
    // the inserted segment. The tab must be declared after the members it is given.
    TimeRulerTab tab{ps, project, calendar, verticalLines, 0};
};

} // namespace

TEST_F(TimeRulerTabTest, LoadShowsTheRulersAndTheirUnitsFormats)
{
    tab.load();
    EXPECT_EQ(u"月"_qs, tab.Combo2[0]->currentText());
    EXPECT_EQ(u"2001年1月"_qs, tab.Combo3[0]->currentText());
    EXPECT_EQ(9, tab.Combo3[0]->count());
    EXPECT_EQ(u"天"_qs, tab.Combo2[1]->currentText());
    EXPECT_EQ(u"1,2,3-31"_qs, tab.Combo3[1]->currentText());
    EXPECT_EQ(7, tab.Combo2[0]->count()) << "the main ruler offers 无";
    EXPECT_EQ(6, tab.Combo2[1]->count());
    // The height is shown with two decimals, so 1.234 reads 1.23. Writing the shown text back
    // untouched would change the model.
    EXPECT_EQ(u"1.23"_qs, tab.Text5->text());

    tab.Combo2[0]->setCurrentText(u"季度"_qs);
    EXPECT_EQ((QStringList{u"第一季度"_qs, u"第1季度"_qs, u"1,2,3,4"_qs, u"Q1,Q2,Q3,Q4"_qs}), items(*tab.Combo3[0]));
    EXPECT_EQ(0, tab.Combo3[0]->currentIndex());
    tab.Combo2[0]->setCurrentText(u"无"_qs);
    EXPECT_EQ(QStringList{u"无"_qs}, items(*tab.Combo3[0]));
    EXPECT_FALSE(tab.Combo3[0]->isEnabled());
}

// A stored unit or format outside the standard lists must still be shown and kept. Such a format
// is added at the end: 旧格式 follows "M1,M2,M3...", the last standard month format. The unit 双周 has
// no standard formats, so its stored one has to be offered from the model.
TEST_F(TimeRulerTabTest, UntouchedApplyChangesNothingEvenForUnknownEntries)
{
    const struct
    {
        const char16_t *unit;
        const char16_t *format;
        QStringList shownFormats;
    } cases[] = {
        {u"月", u"2001年1月", {u"M1,M2,M3..."_qs}},
        {u"月", u"旧格式", {u"M1,M2,M3..."_qs, u"旧格式"_qs}},
        {u"双周", u"第1双周", {u"第1双周"_qs}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.format).toStdString());
        set(*view->RulerSet->MainRuler(), QString::fromUtf16(c.unit), QString::fromUtf16(c.format), 3);
        const PrintSetMembers before = printSetMembers(ps);
        tab.load();
        EXPECT_EQ(QString::fromUtf16(c.unit), tab.Combo2[0]->currentText());
        EXPECT_EQ(QString::fromUtf16(c.format), tab.Combo3[0]->currentText());
        const QStringList formats = items(*tab.Combo3[0]);
        // Compares the tail of the list, as long as the expected one, so the standard formats
        // before it need not be repeated here.
        EXPECT_EQ(c.shownFormats, formats.mid(formats.size() - c.shownFormats.size()));
        EXPECT_EQ(QString(), tab.refusal());
        tab.apply();
        EXPECT_EQ(QStringList(), changedMembers(before, printSetMembers(ps)));
        EXPECT_EQ(0, verticalLines);
    }
}

TEST_F(TimeRulerTabTest, EditsIncludingTheTimeScaleSwitchWaitForApply)
{
    tab.load();
    const PrintSetMembers before = printSetMembers(ps);
    tab.Combo2[0]->setCurrentText(u"年"_qs);
    tab.Combo3[0]->setCurrentText(u"第1年"_qs);
    tab.Text6[1]->setText(u"3.5"_qs);
    tab.Text5->setText(u"1.5厘米"_qs);
    tab.Check5[0]->setChecked(true);
    tab.Check5[1]->setChecked(true);
    tab.ckVerti->setChecked(true);
    // Switching the time scale off disables dependent boxes but does not clear them: ckVerti stays
    // checked, and apply() still sets verticalLines to 1.
    tab.CheckShowTimeScale->setChecked(false);
    EXPECT_FALSE(tab.ckVerti->isEnabled());
    EXPECT_FALSE(tab.Check5[2]->isEnabled());
    EXPECT_EQ(QStringList(), changedMembers(before, printSetMembers(ps)));
    EXPECT_EQ(0, verticalLines);

    // Asked before apply(), the order in which the fields are known to be acceptable when they are
    // written.
    ASSERT_EQ(QString(), tab.refusal());
    tab.apply();
    const CRulerSet &axis = *view->RulerSet;
    EXPECT_EQ(u"年"_qs, axis.MainRuler()->Scales());
    EXPECT_EQ(u"第1年"_qs, axis.MainRuler()->style());
    EXPECT_EQ(4, axis.Ruler(0)->Interval()) << "3.5 rounds half to even";
    EXPECT_FLOAT_EQ(1.5f, ps.TimeRulerHeight());
    EXPECT_TRUE(ps.SetDownTatal);
    EXPECT_TRUE(axis.ShowDays());
    EXPECT_FALSE(ps.bShowTimeScale);
    EXPECT_EQ(1, verticalLines);
}

TEST_F(TimeRulerTabTest, CountBoxCorrectsZeroAndTooMany)
{
    tab.load();
    const struct
    {
        const char16_t *typed;
        const char16_t *shown;
    } cases[] = {{u"0", u"1"}, {u"", u"1"}, {u"200", u"160"}, {u"2.5", u"2.5"}};
    // setText() emits textChanged() but not textEdited(), so a correction tied to the latter would
    // not run here.
    for (const auto &c : cases) {
        tab.Text6[0]->setText(QString::fromUtf16(c.typed));
        EXPECT_EQ(QString::fromUtf16(c.shown), tab.Text6[0]->text());
    }
    tab.apply();
    // The last text, "2.5", stayed in the box as typed; rounding half to even to 2 happens on the
    // way to the model.
    EXPECT_EQ(2, view->RulerSet->MainRuler()->Interval());
}

TEST_F(TimeRulerTabTest, BadIntervalOrHeightIsRefusedAndChangesNothing)
{
    const struct
    {
        // 0 and 1 are the count boxes of the main and second row, 2 is the height box.
        int field;
        const char16_t *text;
        const char16_t *named;
    } cases[] = {
        {0, u"0.5", u"主要时间刻度"}, {1, u"-3", u"次要时间刻度"}, {2, u"厘米", u"标尺高度"}, {2, u"-1", u"标尺高度"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        // Loading again replaces the bad text of the previous case, which would otherwise be the
        // field refused.
        tab.load();
        const PrintSetMembers before = printSetMembers(ps);
        QLineEdit *box = c.field < 2 ? tab.Text6[c.field] : tab.Text5;
        box->setText(QString::fromUtf16(c.text));
        EXPECT_TRUE(tab.refusal().startsWith(QString::fromUtf16(c.named))) << tab.refusal().toStdString();
        EXPECT_EQ(QStringList(), changedMembers(before, printSetMembers(ps)));
    }
}

// The format "2001年1月" is a pattern shown by example: with the axis starting in January 2024, the
// label drawn is 2024年1月. Drawing uses the field values, yet the model must compare equal
// afterwards.
TEST_F(TimeRulerTabTest, PreviewFollowsTheFieldsAndLeavesNoTrace)
{
    tab.load();
    const PrintSetMembers before = printSetMembers(ps);
    EXPECT_TRUE(previewLabels(tab).contains(u"2024年1月"_qs));

    tab.Combo3[0]->setCurrentText(u"Jan"_qs);
    const QStringList labels = previewLabels(tab);
    EXPECT_FALSE(labels.contains(u"2024年1月"_qs));
    EXPECT_TRUE(labels.contains(u"Jan"_qs)) << labels.join(u' ').toStdString();

    tab.Text6[1]->setText(u"-1"_qs);
    EXPECT_EQ(QStringList(), previewLabels(tab)) << "no preview while a count is invalid";
    EXPECT_EQ(QStringList(), changedMembers(before, printSetMembers(ps)));
}

TEST_F(TimeRulerTabTest, PreviewPictureIsRedrawnAndHalvedForOneRow)
{
    tab.load();
    // Taken while both rows are shown, as the measure for the halved height below.
    const int full = tab.Picture2->height();
    // Counts dark pixels of the current picture at each call, so a different count after an edit
    // shows that the picture was redrawn without an explicit request.
    const auto inked = [&] {
        const QImage &picture = tab.Picture2->picture();
        int dark = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                dark += qGray(picture.pixel(x, y)) < 128;
        return dark;
    };
    const int months = inked();
    EXPECT_GT(months, 0);
    tab.Combo3[0]->setCurrentText(u"M1,M2,M3..."_qs);
    EXPECT_NE(months, inked());

    tab.Combo2[0]->setCurrentText(u"无"_qs);
    // One remaining row gets half the height, rounded up: a height of 47 would become 47 - 23 =
    // 24.
    EXPECT_EQ(full - full / 2, tab.Picture2->height());
    tab.Check5[1]->setChecked(true);
    EXPECT_EQ(full, tab.Picture2->height());
}

// A picked segment counts on the window alone. With index 1 the second row shows the segment's
// weeks there and the main row is locked; in the print preview the same index shows the base
// ruler's days and the main row can be edited.
TEST_F(TimeRulerTabTest, PickedSegmentIsEditedWithTheMainRowReadOnly)
{
    const struct
    {
        DeviceType device;
        const char16_t *secondUnit;
        bool mainEnabled;
    } cases[] = {{窗体, u"周", false}, {打印预览, u"天", true}};
    for (const auto &c : cases) {
        ps.Device = c.device;
        TimeRulerTab picked(ps, project, calendar, verticalLines, 1);
        picked.load();
        EXPECT_EQ(QString::fromUtf16(c.secondUnit), picked.Combo2[1]->currentText());
        EXPECT_EQ(c.mainEnabled, picked.Combo2[0]->isEnabled());
        EXPECT_EQ(c.mainEnabled, picked.Combo3[0]->isEnabled());
        EXPECT_EQ(c.mainEnabled, picked.Text6[0]->isEnabled());
    }
    ps.Device = 窗体;
    TimeRulerTab picked(ps, project, calendar, verticalLines, 1);
    picked.load();
    picked.Text6[1]->setText(u"5"_qs);
    picked.apply();
    // The segment goes from 2 to 5, while the base ruler keeps its 1 and the main row its format.
    EXPECT_EQ(5, view->RulerSet->Ruler(1)->Interval());
    EXPECT_EQ(1, view->RulerSet->Ruler(0)->Interval());
    EXPECT_EQ(u"2001年1月"_qs, view->RulerSet->MainRuler()->style());
}

// ps.mHDT is still set from the fixture, so the tab must go by the chart kind in Flag and not by
// whether a bar chart exists. With no ruler to show, the empty fields must not be refused or
// written.
TEST_F(TimeRulerTabTest, ChartsWithoutTimeAxisLoadAndWriteNothing)
{
    ps.mSWLT = std::make_shared<CSWLT>();
    ps.Flag = 单代号;
    const PrintSetMembers before = printSetMembers(ps);
    tab.load();
    EXPECT_EQ(0, tab.Combo2[0]->count());
    EXPECT_EQ(QString(), tab.refusal());
    tab.apply();
    EXPECT_EQ(QStringList(), changedMembers(before, printSetMembers(ps)));
}

} // namespace varo
