/*
 * Pins down the number functions that follow Visual Basic's rules: reading numbers from text,
 * rounding halves to even, range checks on conversion, and writing numbers as text. Failed
 * conversions are told apart by the VbError number they raise. The last test repeats a few of the
 * calls under a locale with a decimal comma.
 */
#include "base/vberror.h"
#include "base/vbnumbers.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace varo {

namespace {

struct ValCase
{
    const char16_t *text;
    double expected;
};

TEST(Val, ReadsTheLongestNumericPrefix)
{
    // Reading stops at the first character that can't continue the number, and blanks are skipped,
    // so " 1 2 3" is 123. An E without digits after it is dropped: "2E" is 2.
    const ValCase cases[] = {
        {u"12", 12},      {u"12SS2", 12},   {u"15FS1.5", 15}, {u"-3.5abc", -3.5}, {u" 1 2 3", 123},
        {u"", 0},         {u"abc", 0},      {u"@12", 0},      {u"1.5.6", 1.5},    {u"2e3", 2000},
        {u"2E", 2},       {u"&H1F", 31},    {u"&O17", 15},    {u".5", 0.5},       {u"+7;", 7},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(vb::Val(QString::fromUtf16(c.text)), c.expected) << QString::fromUtf16(c.text).toStdString();
}

TEST(Round, HalvesGoToTheEvenNeighbour)
{
    const std::pair<double, double> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}};
    for (auto [in, out] : cases)
        EXPECT_EQ(vb::Round(in), out) << in;
}

TEST(CInt, RangeChecksAfterRounding)
{
    // Rounding comes first: 32767.4 becomes 32767 and fits, while 32767.5 goes to the even 32768
    // and overflows.
    EXPECT_EQ(vb::CInt(32767.4), 32767);
    EXPECT_EQ(vb::CInt(-32768.5), -32768); // half to even keeps it in range
    EXPECT_EQ(vb::CLng(2147483647.0), 2147483647);
    for (double bad : {32767.5, -32769.0, 1e10}) {
        try {
            vb::CInt(bad);
            ADD_FAILURE() << bad;
        } catch (const VbError &e) {
            EXPECT_EQ(e.number(), VbError::Overflow);
        }
    }
    EXPECT_THROW(vb::CLng(2147483648.0), VbError);
}

TEST(CInt, TextMustBeANumber)
{
    EXPECT_EQ(vb::CInt(u" 42 "), 42);
    // -7.5 lies halfway between -7 and -8 and goes to the even -8.
    EXPECT_EQ(vb::CLng(u"-7.5"), -8);
    // Unlike Val, which reads 12 from "12SS2", the conversion refuses text with anything left
    // over, and empty text too.
    for (const char16_t *bad : {u"", u"12SS", u"abc"}) {
        try {
            vb::CInt(QString::fromUtf16(bad));
            ADD_FAILURE() << QString::fromUtf16(bad).toStdString();
        } catch (const VbError &e) {
            EXPECT_EQ(e.number(), VbError::TypeMismatch);
        }
    }
}

TEST(Format, PadsWithLeadingZeros)
{
    EXPECT_EQ(vb::Format(1, u"000"), u"001");
    EXPECT_EQ(vb::Format(12, u"000"), u"012");
    EXPECT_EQ(vb::Format(1000, u"000"), u"1000");
    // The minus sign stands outside the three digits asked for.
    EXPECT_EQ(vb::Format(-1, u"000"), u"-001");
}

TEST(SingleText, AtMostSevenSignificantDigits)
{
    // 1E7 would need eight digits and so turns to exponent form.
    const std::pair<float, const char16_t *> cases[] = {
        {2.0f, u"2"},        {1.5f, u"1.5"},   {-1.0f, u"-1"},          {0.0f, u"0"},     {-0.0f, u"0"},
        {0.1f, u"0.1"},      {1.0f / 3, u"0.3333333"}, {1234567.0f, u"1234567"}, {1e7f, u"1E+07"}, {1e-5f, u"1E-05"},
        {0.0001f, u"0.0001"},
    };
    for (auto [value, text] : cases)
        EXPECT_EQ(vb::singleText(value), QString::fromUtf16(text)) << value;
}

TEST(Numbers, IgnoreTheProcessLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_DOUBLE_EQ(vb::Val(u"1.5"), 1.5);
    EXPECT_EQ(vb::singleText(1.5f), u"1.5");
    EXPECT_DOUBLE_EQ(vb::toNumber(u"2.25"), 2.25);
    // The default locale belongs to the whole process, so later tests would inherit the German
    // one.
    QLocale::setDefault(saved);
}

} // namespace

} // namespace varo
