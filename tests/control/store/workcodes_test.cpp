/*
 * Pins how dotted work codes are ordered and placed in the outline, using tables of codes run
 * through WorkCodes. The text of a code is the only input, so no plan or database is set up.
 */
#include "store/workcodes.h"

#include <QString>

#include <gtest/gtest.h>

namespace varo {
namespace {

// Outline order: a parent before its children, siblings by number even past
// the 999th at any depth, and no code before itself.
TEST(WorkCodesTest, CodesPrecedeEachOtherInOutlineOrder)
{
    struct Case
    {
        const char16_t *code;
        const char16_t *other;
        bool precedes;
    };
    // Comparing 001.1000 with 001.101 separates number order from text order: as text 1000 would
    // come first, but as a number it is greater, so the answer is false. An empty code comes
    // before 001.
    const Case cases[] = {
        {u"001", u"002", true},          {u"002", u"001", false},          {u"001", u"001.001", true},
        {u"001.001", u"001", false},     {u"001.999", u"001.1000", true},  {u"001.1000", u"001.101", false},
        {u"001.1000.001", u"002", true}, {u"001.002", u"001.002", false},  {u"", u"001", true},
        {u"001.002.1000", u"001.002.999", false}, {u"001.002.999", u"001.002.1000", true},
        {u"001.0021", u"001.002", false}, {u"0011.002", u"001.002", false}, {u"001.002", u"001.003.001", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WorkCodes::precedes(c.code, c.other), c.precedes) << QString::fromUtf16(c.code).toStdString() << " "
                                                              << QString::fromUtf16(c.other).toStdString();
}

// A four-digit segment never starts with "0": "001.0023" lies under no work.
TEST(WorkCodesTest, CodesPlaceTheirWorks)
{
    struct Case
    {
        const char16_t *code;
        const char16_t *parent;
        int16_t level;
    };
    // A code without a valid parent still has a level, counted from its segments: 001.12 and
    // 001.0023 both give an empty parent and level 2.
    const Case cases[] = {
        {u"001", u"", 1},           {u"001.002", u"001", 2},    {u"001.1000", u"001", 2},
        {u"001.1000.003", u"001.1000", 3}, {u"001.0023", u"", 2}, {u"001.12", u"", 2},
    };
    for (const Case &c : cases) {
        const QString code = QString::fromUtf16(c.code);
        EXPECT_EQ(WorkCodes::parentOf(code).toString(), QString::fromUtf16(c.parent)) << code.toStdString();
        // An empty expected parent means none, so its first character gives the answer hasParent
        // must return.
        EXPECT_EQ(WorkCodes::hasParent(code), *c.parent != u'\0') << code.toStdString();
        EXPECT_EQ(WorkCodes::levelOf(code), c.level) << code.toStdString();
    }
}

} // namespace
} // namespace varo
