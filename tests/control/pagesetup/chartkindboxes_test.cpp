/*
 * Checks the rules behind the chart kind boxes as plain functions on text, without opening a
 * dialog. Correcting rules turn typed text into the text to show, range rules only accept or
 * refuse it, and conversions go between centimetres, twips and box text. A correction does not
 * guarantee acceptance, so the two groups are tested apart. The last test covers the option list,
 * which is read and written as one string.
 */
#include "pagesetup/chartkindboxes.h"
#include "pagesetup/hdtoptionflags.h"
#include "qstringprinter.h"

#include <gtest/gtest.h>
#include <functional>

namespace varo {
namespace {

using namespace chartkind;

// The rule is a std::function so that plain functions and the lambda with a bound fallback fit in
// one table.
struct Correction
{
    const char *name;
    std::function<QString(const QString &)> rule;
    QString typed;
    QString shown;
};

TEST(ChartKindBoxes, CorrectTheirTextAsTheFocusLeavesOrASpinnerSteps)
{
    // This rule takes a second text to fall back on: 0.09 becomes 0.45, where the other bar height
    // would become 0.1.
    const auto comBar = [](const QString &t) { return comBarHeightLeft(t, QStringLiteral("0.45")); };
    // Text is read up to the end of its leading number, so "0.6cm" gives 0.6 and text without a
    // number counts as too small. The spinner steps by 0.1 and stops at 0.2. Decimals above 6 fall
    // back to 2, but -1 stays and is left for the range rule to refuse.
    const Correction cases[] = {
        {"bar height below 0.1", barHeightLeft, QStringLiteral("0.05"), QStringLiteral("0.1")},
        {"bar height without a number", barHeightLeft, QStringLiteral("厘米"), QStringLiteral("0.1")},
        {"bar height with a unit", barHeightLeft, QStringLiteral("0.6cm"), QStringLiteral("0.6")},
        {"non-critical height below 0.1", comBar, QStringLiteral("0.09"), QStringLiteral("0.45")},
        {"non-critical height kept", comBar, QStringLiteral("0.1"), QStringLiteral("0.1")},
        {"interval 0", intervalLeft, QStringLiteral("0"), QStringLiteral("1")},
        {"interval -3", intervalLeft, QStringLiteral("-3"), QStringLiteral("1")},
        {"interval 0.4 rounds to 0", intervalLeft, QStringLiteral("0.4"), QStringLiteral("1")},
        {"interval 2 kept", intervalLeft, QStringLiteral("2"), QStringLiteral("2")},
        {"row up", rowHeightUp, QStringLiteral("0.85"), QStringLiteral("0.95")},
        {"row up to a whole", rowHeightUp, QStringLiteral("0.9"), QStringLiteral("1")},
        {"row down 0.3", rowHeightDown, QStringLiteral("0.3"), QStringLiteral("0.2")},
        {"row down stops at 0.2", rowHeightDown, QStringLiteral("0.2"), QStringLiteral("0.2")},
        {"decimals 7", decimalsChanged, QStringLiteral("7"), QStringLiteral("2")},
        {"decimals 6 kept", decimalsChanged, QStringLiteral("6"), QStringLiteral("6")},
        {"decimals -1 kept", decimalsChanged, QStringLiteral("-1"), QStringLiteral("-1")},
    };
    for (const Correction &c : cases)
        EXPECT_EQ(c.rule(c.typed), c.shown) << c.name;
}

TEST(ChartKindBoxes, ShowHeightsAsTheirBoxesDo)
{
    // A centimetre is 567 twips, so 480 / 567 = 0.847 is shown as 0.85.
    EXPECT_EQ(centimetres(480 / 567.0), QStringLiteral("0.85"));
    EXPECT_EQ(centimetres(1), QStringLiteral("1"));
    // Both values lie exactly halfway and go to the even digit: 0.125 to 0.12, 0.375 to 0.38.
    EXPECT_EQ(barHeightShown(0.125f), QStringLiteral("0.12"));
    EXPECT_EQ(barHeightShown(0.375f), QStringLiteral("0.38"));
    // 0.85 x 567 = 481.95 rounds to 482, so a height of 480 twips does not survive being shown and
    // read back.
    EXPECT_EQ(rowHeightTwips(QStringLiteral("0.85")), 482);
    EXPECT_EQ(interval(QStringLiteral("-3")), 1);
    // The interval is held between 1 and 32767, the 16-bit maximum.
    EXPECT_EQ(interval(QStringLiteral("99999")), 32767);
}

struct Range
{
    const char *name;
    std::function<bool(const QString &)> valid;
    QString text;
    bool accepted;
};

TEST(ChartKindBoxes, AcceptOnlyValuesInTheirRanges)
{
    // The row height's lower limit is exclusive: 0.2, where the spinner stops, is itself refused.
    // The limits of the radius, 4 and 50, and of the decimals, 0 and 6, are inclusive.
    const Range cases[] = {
        {"row 0.2", rowHeightValid, QStringLiteral("0.2"), false},
        {"row 0.21", rowHeightValid, QStringLiteral("0.21"), true},
        {"row empty", rowHeightValid, QString(), false},
        {"row beyond the twips range", rowHeightValid, QStringLiteral("9999999"), false},
        {"radius 3", nodeRadiusValid, QStringLiteral("3"), false},
        {"radius 4", nodeRadiusValid, QStringLiteral("4"), true},
        {"radius 50", nodeRadiusValid, QStringLiteral("50"), true},
        {"radius 51", nodeRadiusValid, QStringLiteral("51"), false},
        {"decimals -1", decimalsValid, QStringLiteral("-1"), false},
        {"decimals 0", decimalsValid, QStringLiteral("0"), true},
        {"decimals 6", decimalsValid, QStringLiteral("6"), true},
        {"line factor 0", lineFactorValid, QStringLiteral("0"), false},
        {"line factor 0.5", lineFactorValid, QStringLiteral("0.5"), true},
    };
    for (const Range &c : cases)
        EXPECT_EQ(c.valid(c.text), c.accepted) << c.name;
}

TEST(HdtOptionFlags, ReadAnywhereAndWrittenInTheFixedOrder)
{
    // The order of the input is not kept, so equal sets of options give equal text.
    const HdtOptionFlags flags = HdtOptionFlags::parse(QStringLiteral("HOL,NAM,SCH,FRE,LOG,"));
    EXPECT_EQ(flags.text(), QStringLiteral("LOG,FRE,SCH,NAM,HOL,"));
    // A code is found inside other text too, and the unknown letters around it are dropped on
    // writing.
    EXPECT_EQ(HdtOptionFlags::parse(QStringLiteral("xNAMy")).text(), QStringLiteral("NAM,"));
    EXPECT_EQ(HdtOptionFlags::parse(QString()).text(), QString());
}

} // namespace
} // namespace varo
