/*
 * Raises prompts on purpose and expects the failure each causes, before and after a ScriptedPrompt
 * has come and gone.
 */
#include "scriptedprompt.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace varo {

namespace {

TEST(FailingPrompt, IsUnderEveryTestAndFailsItOnAnyPrompt)
{
    EXPECT_NONFATAL_FAILURE(Prompt::current().message(QStringLiteral("未预期")), "未预期");
    {
        ScriptedPrompt scripted; // puts the failing prompt back when it goes
    }
    // Starts as yes, so a final cancel can only come from ask.
    Prompt::Answer answer = Prompt::AnswerYes;
    EXPECT_NONFATAL_FAILURE(
        answer = Prompt::current().ask(QStringLiteral("删除？"), Prompt::Question, Prompt::YesNo, QString()),
        "删除？");
    EXPECT_EQ(answer, Prompt::AnswerCancel);
}

} // namespace

} // namespace varo
