// The label rules of the ruler rows, through the members of CTimeRuler that the
// time-ruler drawing calls.
#include "views/ctimeruler.h"
#include "views/rulerlabels.h"

#include "axistesting.h"
#include "vberrortesting.h"

#include <QSet>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace varo {

using axistesting::serial;

namespace {

CTimeRuler ruler(const char16_t *unit, const char16_t *style = u"")
{
    CTimeRuler r;
    r.setScales(QString::fromUtf16(unit));
    r.setStyle(QString::fromUtf16(style));
    // Expected labels such as Jan 16 and Sunday are spelled for US English, so the locale is fixed
    // here. A test of another language replaces it on the returned ruler before asking for labels.
    r.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    return r;
}

// The unit chooses the label rule and the style its format. Counting styles such as M1,M2,M3...
// number day from baseDay, while date styles take their text from day.
struct LabelCase
{
    const char16_t *unit;
    const char16_t *style;
    double baseDay;
    double day;
    const char16_t *label;
};

// Year and month rows in January 2001; week and day rows on Sunday 16 January 2000.
const double jan2001 = serial(2001, 1, 1);
const double sun16 = serial(2000, 1, 16);

// Year, month and week counts start at 1 in the unit holding the base day and grow at each
// boundary, however little time has passed: 31 December 2000 to 1 January 2001 is already year 2.
// Weeks begin on Sunday, so 83 days after Sunday 16 January make 83 / 7 = 11 full weeks and the
// label for week 12. Day counts keep the fraction, 1.5 days on giving 2.5. An unknown style falls
// back to the unit's default label, and an unknown unit gives empty text.
const LabelCase labelCases[] = {
    {u"年", u"2001年", jan2001, jan2001, u"2001年"},
    {u"年", u"2001", jan2001, jan2001, u"2001"},
    {u"年", u"二〇〇一年", jan2001, jan2001, u"二〇〇一年"},
    {u"年", u"二〇〇一", jan2001, jan2001, u"二〇〇一"},
    {u"年", u"第一年", jan2001, jan2001, u"第一年"},
    {u"年", u"第一年", serial(1990, 5, 1), serial(2010, 3, 1), u"第二十一年"},
    {u"年", u"第1年", serial(2000, 12, 31), jan2001, u"第2年"},
    {u"年", u"Y1,Y2,Y3...", serial(1999, 1, 1), jan2001, u"Y3"},
    {u"年", u"no such style", jan2001, jan2001, u"2001"},

    {u"季度", u"第一季度", jan2001, jan2001, u"第一季度"},
    {u"季度", u"第1季度", jan2001, serial(2001, 6, 30), u"第2季度"},
    {u"季度", u"1,2,3,4", jan2001, serial(2001, 7, 1), u"3"},
    {u"季度", u"Q1,Q2,Q3,Q4", jan2001, serial(2001, 11, 15), u"Q4"},
    {u"季度", u"no such style", jan2001, serial(2001, 12, 31), u"4"},

    {u"月", u"2001年1月", jan2001, jan2001, u"2001年1月"},
    {u"月", u"2001.1", jan2001, jan2001, u"2001.1"},
    {u"月", u"二〇〇一年一月", jan2001, jan2001, u"二〇〇一年一月"},
    {u"月", u"二〇〇一年一月", jan2001, serial(2001, 10, 5), u"二〇〇一年十月"},
    {u"月", u"二〇〇一年一月", jan2001, serial(2001, 11, 5), u"二〇〇一年十一月"},
    {u"月", u"二〇〇一年一月", jan2001, serial(2001, 12, 5), u"二〇〇一年十二月"},
    {u"月", u"1月", jan2001, jan2001, u"1月"},
    {u"月", u"第1月,第2月...", serial(2000, 11, 20), serial(2001, 1, 31), u"第3月"},
    {u"月", u"2001.Jan", jan2001, jan2001, u"2001.Jan"},
    {u"月", u"January", jan2001, jan2001, u"January"},
    {u"月", u"Jan", jan2001, jan2001, u"Jan"},
    {u"月", u"M1,M2,M3...", jan2001, jan2001, u"M1"},
    {u"月", u"M1,M2,M3...", serial(2000, 12, 1), serial(2002, 1, 1), u"M14"},
    {u"月", u"no such style", jan2001, serial(2001, 12, 1), u"2001.12"},

    {u"周", u"第一周,第二周...", sun16, sun16, u"第一周"},
    {u"周", u"第一周,第二周...", sun16, sun16 + 77 + 6, u"第十二周"},
    {u"周", u"1,2,3,4...", sun16, sun16 + 6, u"1"},
    {u"周", u"1,2,3,4...", sun16 + 6, sun16 + 7, u"2"}, // Saturday, then Sunday: a new week
    {u"周", u"1月16日(日)", sun16, sun16, u"1月16日(日)"},
    {u"周", u"1.16(日)", sun16, sun16, u"1.16(日)"},
    {u"周", u"16", sun16, sun16, u"16"},
    {u"周", u"W1,W2,W3...", sun16 - 1, sun16, u"W2"},
    {u"周", u"no such style", sun16, sun16 + 3, u"1-19(三)"},

    {u"天", u"1,2,3-31", sun16, sun16, u"16"},
    {u"天", u"1,2,3,4...", sun16, sun16, u"1"},
    {u"天", u"1,2,3,4...", sun16, sun16 + 1, u"2"},
    {u"天", u"1,2,3,4...", sun16, sun16 + 1.5, u"2.5"},
    {u"天", u"1.16", sun16, sun16, u"1.16"},
    {u"天", u"1.16(日)", sun16, sun16 + 0.75, u"1.16(日)"},
    {u"天", u"日,一,二", sun16, sun16, u"日"},
    {u"天", u"Jan 1", sun16, sun16, u"Jan 16"},
    {u"天", u"Monday", sun16, sun16, u"Sunday"},
    {u"天", u"Mon 1", sun16, sun16, u"Sun 16"},
    {u"天", u"Mon", sun16, sun16 + 1, u"Mon"},
    {u"天", u"no such style", sun16, sun16, u"16"},

    {u"无", u"无", sun16, sun16, u""},
    {u"小时", u"1,2,3-31", sun16, sun16, u""},
    {u"", u"", sun16, sun16, u""},
};

TEST(GetDateName, LabelsEveryUnitAndStyle)
{
    for (const auto &c : labelCases) {
        EXPECT_EQ(ruler(c.unit, c.style).GetDateName(c.baseDay, c.day), QString::fromUtf16(c.label))
            << QString::fromUtf16(c.unit).toStdString() << " " << QString::fromUtf16(c.style).toStdString();
    }
}

// A label names a month or a weekday on its own, not inside a date: Catalan
// writes "de gener" only after a day number, Finnish "sunnuntaina" means "on Sunday".
TEST(GetDateName, NamesMonthsAndWeekdaysInTheirStandaloneForm)
{
    struct Case
    {
        QLocale::Language language;
        const char16_t *unit;
        const char16_t *style;
        const char16_t *label;
    };
    // All rows label 16 January 2000, a Sunday in the middle part of its month. The Catalan
    // abbreviation is "gen." with its own full stop, so the style that puts a separator before the
    // period letter yields two in "gen..M".
    const Case cases[] = {
        {QLocale::Catalan, u"月", u"January", u"gener"},
        {QLocale::Catalan, u"月", u"2001.Jan", u"2000.gen."},
        {QLocale::Catalan, u"旬", u"Jan.B,Jan.M,Jan.E", u"gen..M"},
        {QLocale::Finnish, u"天", u"Monday", u"sunnuntai"},
    };
    for (const auto &c : cases) {
        CTimeRuler r = ruler(c.unit, c.style);
        r.setLocale(QLocale(c.language));
        EXPECT_EQ(r.GetDateName(sun16, sun16), QString::fromUtf16(c.label)) << QString::fromUtf16(c.style).toStdString();
    }
}

struct TenDayCase
{
    const char16_t *style;
    const char16_t *labels[3];
};

const TenDayCase tenDayCases[] = {
    {u"上旬,中旬,下旬", {u"上旬", u"中旬", u"下旬"}},
    {u"上,中,下", {u"上", u"中", u"下"}},
    {u"1月上", {u"1月上", u"1月中", u"1月下"}},
    {u"B,M,E", {u"B", u"M", u"E"}},
    {u"1.1,1.11,1.21", {u"1.1", u"1.11", u"1.21"}},
    {u"Jan.1,Jan.11,Jan.21", {u"Jan.1", u"Jan.11", u"Jan.21"}},
    {u"Jan.B,Jan.M,Jan.E", {u"Jan.B", u"Jan.M", u"Jan.E"}},
    {u"no such style", {u"上旬", u"中旬", u"下旬"}},
};

TEST(GetDateName, TenDayPeriodsSplitAtTheTenthAndTheTwentieth)
{
    // Pairs a day of January with its index into labels, on both sides of each split: 10 gives 0
    // and 11 gives 1, 20 gives 1 and 21 gives 2. Day 31 stays in the last part, which therefore
    // has no fixed length.
    const std::pair<int, int> daysAndPeriods[] = {{1, 0}, {10, 0}, {11, 1}, {20, 1}, {21, 2}, {31, 2}};
    for (const auto &c : tenDayCases) {
        const CTimeRuler r = ruler(u"旬", c.style);
        for (auto [day, period] : daysAndPeriods) {
            // The day is its own base day, since these styles name a place in the month and count
            // nothing.
            const double d = serial(2001, 1, day);
            EXPECT_EQ(r.GetDateName(d, d), QString::fromUtf16(c.labels[period]))
                << QString::fromUtf16(c.style).toStdString() << " day " << day;
        }
    }
}

// A style the page set-up offers but the label rules do not know would silently
// show the unit's fallback label.
TEST(GetDateName, EveryOfferedStyleIsLabelledByItsOwnRule)
{
    // Gathers the unit and style pairs that the two tables cover, then looks up each style that
    // stylesOf offers. A style added there fails here until a table row states its expected label;
    // the table tests then check the label itself.
    QSet<QString> tested;
    for (const auto &c : labelCases)
        tested.insert(QString::fromUtf16(c.unit) + u'|' + QString::fromUtf16(c.style));
    for (const auto &c : tenDayCases)
        tested.insert(QStringLiteral("旬|") + QString::fromUtf16(c.style));
    for (const char16_t *unit : {u"年", u"季度", u"月", u"旬", u"周", u"天", u"无"}) {
        const QStringList styles = rulerlabels::stylesOf(QString::fromUtf16(unit));
        // An empty list would skip the loop below and pass without checking anything.
        ASSERT_FALSE(styles.isEmpty());
        for (const QString &style : styles)
            EXPECT_TRUE(tested.contains(QString::fromUtf16(unit) + u'|' + style)) << style.toStdString();
    }
    EXPECT_EQ(rulerlabels::stylesOf(u"无"), QStringList{QStringLiteral("无")});
    EXPECT_TRUE(rulerlabels::stylesOf(u"小时").isEmpty());
}

TEST(GetNextScaleDate, StepsToTheFirstDayOfTheNextUnit)
{
    struct Case
    {
        const char16_t *unit;
        double from;
        double next;
    };
    const double sat15 = serial(2000, 1, 15);
    // Year, quarter, month and ten-day steps drop the time of day: noon on 15 June 2001 goes to
    // the start of 1 January 2002. Week and day steps keep it: sat15 + 4.25 is a Wednesday, the
    // next Sunday is sat15 + 8, and the result is sat15 + 8.25. A date already on a boundary moves
    // a whole unit on, as 1 April goes to 1 July. From 21 February the ten-day step goes to 1
    // March, not ten days on.
    const Case cases[] = {
        {u"年", serial(2001, 6, 15) + 0.5, serial(2002, 1, 1)},
        {u"年", serial(2001, 12, 31), serial(2002, 1, 1)},
        {u"季度", serial(2001, 3, 15), serial(2001, 4, 1)},
        {u"季度", serial(2001, 4, 1), serial(2001, 7, 1)},
        {u"季度", serial(2001, 9, 30), serial(2001, 10, 1)},
        {u"季度", serial(2001, 12, 25), serial(2002, 1, 1)},
        {u"月", serial(2001, 1, 31) + 0.25, serial(2001, 2, 1)},
        {u"月", serial(2001, 12, 25), serial(2002, 1, 1)},
        {u"旬", serial(2001, 3, 1), serial(2001, 3, 11)},
        {u"旬", serial(2001, 3, 10), serial(2001, 3, 11)},
        {u"旬", serial(2001, 2, 20), serial(2001, 2, 21)},
        {u"旬", serial(2001, 2, 21), serial(2001, 3, 1)},
        {u"旬", serial(2001, 12, 25), serial(2002, 1, 1)},
        {u"周", sat15, sat15 + 1},
        {u"周", sat15 + 1, sat15 + 8},
        {u"周", sat15 + 4.25, sat15 + 8.25},
        {u"天", sat15 + 0.5, sat15 + 1.5},
        // No unit or an unknown one must still advance a loop that steps with it.
        {u"无", sat15, sat15 + 1},
        {u"", sat15 + 0.5, sat15 + 1.5},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ruler(c.unit).GetNextScaleDate(c.from), c.next) << QString::fromUtf16(c.unit).toStdString() << " " << c.from;
}

TEST(Labels, RefuseASerialThatNamesNoDay)
{
    // Before 1 January 100 or after 31 December 9999, or no number at all:
    // overflow, as for any serial turned into a date, never an undefined cast.
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          serial(100, 1, 1) - 1, serial(9999, 12, 31) + 1, 1e300};
    // A valid partner for the bad day, so that an overflow can come from the bad argument alone.
    const double good = serial(2001, 3, 5);
    for (const char16_t *unit : {u"年", u"季度", u"月", u"旬", u"周", u"天", u"无"}) {
        // Even 无, whose label is empty, has to reject a bad day in either position, so the range
        // check must not depend on whether the label needs the date.
        const CTimeRuler r = ruler(unit, u"1,2,3,4...");
        for (double day : bad) {
            const std::string where = QString::fromUtf16(unit).toStdString() + " " + std::to_string(day);
            EXPECT_EQ(errorNumberOf([&] { r.GetDateName(good, day); }), VbError::Overflow) << where;
            EXPECT_EQ(errorNumberOf([&] { r.GetDateName(day, good); }), VbError::Overflow) << where;
            EXPECT_EQ(errorNumberOf([&] { r.GetNextScaleDate(day); }), VbError::Overflow) << where;
        }
    }
    for (double day : bad)
        EXPECT_EQ(errorNumberOf([&] { CTimeRuler::ChineseWeekday(day); }), VbError::Overflow) << day;
}

