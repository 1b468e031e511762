/*
 * Turns a unit name, a style sample and day serials into the text of one ruler cell, and steps
 * from a day to the start of the next unit. dateName converts the base and the day to dates and
 * hands them to one label function per unit, which compares the style string in turn and ends in a
 * default label when none matches. stylesOf and the label functions spell the samples separately,
 * so a style changed in one place has to be changed in the other or it falls through to the
 * default. Nothing is kept between calls; a label depends on the arguments alone, the locale among
 * them.
 */
#include "rulerlabels.h"

#include "base/dayserial.h"

#include <QDate>

#include <algorithm>

namespace varo {

namespace rulerlabels {

namespace {

QString number(qint64 value)
{
    return QString::number(value);
}

// Sunday 0 to Saturday 6.
int weekdayFromSunday(const QDate &date)
{
    // Qt counts Monday 1 to Sunday 7, so the remainder turns Sunday into 0 and leaves the other
    // days as they are.
    return date.dayOfWeek() % 7;
}

QChar weekdayName(const QDate &date)
{
    // The order has to match weekdayFromSunday, whose result is used as the index unchecked.
    static constexpr char16_t names[] = u"日一二三四五六";
    return QChar(names[weekdayFromSunday(date)]);
}

// Labels name months and weekdays on their own, never inside a date, so they
// take the standalone forms ("gener", not the "de gener" of "1 de gener").
QString shortMonth(const QLocale &locale, const QDate &date)
{
    return locale.standaloneMonthName(date.month(), QLocale::ShortFormat);
}

QString yearLabel(QStringView style, const QDate &base, const QDate &date)
{
    const int year = date.year();
    // The base year counts as 1: a base in 2001 and a date in 2003 give 3, while a date before the
    // base year gives 0 or less.
    const int n = year - base.year() + 1;
    if (style == u"2001年")
        return number(year) + QChar(u'年');
    // Place 0 spells the year digit by digit, zeros included, so 2001 becomes 二〇〇一; the counted
    // style below passes place 1 instead and reads 12 as 十二.
    if (style == u"二〇〇一年")
        return chineseNumber(year, 0) + QChar(u'年');
    if (style == u"二〇〇一")
        return chineseNumber(year, 0);
    if (style == u"第一年")
        return QChar(u'第') + chineseNumber(n, 1) + QChar(u'年');
    if (style == u"第1年")
        return QChar(u'第') + number(n) + QChar(u'年');
    if (style == u"Y1,Y2,Y3...")
        return QChar(u'Y') + number(n);
    return number(year); // "2001" and any other style
}

QString quarterLabel(QStringView style, const QDate &date)
{
    // Integer division groups the months by three: 1 to 3 give 1, 4 gives 6 / 3 = 2, and 12 gives
    // 14 / 3 = 4.
    const int quarter = (date.month() + 2) / 3;
    if (style == u"第一季度")
        return QChar(u'第') + chineseNumber(quarter, 1) + QStringLiteral("季度");
    if (style == u"第1季度")
        return QChar(u'第') + number(quarter) + QStringLiteral("季度");
    if (style == u"Q1,Q2,Q3,Q4")
        return QChar(u'Q') + number(quarter);
    return number(quarter); // "1,2,3,4" and any other style
}

QString monthLabel(QStringView style, const QDate &base, const QDate &date, const QLocale &locale)
{
    const int year = date.year();
    const int month = date.month();
    // Both dates become running month numbers, so the count crosses year ends: from November 2001
    // to January 2002 it is 24025 - 24023 + 1 = 3.
    const int n = (12 * year + month) - (12 * base.year() + base.month()) + 1;
    if (style == u"2001年1月")
        return number(year) + QChar(u'年') + number(month) + QChar(u'月');
    if (style == u"二〇〇一年一月")
        return chineseNumber(year, 0) + QChar(u'年') + chineseNumber(month, 1) + QChar(u'月');
    if (style == u"1月")
        return number(month) + QChar(u'月');
    // Shows the count from the base month, unlike "1月" above, which shows the calendar month.
    if (style == u"第1月,第2月...")
        return QChar(u'第') + number(n) + QChar(u'月');
    if (style == u"2001.Jan")
        return number(year) + QChar(u'.') + shortMonth(locale, date);
    if (style == u"January")
        return locale.standaloneMonthName(month, QLocale::LongFormat);
    if (style == u"Jan")
        return shortMonth(locale, date);
    if (style == u"M1,M2,M3...")
        return QChar(u'M') + number(n);
    return number(year) + QChar(u'.') + number(month); // "2001.1" and any other style
}

// Days 1 to 10 are the first period (0), 11 to 20 the second, 21 on the third.
QString tenDayLabel(QStringView style, const QDate &date, const QLocale &locale)
{
    const int period = date.day() <= 10 ? 0 : date.day() <= 20 ? 1 : 2;
    static constexpr char16_t chinese[] = u"上中下";
    static constexpr char16_t latin[] = u"BME";
    // fromUtf16 gets no length below, so each of these has to stay a null-terminated string; the
    // two tables above are read one character at a time.
    static constexpr const char16_t *firstDays[] = {u".1", u".11", u".21"};
    if (style == u"上,中,下")
        return QChar(chinese[period]);
    if (style == u"1月上")
        return number(date.month()) + QChar(u'月') + QChar(chinese[period]);
    if (style == u"B,M,E")
        return QChar(latin[period]);
    if (style == u"Jan.B,Jan.M,Jan.E")
        return shortMonth(locale, date) + QChar(u'.') + QChar(latin[period]);
    if (style == u"1.1,1.11,1.21")
        return number(date.month()) + QString::fromUtf16(firstDays[period]);
    if (style == u"Jan.1,Jan.11,Jan.21")
        return shortMonth(locale, date) + QString::fromUtf16(firstDays[period]);
    return QChar(chinese[period]) + QChar(u'旬'); // "上旬,中旬,下旬" and any other style
}

// Weeks run Sunday to Saturday; the week holding base is week 1.
QString weekLabel(QStringView style, const QDate &base, const QDate &date)
{
    // Both days go back to their Sunday before the subtraction, which makes the difference a
    // multiple of 7 and the division exact on either side of the base. With the base on a
    // Saturday, the very next day already gives 7 / 7 + 1 = week 2.
    const qint64 weekStart = date.toJulianDay() - weekdayFromSunday(date);
    const qint64 baseWeekStart = base.toJulianDay() - weekdayFromSunday(base);
    const qint64 n = (weekStart - baseWeekStart) / 7 + 1;
    const QString weekday = QChar(u'(') + weekdayName(date) + QChar(u')');
    if (style == u"第一周,第二周...")
        return QChar(u'第') + chineseNumber(int32_t(n), 1) + QChar(u'周');
    if (style == u"1,2,3,4...")
        return number(n);
    if (style == u"1月16日(日)")
        return number(date.month()) + QChar(u'月') + number(date.day()) + QChar(u'日') + weekday;
    if (style == u"1.16(日)")
        return number(date.month()) + QChar(u'.') + number(date.day()) + weekday;
    if (style == u"16")
        return number(date.day());
    if (style == u"W1,W2,W3...")
        return QChar(u'W') + number(n);
    // Reached only by a style that stylesOf does not offer for weeks; gives for example "1-16(日)".
    return number(date.month()) + QChar(u'-') + number(date.day()) + weekday;
}

QString dayLabel(QStringView style, double baseDay, double day, const QLocale &locale)
{
    const QDate date = vb::serialToDate(day);
    // Stays in Qt's numbering, Monday 1 to Sunday 7, because standaloneDayName expects it;
    // weekdayName does its own conversion.
    const int weekday = date.dayOfWeek();
    // Counts with the serials rather than the dates, so a part of a day survives: base 100 and day
    // 102.5 give "3.5". Fifteen significant digits keep a whole serial difference from turning
    // into exponent form.
    if (style == u"1,2,3,4...")
        return QString::number(day + 1 - baseDay, 'g', 15);
    if (style == u"1.16")
        return number(date.month()) + QChar(u'.') + number(date.day());
    if (style == u"1.16(日)")
        return number(date.month()) + QChar(u'.') + number(date.day()) + QChar(u'(') + weekdayName(date) + QChar(u')');
    if (style == u"日,一,二")
        return weekdayName(date);
    if (style == u"Jan 1")
        return shortMonth(locale, date) + QChar(u' ') + number(date.day());
    if (style == u"Monday")
        return locale.standaloneDayName(weekday, QLocale::LongFormat);
    if (style == u"Mon 1")
        return locale.standaloneDayName(weekday, QLocale::ShortFormat) + QChar(u' ') + number(date.day());
    if (style == u"Mon")
        return locale.standaloneDayName(weekday, QLocale::ShortFormat);
    return number(date.day()); // "1,2,3-31" and any other style
}

// Names a decimal place. The ones place, 0 and negative places have no name and give an empty
// string, which lets chineseNumeral append the result without a test.
QString placeName(qint64 place)
{
    switch (place) {
    case 10:
    case 100000:
        return QStringLiteral("十");
    case 100:
    case 1000000:
        return QStringLiteral("百");
    case 1000:
    case 10000000:
        return QStringLiteral("千");
    case 10000:
        return QStringLiteral("万");
    case 100000000:
        return QStringLiteral("亿");
    default:
        return QString();
    }
}

// Reads value from its last digit up; the places above 亿 are named 十, 百, 千 again.
// Places are 64-bit so that ten times any place from -1 up cannot overflow.
QString chineseNumeral(qint64 value, qint64 place)
{
    static constexpr char16_t digits[] = u"〇一二三四五六七八九";
    // A place of 1 grows tenfold up to 亿 and then starts again at 10; 0 stays 0 for all digits; a
    // negative place only moves further from any named one.
    qint64 next = place * 10;
    if (next > 100000000)
        next = 10;
    const qint64 digit = value % 10;
    QString text;
    // A digit above zero is written with its place name. A zero is written only when the place is
    // 0, so 20 gives 二十 at place 1 but 二〇 at place 0.
    if (digit > 0)
        text = QChar(digits[digit]) + placeName(place);
    else if (digit < 0)
        text = placeName(place);
    else if (next == 0)
        text = QChar(digits[0]);
    // The higher digits are worked out by the recursion and put in front. It ends when the
    // quotient falls below 1, so a value of 0 at place 1 gives an empty string.
    QString result = value / 10 >= 1 ? chineseNumeral(value / 10, next) + text : text;
    // A number that begins with ten drops the leading 一: 12 reads 十二. In 112 the text begins with
    // 一百 at this point, so the inner 一十 stays.
    if (result.startsWith(u"一十"))
        result.remove(0, 1);
    return result;
}

double firstOfMonthAfter(const QDate &date)
{
    // The day is set to 1 before the month is added, since addMonths keeps the day or shortens it
    // to the month's end: January 31 would otherwise lead to the end of February.
    return vb::toSerial(QDate(date.year(), date.month(), 1).addMonths(1));
}

} // namespace

// Several lists hold a sample that its label function never compares, such as "2001" or "2001.1":
// it is served by that function's last return.
QStringList stylesOf(QStringView unit)
{
    if (unit == u"年")
        return {QStringLiteral("2001年"), QStringLiteral("2001"), QStringLiteral("二〇〇一年"),
                QStringLiteral("二〇〇一"), QStringLiteral("第一年"), QStringLiteral("第1年"),
                QStringLiteral("Y1,Y2,Y3...")};
    if (unit == u"季度")
        return {QStringLiteral("第一季度"), QStringLiteral("第1季度"), QStringLiteral("1,2,3,4"),
                QStringLiteral("Q1,Q2,Q3,Q4")};
    if (unit == u"月")
        return {QStringLiteral("2001年1月"), QStringLiteral("2001.1"), QStringLiteral("二〇〇一年一月"),
                QStringLiteral("1月"), QStringLiteral("第1月,第2月..."), QStringLiteral("2001.Jan"),
                QStringLiteral("January"), QStringLiteral("Jan"), QStringLiteral("M1,M2,M3...")};
    if (unit == u"旬")
        return {QStringLiteral("上旬,中旬,下旬"), QStringLiteral("上,中,下"), QStringLiteral("1月上"),
                QStringLiteral("B,M,E"), QStringLiteral("1.1,1.11,1.21"), QStringLiteral("Jan.1,Jan.11,Jan.21"),
                QStringLiteral("Jan.B,Jan.M,Jan.E")};
    if (unit == u"周")
        return {QStringLiteral("第一周,第二周..."), QStringLiteral("1,2,3,4..."), QStringLiteral("1月16日(日)"),
                QStringLiteral("1.16(日)"), QStringLiteral("16"), QStringLiteral("W1,W2,W3...")};
    if (unit == u"天")
        return {QStringLiteral("1,2,3-31"), QStringLiteral("1,2,3,4..."), QStringLiteral("1.16"),
                QStringLiteral("1.16(日)"), QStringLiteral("日,一,二"), QStringLiteral("Jan 1"),
                QStringLiteral("Mon 1"), QStringLiteral("Mon")};
    if (unit == u"无")
        return {QStringLiteral("无")};
    return {};
}

QString dateName(QStringView unit, QStringView style, double baseDay, double day, const QLocale &locale)
{
    // Both must name a day whatever the unit, so a bad base day fails alike for every style.
    const QDate base = vb::serialToDate(baseDay);
    // Quarter and ten-day labels do not count from the base, so only the date goes on to them; day
    // labels get the serials themselves.
    const QDate date = vb::serialToDate(day);
    if (unit == u"年")
        return yearLabel(style, base, date);
    if (unit == u"季度")
        return quarterLabel(style, date);
    if (unit == u"月")
        return monthLabel(style, base, date, locale);
    if (unit == u"旬")
        return tenDayLabel(style, date, locale);
    if (unit == u"周")
        return weekLabel(style, base, date);
    if (unit == u"天")
        return dayLabel(style, baseDay, day, locale);
    // "无" and unknown units give no text.
    return QString();
}

// Gives the first day of the unit after the one holding day, so the result is later than day even
// when day itself begins a unit.
double nextScaleDate(QStringView unit, double day)
{
    const QDate date = vb::serialToDate(day);
    if (unit == u"年")
        return vb::toSerial(QDate(date.year(), 1, 1).addYears(1));
    if (unit == u"季度") {
        // Goes back to the first month of the quarter: August gives 7 / 3 * 3 + 1 = 7, and three
        // months on is October. From November the step leads to January of the next year.
        const int firstMonth = (date.month() - 1) / 3 * 3 + 1;
        return vb::toSerial(QDate(date.year(), firstMonth, 1).addMonths(3));
    }
    if (unit == u"月")
        return firstOfMonthAfter(date);
    if (unit == u"旬") {
        // Day 5 leads to the 11th and day 15 to the 21st. The last period has 8 to 11 days
        // depending on the month, so it ends at the next month's first day rather than after a
        // fixed step.
        if (date.day() <= 20)
            return vb::toSerial(QDate(date.year(), date.month(), date.day() <= 10 ? 11 : 21));
        return firstOfMonthAfter(date);
    }
    // Sunday steps by 7, Wednesday by 4 and Saturday by 1. The step is added to the serial itself,
    // so a time of day in it carries over, whereas the branches above restart from a whole date.
    if (unit == u"周")
        return day + 7 - weekdayFromSunday(date);
    // "天", and also "无" and unknown units: a drawing loop stepping with this
    // must always advance.
    return day + 1;
}

// Nominal lengths, good for estimates only: real years, quarters and months vary, and their limits
// come from nextScaleDate. An unknown unit gives 0, which a caller has to rule out before
// dividing.
int16_t daysInScale(QStringView unit)
{
    if (unit == u"年")
        return 365;
    if (unit == u"季度")
        return 91;
    if (unit == u"月")
        return 30;
    if (unit == u"旬")
        return 10;
    if (unit == u"周")
        return 7;
    if (unit == u"天" || unit == u"无")
        return 1;
    return 0;
}

// The place selects the reading: 20 gives 二十 at 1, 二〇 at 0 and 二 at any negative place.
QString chineseNumber(int32_t value, int32_t place)
{
    // Every negative place names no digit and reads no zero; -1 stands for them
    // all, so that the places of the higher digits stay in range.
    return chineseNumeral(value, std::max(place, -1));
}

QString chineseWeekday(double day)
{
    return weekdayName(vb::serialToDate(day));
}

} // namespace rulerlabels

} // namespace varo
