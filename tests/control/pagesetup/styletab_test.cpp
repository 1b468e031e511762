/*
 * Exercises the tab for bar colours and fill styles against a real page model and a scripted
 * colour dialog. load() copies the model into swatches and picture lists, edits stay in those
 * widgets, and apply() writes them back. Most checks compare a snapshot of the model's members
 * from before with one from after, so an unexpected write to another member shows up too. The
 * sample pictures are checked by their pixels.
 */
#include "pagesetup/styletab.h"

#include "device/printset.h"
#include "pagesetup/colorswatch.h"
#include "pagesetup/fillstylelist.h"
#include "printsetmembers.h"
#include "qstringprinter.h"
#include "scriptedchoosers.h"

#include <QTest>
#include <gtest/gtest.h>

namespace varo {

namespace {

//! A bar-chart page model with a black critical colour and a style in every list.
class StyleTabTest : public ::testing::Test
{
protected:
    // The tab is a member and so already exists when this body runs; the values set here reach its
    // widgets through load().
    StyleTabTest()
    {
        ps.mHDT = std::make_shared<CHDT>();
        ps.WGJC = 0;
        ps.WYBC = 0x00FF00;
        ps.WdoneC = 0x0000FF;
        ps.ZYC = 0x808080;
        ps.WfreeC = 0xFF0000;
        ps.StyleGJ = 0;
        ps.StyleYB = 1;
        ps.StyleDone = 4;
        ps.StyleZY = 7;
        ps.StyleFree = 2;
        ps.StyleBorder = 2;
    }

    PrintSet ps;
    ScriptedColorChooser colors;
    // Must follow ps and colors, which its constructor takes.
    StyleTab tab{ps, colors};
};

//! Lengths of the runs of dark pixels down column \a x of \a image.
QList<int> darkRuns(const QImage &image, int x)
{
    QList<int> runs;
    int run = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Grey below 128 counts as dark, so faintly smoothed edges do not lengthen a run.
        if (qGray(image.pixel(x, y)) < 128) {
            ++run;
        } else if (run) {
            runs << run;
            run = 0;
        }
    }
    // A run that reaches the bottom row has no light pixel after it to close it.
    if (run)
        runs << run;
    return runs;
}

} // namespace

TEST_F(StyleTabTest, UntouchedApplyChangesNothing)
{
    tab.load();
    const PrintSetMembers before = printSetMembers(ps);
    EXPECT_EQ(QString(), tab.refusal());
    tab.apply();
    EXPECT_EQ(QStringList(), changedMembers(before, printSetMembers(ps)));
    // Black is stored as 0 and must survive as a colour, not be taken for an unset one.
    EXPECT_EQ(0, ps.WGJC);
}

// The stored values 8, -1 and 3 have no entry in their lists. Writing back the index -1, or a
// default, would lose them, so apply() has to leave such a style alone.
TEST_F(StyleTabTest, StoredStyleWithoutPictureShowsNoSelectionAndIsKept)
{
    const struct
    {
        int row;
        int16_t PrintSet::*style;
        int16_t stored;
    } cases[] = {{0, &PrintSet::StyleGJ, 8}, {3, &PrintSet::StyleZY, -1}, {5, &PrintSet::StyleBorder, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        ps.*c.style = c.stored;
        tab.load();
        EXPECT_EQ(-1, tab.ImageCombo1[c.row]->currentIndex());
        // Changing another row proves that apply() did write, and skipped just the style without a
        // picture.
        tab.ImageCombo1[1]->setCurrentIndex(5);
        tab.apply();
        EXPECT_EQ(c.stored, ps.*c.style);
        EXPECT_EQ(5, ps.StyleYB);
    }
}

TEST_F(StyleTabTest, ColoursAndStylesAreWrittenOnlyOnApply)
{
    tab.load();
    const PrintSetMembers before = printSetMembers(ps);
    // Answers are used in order: the colour goes to swatch 1, the cancel to swatch 4.
    colors.answerNext(0x123456);
    colors.answerNext(std::nullopt);
    tab.chooseColor(1);
    tab.chooseColor(4);
    tab.ImageCombo1[3]->setCurrentIndex(6);
    tab.ImageCombo1[5]->setCurrentIndex(0);
    EXPECT_EQ(0x123456, tab.picture3[1]->color());
    EXPECT_EQ(0xFF0000, tab.picture3[4]->color()) << "a cancelled dialog keeps the swatch";
    EXPECT_EQ(QStringList(), changedMembers(before, printSetMembers(ps)));

    tab.apply();
    // Colours are listed in decimal: 0x00FF00 is 65280 and 0x123456 is 1193046.
    EXPECT_EQ((QStringList{u"StyleBorder: 2 -> 0"_qs, u"StyleZY: 7 -> 6"_qs, u"WYBC: 65280 -> 1193046"_qs}),
              changedMembers(before, printSetMembers(ps)));
}

TEST_F(StyleTabTest, ClickOnSwatchOffersTheDialogFromItsColour)
{
    tab.load();
    colors.answerNext(0x00FFFF);
    QTest::mouseClick(tab.picture3[2], Qt::LeftButton);
    EXPECT_EQ(1, colors.shownCount());
    EXPECT_EQ(0x00FFFF, tab.picture3[2]->color());
    colors.answerNext(std::nullopt);
    QTest::mouseClick(tab.picture3[0], Qt::LeftButton);
    // The previous answer was 0x00FFFF, so 0 here can come from the clicked swatch but not from a
    // remembered choice.
    EXPECT_EQ(0, colors.Color) << "the dialog starts from the black swatch";
    EXPECT_EQ(0, tab.picture3[0]->color());
}

TEST(FillStyleList, SamplesLookAsTheirStyles)
{
    const struct
    {
        FillStyleList::Kind kind;
        int style;
        QList<int> runs;
    } cases[] = {
        {FillStyleList::Bars, 0, {14}},       // solid
        {FillStyleList::Bars, 1, {1, 1}},     // outline only
        {FillStyleList::Bars, 3, {14}},       // vertical lines: a column on a line is dark throughout
        {FillStyleList::Border, 0, {1}},      // one thin line
        {FillStyleList::Border, 1, {3, 1}},   // thick above thin
        {FillStyleList::Border, 2, {1, 3}},   // thin above thick
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.style);
        const QImage sample = FillStyleList::sample(c.kind, c.style);
        EXPECT_EQ(c.kind == FillStyleList::Bars ? QSize(114, 20) : QSize(138, 17), sample.size());
        // Column 50 lies inside the sample. For vertical lines it may fall between two lines, so
        // the loop looks up to ten columns further for a fully dark one; if there is none, the
        // check below fails.
        int x = 50;
        if (c.kind == FillStyleList::Bars && c.style == 3)
            while (darkRuns(sample, x) != c.runs && x < 60)
                ++x;
        EXPECT_EQ(c.runs, darkRuns(sample, x));
    }
    // Horizontal lines: some rows inside the bar are dark across, others light.
    const QImage horizontal = FillStyleList::sample(FillStyleList::Bars, 2);
    // The outline alone gives two runs, as style 1 shows, so more than two means lines inside the
    // bar.
    EXPECT_GT(darkRuns(horizontal, 50).size(), 2);
}

} // namespace varo
