/*
 * Checks how the display options are turned into separated texts and back. The options work on the
 * print set and its view, so the tests write through the setters and read the result from the
 * getters or from view and ps directly. Bad fields are fed in on purpose: depending on the text
 * they are replaced, end the reading or leave the earlier value in place.
 */
#include "hdtplan.h"

#include "hdtdraw/hdtoptions.h"
#include "vberrortesting.h"

#include <clocale>

namespace varo {

namespace {

class HdtOptionsTest : public HdtPlan
{
protected:
    // Declared before options, which is given it and writes to it when a ruler style is set.
    int16_t vertical = 0;
    HdtDisplayOptions options{ps, vertical};
};

} // namespace

TEST_F(HdtOptionsTest, SetHdtWritesCodesInOrderAndDropsPlanOnlyOnesForOtherStyles)
{
    options.Set_hdt(true, true, true, true, true);
    EXPECT_EQ(options.HdtOptions(), u"LOG,FRE,SCH,NAM,HOL,");
    EXPECT_EQ(view->intHorLineInterval, 1);
    // The plan starts with style 5; under style 0 the same five flags lose FRE and SCH.
    view->TStyle = 0;
    options.Set_hdt(true, true, true, true, true);
    EXPECT_EQ(options.HdtOptions(), u"LOG,NAM,HOL,");
    EXPECT_TRUE(options.bnShowName());
    EXPECT_FALSE(options.bnShowFree());
}

TEST_F(HdtOptionsTest, FlagGettersNeedTheCommaButTheDrawingDoesNot)
{
    // The getters look for a code together with its comma, so the semicolons hide both flags
    // although LOG is in the stored text.
    options.setHdtOptions(u"LOG;NAM;"_qs);
    EXPECT_FALSE(options.bnShowRelationLine());
    EXPECT_FALSE(options.bnShowName());
    EXPECT_TRUE(view->HdFree.contains(u"LOG"));
}

TEST_F(HdtOptionsTest, HdtStyleRefusesValuesBeyondAByte)
{
    options.setHdtStyle(3);
    EXPECT_EQ(options.HdtStyle(), 3);
    EXPECT_EQ(errorNumberOf([&] { options.setHdtStyle(300); }), VbError::Overflow);
}

TEST_F(HdtOptionsTest, BarStyleRoundTripsAndStopsAtTheFirstBadField)
{
    options.setBarStyle(u"1,2,3,4,5,0,1,2,3,4"_qs);
    EXPECT_EQ(options.BarStyle(), u"1,2,3,4,5,0,1,2,3,4");
    options.setBarStyle(options.BarStyle());
    EXPECT_EQ(options.BarStyle(), u"1,2,3,4,5,0,1,2,3,4");
    options.setBarStyle(u"255,0"_qs);
    EXPECT_EQ(options.BarStyle(), u"255,0,3,4,5,0,1,2,3,4");
    // Reading ends at x: 9 is taken, the second field keeps 0, and the 7 does not reach the third,
    // which stays 3.
    options.setBarStyle(u"9,x,7"_qs);
    EXPECT_EQ(options.BarStyle(), u"9,0,3,4,5,0,1,2,3,4");
}

TEST_F(HdtOptionsTest, TxtStyleRoundTripsDefaultsAndSkipsABadSize)
{
    options.setTxtStyle(QString());
    EXPECT_EQ(options.TxtStyle(), u"宋体;22;0;0;0;0,宋体;8;0;0;0;0,宋体;8;0;0;0;0,宋体;8;0;0;0;0,宋体;8;0;0;0;0,");
    // The empty name becomes 宋体, size -3 ends as 8, and the two entries not given read as 宋体 at 8.
    const QString text = u"Serif;10.5;255;1;0;1,;9;0;0;1;0,Mono;-3;7;0;0;0,"_qs;
    options.setTxtStyle(text);
    EXPECT_EQ(options.TxtStyle(), u"Serif;10.5;255;1;0;1,宋体;9;0;0;1;0,Mono;8;7;0;0;0,宋体;8;0;0;0;0,宋体;8;0;0;0;0,");
    const QString written = options.TxtStyle();
    options.setTxtStyle(written);
    EXPECT_EQ(options.TxtStyle(), written);
    options.setTxtStyle(u"A;9;0;0;0;0,B;9;0;x;0;0,"_qs);
    EXPECT_EQ(ps.TitleFont().FontName, u"A");
    EXPECT_EQ(ps.RemarkFont().FontName, u"宋体");
}

TEST_F(HdtOptionsTest, RulerStyleRoundTripsSkipsHarmfulValuesAndKeepsPartialTexts)
{
    const QString text = u"年;2024;1;月;1月;3;1.5;1;0;1;1;1;12.5;"_qs;
    options.setRulerStyle(text);
    EXPECT_EQ(options.RulerStyle(), text);
    EXPECT_EQ(vertical, 1);
    EXPECT_EQ(options.rememberedDayWidth(), 12.5f);

    // The zero in the third field, the -2 and the final zero are refused, so 1, 3 and 12.5 stay
    // from the text before.
    options.setRulerStyle(u"季度;Q1;0;周;W1;-2;2;0;0;0;0;0;0;"_qs);
    EXPECT_EQ(options.RulerStyle(), u"季度;Q1;1;周;W1;3;2;0;0;0;0;0;12.5;");

    options.setRulerStyle(u"月;1月;2;天;1;4;"_qs);
    EXPECT_EQ(options.RulerStyle(), u"月;1月;2;天;1;4;2;0;0;0;0;0;12.5;");
    options.setRulerStyle(QString());
    EXPECT_EQ(options.RulerStyle(), u"月;1月;2;天;1;4;2;0;0;0;0;0;12.5;");
}

TEST_F(HdtOptionsTest, NumbersAreWrittenAndReadWhateverTheLocale)
{
    const QLocale kept;
    // German uses a decimal comma, so 0.75 would become 0,75 if the default locale were used. That
    // default is shared by the whole process and is therefore put back afterwards.
    QLocale::setDefault(QLocale(QLocale::German));
    options.setRulerStyle(u"月;1月;1;天;1;1;0.75;1;0;0;0;0;2.5;"_qs);
    const QString written = options.RulerStyle();
    QLocale::setDefault(kept);
    EXPECT_EQ(written, u"月;1月;1;天;1;1;0.75;1;0;0;0;0;2.5;");
}

} // namespace varo
