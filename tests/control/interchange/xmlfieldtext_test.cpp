#include "interchange/xmlfieldtext.h"

#include "qstringprinter.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace varo {

namespace {

QString textOf(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

//! A single's short text as Qt's general form of seven digits gives it, the form the system has always written.
QString qtShortText(float value)
{
    return value == 0.0f ? QStringLiteral("0") : QString::number(double(value), 'g', 7).replace(u'e', u'E');
}

} // namespace

// The document writes a single as the rest of the system does.
TEST(XmlFieldText, ASingleIsWrittenAsItsShortText)
{
    XmlFieldText text;
    const float fixed[] = {0.0f, -0.0f, 1.0f, -2.5f, 0.1f, 1.0f / 3, 1234567.0f, 12345678.0f, 1.5e7f, 1e-5f, 0.0001f,
                           3.4e38f, -1.2e-38f, std::numeric_limits<float>::infinity(), std::nanf("")};
    for (const float value : fixed)
        EXPECT_EQ(textOf(text.single(value)), qtShortText(value)) << value;
    QRandomGenerator random(52);
    for (int i = 0; i < 20'000; ++i) {
        const float value = float(std::ldexp(random.generateDouble() - 0.5, int(random.bounded(-40, 40))));
        ASSERT_EQ(textOf(text.single(value)), qtShortText(value)) << value;
    }
}

TEST(XmlFieldText, HundredthsRoundAHalfToTheEvenDigit)
{
    XmlFieldText text;
    EXPECT_EQ(text.hundredths(0.125f), "0.12");
    EXPECT_EQ(text.hundredths(0.375f), "0.38");
    EXPECT_EQ(text.hundredths(-1.005f), "-1");
    EXPECT_EQ(text.hundredths(3.5f), "3.5");
}

} // namespace varo
