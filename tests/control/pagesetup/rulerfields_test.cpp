/*
 * Checks, table by table, the helpers behind the ruler fields: one fills a combo box with the
 * label formats of a unit, one lists the units, and two read the text of a count box. For a count,
 * corrected() gives the text to put in the box instead, if any, while interval() gives the number
 * to store, if the text yields one.
 */
#include "pagesetup/rulercount.h"
#include "pagesetup/rulerlabelformats.h"

#include "qstringprinter.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace varo {

TEST(RulerLabelFormats, EachUnitListsItsFormatsInOrder)
{
    const struct
    {
        const char16_t *unit;
        QStringList formats;
    } cases[] = {
        {u"年", {u"2001年"_qs, u"2001"_qs, u"二〇〇一年"_qs, u"二〇〇一"_qs, u"第一年"_qs, u"第1年"_qs, u"Y1,Y2,Y3..."_qs}},
        {u"季度", {u"第一季度"_qs, u"第1季度"_qs, u"1,2,3,4"_qs, u"Q1,Q2,Q3,Q4"_qs}},
        {u"月",
         {u"2001年1月"_qs, u"2001.1"_qs, u"二〇〇一年一月"_qs, u"1月"_qs, u"第1月,第2月..."_qs, u"2001.Jan"_qs,
          u"January"_qs, u"Jan"_qs, u"M1,M2,M3..."_qs}},
        {u"旬",
         {u"上旬,中旬,下旬"_qs, u"上,中,下"_qs, u"1月上"_qs, u"B,M,E"_qs, u"1.1,1.11,1.21"_qs,
          u"Jan.1,Jan.11,Jan.21"_qs, u"Jan.B,Jan.M,Jan.E"_qs}},
        {u"周",
         {u"第一周,第二周..."_qs, u"1,2,3,4..."_qs, u"1月16日(日)"_qs, u"1.16(日)"_qs, u"16"_qs, u"W1,W2,W3..."_qs}},
        {u"天",
         {u"1,2,3-31"_qs, u"1,2,3,4..."_qs, u"1.16"_qs, u"1.16(日)"_qs, u"日,一,二"_qs, u"Jan 1"_qs, u"Mon 1"_qs,
          u"Mon"_qs}},
        {u"无", {u"无"_qs}},
        {u"双周", {}},
    };
    for (const auto &c : cases) {
        const QString unit = QString::fromUtf16(c.unit);
        SCOPED_TRACE(unit.toStdString());
        QComboBox box;
        // The leftover entry shows that filling replaces the old list instead of adding to it.
        box.addItem(u"旧"_qs);
        FillRulerLabelFormats(box, unit);
        QStringList shown;
        for (int i = 0; i < box.count(); ++i)
            shown << box.itemText(i);
        EXPECT_EQ(c.formats, shown);
        // An unknown unit such as 双周 has no formats, so nothing is selected, yet its box stays
        // enabled; 无 has one entry and a disabled box.
        EXPECT_EQ(c.formats.isEmpty() ? -1 : 0, box.currentIndex());
        EXPECT_EQ(unit != u"无", box.isEnabled());
    }
    EXPECT_EQ((QStringList{u"年"_qs, u"季度"_qs, u"月"_qs, u"旬"_qs, u"周"_qs, u"天"_qs}), RulerUnits(false));
    EXPECT_EQ(RulerUnits(false) << u"无"_qs, RulerUnits(true));
}

// Halves round to even: "2.5" gives 2 and "3.5" gives 4. "200" has no interval itself but is
// corrected to "160", the highest count accepted. "0.5" and "-3" get neither a correction nor an
// interval, which leaves them to be refused later.
TEST(RulerCount, BoxCorrectionsAndIntervals)
{
    const struct
    {
        const char16_t *text;
        std::optional<QString> corrected;
        std::optional<int16_t> interval;
    } cases[] = {
        {u"0", u"1"_qs, std::nullopt},     {u"", u"1"_qs, std::nullopt},       {u"abc", u"1"_qs, std::nullopt},
        {u"200", u"160"_qs, std::nullopt}, {u"160", std::nullopt, 160},        {u"7个", std::nullopt, 7},
        {u"2.5", std::nullopt, 2},         {u"3.5", std::nullopt, 4},          {u"0.5", std::nullopt, std::nullopt},
        {u"-3", std::nullopt, std::nullopt}, {u"1e9", u"160"_qs, std::nullopt},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(c.corrected, RulerCount::corrected(text));
        EXPECT_EQ(c.interval, RulerCount::interval(text));
    }
}

} // namespace varo
