/*
 * Checks how TextLayout cuts a text into lines and places them in a box by the DT_ flags, without
 * drawing anything. The recording surface supplies the character sizes, so the positions can be
 * worked out by hand.
 */
#include "device/recordingsurface.h"
#include "device/textlayout.h"

#include <gtest/gtest.h>

namespace varo::gfx {

TEST(TextLayout, BreaksOnCrLfCrAndLfAlike)
{
    EXPECT_EQ(TextLayout::splitLines(QStringLiteral("a\r\nb\rc\nd")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    EXPECT_EQ(TextLayout::splitLines(QStringLiteral("a\n\nb")).size(), 3);
}

// Cells of 8 x 16: where the lines of a text go for the usual flags.
TEST(TextLayout, PlacesLinesByFlags)
{
    RecordingSurface s;
    struct Case
    {
        const char16_t *text;
        int flags;
        QList<QPoint> origins;
    };
    const QRect box(10, 20, 100, 50); // (10, 20)-(110, 70)
    // "abcd" is 32 wide, so it is centred at 10 + (100 - 32) / 2 = 44 and 20 + (50 - 16) / 2 = 37.
    // Chinese characters are 8 wide here too: twelve fill 96 of 100 pixels, and the thirteenth
    // wraps and is centred at 56.
    const Case cases[] = {
        {u"abcd", DT_SINGLELINE | DT_VCENTER | DT_CENTER, {{44, 37}}},
        {u"abcd", DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, {{78, 54}}},
        {u"ab\r\ncd", DT_WORDBREAK, {{10, 20}, {10, 36}}},
        {u"aaaa bbbb cccc", DT_WORDBREAK, {{10, 20}, {10, 36}}},
        {u"一二三四五六七八九十一二三", DT_WORDBREAK | DT_CENTER, {{12, 20}, {56, 36}}},
        {u"a&bc", DT_SINGLELINE, {{10, 20}}},
    };
    for (const Case &c : cases) {
        const TextLayout layout(s, box, QString::fromUtf16(c.text), c.flags);
        QList<QPoint> origins;
        for (const auto &line : layout.lines())
            origins << line.origin;
        EXPECT_EQ(origins, c.origins) << QString::fromUtf16(c.text).toStdString();
    }
    // A single & is dropped and a double one leaves one &.
    EXPECT_EQ(TextLayout(s, box, QStringLiteral("a&bc&&"), DT_SINGLELINE).lines().front().text, QStringLiteral("abc&"));
    EXPECT_EQ(TextLayout(s, box, QStringLiteral("aaaa bbbb cccc"), DT_WORDBREAK).lines().back().text,
              QStringLiteral("cccc"));
}

} // namespace varo::gfx
