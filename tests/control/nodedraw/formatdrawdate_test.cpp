/*
 * Covers how a day serial becomes year, month and day text, and where the separator comes from
 * when the caller names none: the default QLocale.
 */
#include "base/dayserial.h"
#include "nodedraw/drawswlt.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace varo {
namespace {

TEST(FormatDrawDateTest, YearMonthDayWithoutLeadingZerosAndNothingForZero)
{
    EXPECT_EQ(FormatDrawDate(vb::toSerial(QDate(2011, 6, 5)), u'/'), u"2011/6/5"_qs);
    // The fraction is a time of day, 0.75 being 18:00, and leaves no trace in the text.
    EXPECT_EQ(FormatDrawDate(vb::toSerial(QDate(2024, 12, 31)) + 0.75, u'-'), u"2024-12-31"_qs);
    EXPECT_EQ(FormatDrawDate(0, u'/'), QString());
}

TEST(FormatDrawDateTest, TheSeparatorIsTheDefaultLocalesOrASlash)
{
    struct Case
    {
        QLocale locale;
        QChar separator;
    };
    // The default locale is shared by the whole process, so it is kept here and put back after the
    // loop.
    const QLocale kept;
    const Case cases[] = {
        {QLocale(QLocale::Chinese, QLocale::China), u'/'},
        {QLocale(QLocale::German, QLocale::Germany), u'.'},
        {QLocale(QLocale::Dutch, QLocale::Netherlands), u'-'},
        {QLocale::c(), u'/'},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(qPrintable(k.locale.name()));
        QLocale::setDefault(k.locale);
        EXPECT_EQ(DrawDateSeparator(), k.separator);
        EXPECT_EQ(FormatDrawDate(vb::toSerial(QDate(2011, 6, 5))).at(4), k.separator);
    }
    QLocale::setDefault(kept);
}

} // namespace
} // namespace varo