TEST(DaysInScale, GivesTheNominalDaysOfAUnit)
{
    // The lengths take no date and do not follow the calendar. An unknown unit gives 0, although
    // GetNextScaleDate still moves one day on for it, so code that divides by the result must
    // allow for 0.
    const std::pair<const char16_t *, int> cases[] = {{u"年", 365}, {u"季度", 91}, {u"月", 30}, {u"旬", 10}, {u"周", 7},
                                                      {u"天", 1},   {u"无", 1},    {u"", 0},    {u"小时", 0}};
    for (auto [unit, days] : cases)
        EXPECT_EQ(ruler(unit).DaysInScale(), days) << QString::fromUtf16(unit).toStdString();
}

TEST(ChineseNumber, ReadsWithPlaceNamesOrDigitByDigit)
{
    struct Case
    {
        int32_t value;
        int32_t place;
        const char16_t *text;
    };
    // Place 0 spells the digits one by one, zeros included; place 1 adds the place names. With
    // place 1 a leading 一 is dropped when the number starts with the tens, so 12 is 十二, but it
    // stays after a hundred, so 110 is 一百一十. Zero and negative values give empty text with place
    // 1, while zero with place 0 gives 〇.
    const Case cases[] = {
        {2001, 0, u"二〇〇一"}, {2010, 0, u"二〇一〇"}, {0, 0, u"〇"},      {1, 1, u"一"},
        {10, 1, u"十"},         {12, 1, u"十二"},      {20, 1, u"二十"},    {21, 1, u"二十一"},
        {105, 1, u"一百五"},    {110, 1, u"一百一十"}, {1234, 1, u"一千二百三十四"},
        {10000, 1, u"一万"},    {100000000, 1, u"一亿"}, {0, 1, u""},       {-5, 1, u""},
        // A negative place names no digit and reads no zero, however far up the digits go.
        {2147483647, std::numeric_limits<int32_t>::min(), u"二一四七四八三六四七"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CTimeRuler::ChineseNumber(c.value, c.place), QString::fromUtf16(c.text)) << c.value << " " << c.place;
}

TEST(ChineseWeekday, NamesSundayToSaturday)
{
    const char16_t names[] = u"日一二三四五六";
    // The 0.9 puts the time late in the day: the weekday comes from the whole part of the serial,
    // and rounding to the nearest day would give the next day's name.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(CTimeRuler::ChineseWeekday(sun16 + i + 0.9), QString(QChar(names[i]))) << i;
}

} // namespace

} // namespace varo
