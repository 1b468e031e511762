#include "base/prompt.h"
#include "base/vberror.h"
#include "scriptedprompt.h"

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

TEST(ScriptedPrompt, RecordsPromptsAndAnswersFromItsScript)
{
    ScriptedPrompt prompt;
    prompt.answerNext(Prompt::AnswerNo);
    EXPECT_EQ(Prompt::current().ask(QStringLiteral("继续？"), Prompt::Question, Prompt::YesNo, QStringLiteral("提示")),
              Prompt::AnswerNo);
    EXPECT_EQ(Prompt::current().ask(QStringLiteral("再来？"), Prompt::Question, Prompt::YesNoCancel, QString()),
              Prompt::AnswerYes);
    Prompt::current().message(QStringLiteral("网络有回路！"));
    ASSERT_EQ(prompt.shown().size(), 3);
    EXPECT_EQ(prompt.shown()[0].title, u"提示");
    EXPECT_EQ(prompt.shown()[2].icon, Prompt::NoIcon);
    EXPECT_EQ(prompt.shown()[2].buttons, Prompt::Ok);
}

} // namespace

} // namespace varo
