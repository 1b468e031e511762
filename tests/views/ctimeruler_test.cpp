/*
 * Checks that a CTimeRuler copies its fields, stores the day width it is given and names dates in
 * the right language. Each test builds its own rulers, but the last one also changes the
 * process-wide default locale and has to put it back.
 */
#include "views/ctimeruler.h"

#include "axistesting.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace varo {

namespace {

TEST(CTimeRuler, CopyTakesTheSixFieldsButNotTheLocale)
{
    CTimeRuler source;
    source.setScales(QStringLiteral("周"));
    source.setInterval(3);
    source.setStyle(QStringLiteral("W1,W2,W3..."));
    source.setUnitX(12.5f);
    source.setStartDate(36907.5);
    source.setLength(9);
    source.setLocale(QLocale(QLocale::German));

    CTimeRuler target;
    // Both rulers get a locale, and different ones, so a copied locale would show up as German
    // below.
    target.setLocale(QLocale(QLocale::English));
    target.Copy(source);

    EXPECT_EQ(target.Scales(), u"周");
    EXPECT_EQ(target.Interval(), 3);
    EXPECT_EQ(target.style(), u"W1,W2,W3...");
    EXPECT_EQ(target.UnitX(), 12.5f);
    EXPECT_EQ(target.StartDate(), 36907.5);
    EXPECT_EQ(target.Length(), 9);
    EXPECT_EQ(target.locale().language(), QLocale::English);
}

TEST(CTimeRuler, StoresAnyDayWidth)
{
    // Restoring and scaling pass through any width; the axis judges it when it converts.
    CTimeRuler ruler;
    for (float width : {0.0f, -1.0f, 1e-44f, std::numeric_limits<float>::infinity()}) {
        ruler.setUnitX(width);
        EXPECT_EQ(ruler.UnitX(), width);
    }
    // NaN is unequal even to itself, so it can't go through the EXPECT_EQ loop above.
    ruler.setUnitX(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(ruler.UnitX()));
}

TEST(CTimeRuler, NamesComeFromTheDefaultLocaleUnlessOneIsSet)
{
    // A default-constructed QLocale takes the current default, so this has to come before
    // setDefault.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German));
    CTimeRuler ruler;
    ruler.setScales(QStringLiteral("月"));
    ruler.setStyle(QStringLiteral("January"));
    const double march = axistesting::serial(2001, 3, 5);
    EXPECT_EQ(ruler.GetDateName(march, march), u"März");
    ruler.setLocale(QLocale(QLocale::English));
    EXPECT_EQ(ruler.GetDateName(march, march), u"March");
    // Reached even after a failed check, since EXPECT doesn't leave the test.
    QLocale::setDefault(saved);
}

} // namespace

} // namespace varo
