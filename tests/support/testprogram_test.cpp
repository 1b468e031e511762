/*
 * Runs real programs to check the captured output, exit codes, added variables and the time limit.
 */
#include "testprogram.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace varo {
namespace {

// More than a pipe holds on each stream: the program never waits for the test.
TEST(TestProgram, KeepsAllItWritesAndHowItEnded)
{
    // A Linux pipe holds 65536 bytes by default, so either stream left unread would block the
    // program.
    TestProgram program({"sh", "-c", "head -c 300000 /dev/zero; head -c 300000 /dev/zero >&2; exit 3"});
    ASSERT_TRUE(program.started()) << program.errors();
    // False although the program ran to its end, as only exit code 0 counts as success.
    EXPECT_FALSE(program.finish());
    EXPECT_EQ(program.exitCode(), 3);
    EXPECT_EQ(program.output().size(), 300000u);
    EXPECT_EQ(program.errors().size(), 300000u);
}

TEST(TestProgram, AddsToTheEnvironment)
{
    TestProgram program({"sh", "-c", "printf %s \"$VARO_TEST_WORD\""}, {"VARO_TEST_WORD=both"});
    EXPECT_TRUE(program.finish());
    EXPECT_EQ(program.output(), "both");
}

TEST(TestProgram, TellsAProgramThatCannotStartOrEndAndEndsIt)
{
    TestProgram missing({"/nonexistent/program"});
    EXPECT_FALSE(missing.started());
    EXPECT_FALSE(missing.finish());
    EXPECT_NE(missing.errors().find("/nonexistent/program"), std::string::npos) << missing.errors();

    QElapsedTimer took;
    took.start();
    TestProgram sleeping({"sleep", "60"});
    EXPECT_FALSE(sleeping.finish(1));
    // SIGKILL ended it after one second, so there is no exit code.
    EXPECT_EQ(sleeping.exitCode(), -1);
    // Far below the 60 seconds of sleep, with room for a slow machine.
    EXPECT_LT(took.elapsed(), 10000);
}

} // namespace
} // namespace varo
