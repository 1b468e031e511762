#include "base/vberror.h"

#include <gtest/gtest.h>

namespace varo {

namespace {

TEST(VbError, CarriesItsNumberAndAStandardDescription)
{
    const VbError e(VbError::DuplicateKey);
    EXPECT_EQ(e.number(), 457);
    EXPECT_FALSE(e.description().isEmpty());
    EXPECT_EQ(QString::fromStdString(e.what()), e.description());
    EXPECT_EQ(VbError(5, QStringLiteral("own")).description(), u"own");
}

} // namespace

} // namespace varo
