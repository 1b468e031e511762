/*
 * Checks the error type that carries a Visual Basic error number with its text, and required(),
 * which turns an empty pointer into such an error.
 */
#include "base/required.h"
#include "base/vberror.h"
#include "vberrortesting.h"

#include <memory>

#include <gtest/gtest.h>

namespace varo {

namespace {

TEST(VbError, CarriesItsNumberAndAStandardDescription)
{
    const VbError e(VbError::DuplicateKey);
    EXPECT_EQ(e.number(), 457);
    EXPECT_FALSE(e.description().isEmpty());
    EXPECT_EQ(QString::fromStdString(e.what()), e.description());
    // A text given along with the number takes the place of the standard description.
    EXPECT_EQ(VbError(5, QStringLiteral("own")).description(), u"own");
}

// Shared, unique and plain pointers alike: the object, or 91 for none.
TEST(VbError, RequiredGivesTheObjectOrRaisesObjectNotSet)
{
    auto shared = std::make_shared<int>(7);
    auto unique = std::make_unique<int>(8);
    int plain = 9;
    // Addresses are compared, not values: required() must hand back the very object held, never a
    // copy of it.
    EXPECT_EQ(&required(shared), shared.get());
    EXPECT_EQ(&required(unique), unique.get());
    EXPECT_EQ(&required(&plain), &plain);
    EXPECT_EQ(errorNumberOf([] { required(std::shared_ptr<int>()); }), VbError::ObjectNotSet);
    EXPECT_EQ(errorNumberOf([] { required(std::unique_ptr<int>()); }), VbError::ObjectNotSet);
    EXPECT_EQ(errorNumberOf([] { required(static_cast<int *>(nullptr)); }), VbError::ObjectNotSet);
}

} // namespace

} // namespace varo
