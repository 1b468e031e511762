/*
 * The tests run a FontTab against a scripted font chooser, so no real dialog opens. The tab loads
 * five fonts into rows, chooseFont() offers a row's font to the chooser and keeps the answer in
 * the row, and apply() writes it to the PrintSet. Snapshots taken before and after show when the
 * model changes.
 */
#include "pagesetup/fonttab.h"

#include "base/fontchooser.h"
#include "device/printset.h"
#include "pagesetup/colorswatch.h"
#include "printsetmembers.h"
#include "qstringprinter.h"
#include "scriptedchoosers.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace varo {

namespace {

FontType font(const QString &name, float size, int32_t color = 0)
{
    FontType f;
    f.FontName = name;
    f.FontSize = size;
    f.FontColor = color;
    return f;
}

//! A page model with five distinct fonts; the work font is struck out and blue.
class FontTabTest : public ::testing::Test
{
protected:
    FontTabTest()
    {
        // The rows follow the order of these setters: 0 title, 1 remark, 2 time, 3 work and 4
        // sign. load() comes last because the rows take their fonts from the model then.
        ps.mHDT = std::make_shared<CHDT>();
        ps.setTitleFont(font(u"黑体"_qs, 16));
        ps.setRemarkFont(font(u"宋体"_qs, 9));
        ps.setTimeFont(font(u"Arial"_qs, 8));
        FontType work = font(u"仿宋"_qs, 10.5f, 0xFF0000);
        work.FontStrikethru = true;
        ps.setWorkFont(work);
        ps.setSignFont(font(QString(), 12));
        tab.load();
    }

    PrintSet ps;
    ScriptedFontChooser fonts;
    FontTab tab{ps, fonts};
};

} // namespace

TEST_F(FontTabTest, RowsShowTheirFonts)
{
    EXPECT_EQ(u"仿宋"_qs, tab.nameBox[3]->text());
    EXPECT_EQ(u"10.5"_qs, tab.sizeBox[3]->text());
    EXPECT_EQ(0xFF0000, tab.picture1[3]->color());
    EXPECT_EQ(u"16"_qs, tab.sizeBox[0]->text());
    EXPECT_FALSE(tab.nameBox[0]->isEnabled());
}

TEST_F(FontTabTest, ChosenFontIsKeptInTheTabUntilApply)
{
    const PrintSetMembers before = printSetMembers(ps);
    // The answer must be queued before chooseFont() asks for it.
    fonts.answerNext(ScriptedFontChooser::Font{u"楷体"_qs, 14, true, false, true, 0x00FF00});
    tab.chooseFont(3);

    ASSERT_EQ(1, fonts.presets().size());
    const ScriptedFontChooser::Font &preset = fonts.presets()[0];
    EXPECT_EQ(u"仿宋"_qs, preset.name);
    EXPECT_EQ(0xFF0000, preset.color);
    EXPECT_EQ(FontChooser::ScreenFonts | FontChooser::PrinterFonts | FontChooser::Effects, fonts.Flags);
    EXPECT_EQ(0x103, fonts.Flags);
    EXPECT_EQ(u"楷体"_qs, tab.nameBox[3]->text());
    EXPECT_EQ(u"14"_qs, tab.sizeBox[3]->text());
    EXPECT_EQ(0x00FF00, tab.picture1[3]->color());
    EXPECT_EQ(QStringList(), changedMembers(before, printSetMembers(ps))) << "nothing is written before OK";

    tab.apply();
    FontType expected = font(u"楷体"_qs, 14, 0x00FF00);
    expected.FontBold = true;
    expected.FontUnderline = true;
    // The scripted answer says nothing of strike-through, so the work font's own setting has to
    // carry over.
    expected.FontStrikethru = true;
    EXPECT_EQ(expected, ps.WorkFont());
    // The colours appear in decimal: 16711680 is 0xFF0000 and 65280 is 0x00FF00.
    EXPECT_EQ(QStringList{u"WorkFont(): "_qs + u"仿宋,16711680,10.5,0,0,0,1 -> 楷体,65280,14,1,0,1,1"_qs},
              changedMembers(before, printSetMembers(ps)));
}

TEST_F(FontTabTest, EmptyChosenNameBecomesSongti)
{
    // An empty name is replaced when it comes from the chooser. The sign font's stored empty name
    // is left alone, as the next test shows.
    fonts.answerNext(ScriptedFontChooser::Font{QString(), 11, false, false});
    tab.chooseFont(0);
    tab.apply();
    EXPECT_EQ(u"宋体"_qs, ps.TitleFont().FontName);
}

TEST_F(FontTabTest, CancelledDialogAndUntouchedApplyChangeNothing)
{
    const PrintSetMembers before = printSetMembers(ps);
    // An empty answer stands for a cancelled dialog.
    fonts.answerNext(std::nullopt);
    tab.chooseFont(4);
    EXPECT_EQ(QString(), tab.nameBox[4]->text());
    EXPECT_EQ(QString(), tab.refusal());
    tab.apply();
    EXPECT_EQ(QStringList(), changedMembers(before, printSetMembers(ps)));
}

} // namespace varo
