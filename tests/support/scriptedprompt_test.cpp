/*
 * Checks the scripted prompt through Prompt::current(), so its installing itself is tested too.
 * The failures it raises on purpose are caught by EXPECT_NONFATAL_FAILURE, which wants exactly one
 * failure containing the given text.
 */
#include "scriptedprompt.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace varo {

namespace {

Prompt::Answer askYesNo(const QString &text)
{
    return Prompt::current().ask(text, Prompt::Question, Prompt::YesNo, QStringLiteral("提示"));
}

TEST(ScriptedPrompt, RecordsPromptsAndAnswersQuestionsFromItsScript)
{
    ScriptedPrompt prompt;
    prompt.answerNext(Prompt::AnswerNo);
    prompt.answerNext(Prompt::AnswerCancel);
    EXPECT_EQ(askYesNo(QStringLiteral("继续？")), Prompt::AnswerNo);
    Prompt::current().message(QStringLiteral("网络有回路！"));
    EXPECT_EQ(Prompt::current().ask(QStringLiteral("再来？"), Prompt::Question, Prompt::YesNoCancel, QString()),
              Prompt::AnswerCancel);
    // The message is recorded between the two questions but uses up no scripted answer.
    ASSERT_EQ(prompt.shown().size(), 3);
    EXPECT_EQ(prompt.shown()[0].title, u"提示");
    EXPECT_EQ(prompt.shown()[1].icon, Prompt::NoIcon);
    EXPECT_EQ(prompt.shown()[1].buttons, Prompt::Ok);
    EXPECT_EQ(prompt.shown()[2].buttons, Prompt::YesNoCancel);
}

TEST(ScriptedPrompt, FailsTheTestOnAQuestionWithoutAScriptedAnswer)
{
    ScriptedPrompt prompt;
    // Starts as something other than Cancel, so the check below proves that ask() returned it.
    Prompt::Answer answer = Prompt::AnswerYes;
    EXPECT_NONFATAL_FAILURE(answer = askYesNo(QStringLiteral("删除工作？")), "删除工作？");
    EXPECT_EQ(answer, Prompt::AnswerCancel);
}

// Only messages shown after the last read fail, each named.
TEST(ScriptedPrompt, FailsTheTestOnMessagesNeverRead)
{
    // The prompt lives inside the lambda because its destructor raises the failure, which must
    // happen while EXPECT_NONFATAL_FAILURE is listening.
    const auto readFirstOfTwo = [] {
        ScriptedPrompt prompt;
        Prompt::current().message(QStringLiteral("第一条"));
        // Moves the read mark to 1, so only the second message is reported.
        prompt.texts();
        Prompt::current().message(QStringLiteral("第二条"));
    };
    EXPECT_NONFATAL_FAILURE(readFirstOfTwo(), "message never read: 第二条");
}

TEST(ScriptedPrompt, FailsTheTestOnAnAnswerNeverAskedFor)
{
    // The answer is still in the script when the scope ends, hence the count of 1.
    const auto scriptUnused = [] {
        ScriptedPrompt prompt;
        prompt.answerNext(Prompt::AnswerYes);
    };
    EXPECT_NONFATAL_FAILURE(scriptUnused(), "1 scripted answer(s) never asked for");
}

} // namespace

} // namespace varo
