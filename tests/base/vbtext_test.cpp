/*
 * Checks the text search and replacement that ignore case, including a start past the end and an
 * empty search text.
 */
#include "base/vbtext.h"

#include <gtest/gtest.h>

namespace varo {

namespace {

TEST(VbText, InStrTextIgnoresCaseAndCountsFromOne)
{
    EXPECT_EQ(vb::InStrText(1, u"12ss2;", u"SS"), 3);
    // The result counts from the start of the whole text, not from the start position.
    EXPECT_EQ(vb::InStrText(4, u"abcABC", u"abc"), 4);
    EXPECT_EQ(vb::InStrText(5, u"abcABC", u"abc"), 0);
    EXPECT_EQ(vb::InStrText(1, u"abc", u"x"), 0);
    EXPECT_EQ(vb::InStrText(9, u"abc", u"a"), 0);
}

TEST(VbText, ReplaceTextIgnoresCase)
{
    EXPECT_EQ(vb::ReplaceText(QStringLiteral("LOG,nam,Log,"), QStringLiteral("log,"), QString()), u"nam,");
    // An empty search text matches nothing, so the text comes back unchanged.
    EXPECT_EQ(vb::ReplaceText(QStringLiteral("abc"), QString(), QStringLiteral("x")), u"abc");
}

} // namespace

} // namespace varo
