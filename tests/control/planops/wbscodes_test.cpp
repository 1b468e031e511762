#include "planops/wbscodes.h"

#include <gtest/gtest.h>

namespace varo {
namespace {

// Outline order: a parent before its children, siblings by number even past
// the 999th, and no code before itself.
TEST(WbsCodesTest, CodesPrecedeEachOtherInOutlineOrder)
{
    struct Case
    {
        const char16_t *code;
        const char16_t *other;
        bool precedes;
    };
    const Case cases[] = {
        {u"001", u"002", true},          {u"002", u"001", false},          {u"001", u"001.001", true},
        {u"001.001", u"001", false},     {u"001.999", u"001.1000", true},  {u"001.1000", u"001.101", false},
        {u"001.1000.001", u"002", true}, {u"001.002", u"001.002", false},  {u"", u"001", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(wbs::precedes(c.code, c.other), c.precedes) << QString::fromUtf16(c.code).toStdString() << " "
                                                              << QString::fromUtf16(c.other).toStdString();
}

} // namespace
} // namespace varo
