/*
 * Checks how prompts behave when nobody should be interrupted. A hold takes over the current
 * prompt of its thread and passes the messages on when the outermost hold ends or a question has
 * to be asked; the silent prompt answers by itself and keeps a bounded record. The scripted prompt
 * plays the user, so what reaches it, and when, shows what was held.
 */
#include "base/heldmessages.h"
#include "base/silentprompt.h"
#include "scriptedprompt.h"

#include <gtest/gtest.h>
#include <thread>

namespace varo {

TEST(HeldMessages, MessagesWaitForTheOutermostHoldAndKeepTheirOrderIconsAndTitles)
{
    ScriptedPrompt prompt;
    {
        HeldMessages outer;
        Prompt::current().message(QStringLiteral("one"), Prompt::Warning);
        {
            // The inner hold ends before the third message; its end must neither show anything nor
            // release the outer one.
            HeldMessages inner;
            Prompt::current().message(QStringLiteral("two"), Prompt::Critical, QStringLiteral("错误"));
        }
        Prompt::current().message(QStringLiteral("three"));
        EXPECT_TRUE(prompt.shown().isEmpty());
    }
    // Only the end of the outer scope delivers the messages, so this check has to stand outside
    // it.
    ASSERT_EQ(prompt.texts(), (QStringList {u"one"_qs, u"two"_qs, u"three"_qs}));
    EXPECT_EQ(prompt.shown()[0].icon, Prompt::Warning);
    EXPECT_EQ(prompt.shown()[1].icon, Prompt::Critical);
    EXPECT_EQ(prompt.shown()[1].title, u"错误"_qs);
    // After the last hold the original prompt must be the current one again.
    EXPECT_EQ(&Prompt::current(), &prompt);
}

TEST(HeldMessages, AQuestionShowsTheHeldMessagesFirstAndIsAnswered)
{
    ScriptedPrompt prompt;
    // The answer is queued beforehand because the question is passed on at once, while the hold is
    // still open.
    prompt.answerNext(Prompt::AnswerNo);
    HeldMessages messages;
    Prompt::current().message(QStringLiteral("before"));
    EXPECT_EQ(Prompt::current().ask(QStringLiteral("sure?"), Prompt::Question, Prompt::YesNo, QString()),
              Prompt::AnswerNo);
    // The hold has not ended yet, so it was the question that pushed the earlier message out,
    // ahead of itself.
    EXPECT_EQ(prompt.texts(), (QStringList {u"before"_qs, u"sure?"_qs}));
}

TEST(HeldMessages, AQuestionKeepsItsDefaultButton)
{
    ScriptedPrompt prompt;
    prompt.answerNext(Prompt::AnswerYes);
    HeldMessages messages;
    Prompt::current().ask(QStringLiteral("sure?"), Prompt::Question, Prompt::YesNo, QString(), Prompt::SecondButton);
    EXPECT_EQ(prompt.shown().back().defaultButton, Prompt::SecondButton);
}

TEST(HeldMessages, AHoldTakesOnlyTheMessagesOfItsOwnThread)
{
    ScriptedPrompt prompt;
    HeldMessages messages;
    std::thread other([] { Prompt::current().message(QStringLiteral("other thread")); });
    // Joined before the check, so the message has arrived; the hold of this thread is still open
    // and did not catch it.
    other.join();
    EXPECT_EQ(prompt.texts(), QStringList {u"other thread"_qs});
}

// Two threads prompting through the silent prompt while a third reads its
// record: the record keeps its bound, and the latest prompt is last.
TEST(SilentPrompt, KeepsItsRecordWhileSeveralThreadsPrompt)
{
    SilentPrompt silent;
    Prompt &prompt = silent;
    auto prompting = [&prompt] {
        for (int i = 0; i < 2000; ++i)
            EXPECT_EQ(prompt.ask(QString::number(i), Prompt::NoIcon, Prompt::YesNo, QString()), Prompt::AnswerYes);
    };
    std::thread first(prompting);
    std::thread second(prompting);
    // Reads while both threads are still writing; the bound must hold at each moment, not just at
    // the end.
    for (int i = 0; i < 2000; ++i)
        EXPECT_LE(silent.shown().size(), SilentPrompt::Kept);
    first.join();
    second.join();
    // The 4000 prompts fill the record, so its size is exactly the bound.
    EXPECT_EQ(silent.shown().size(), SilentPrompt::Kept);
    // Both threads end with the text 1999, so the last entry is the same whichever thread finishes
    // last.
    EXPECT_EQ(silent.shown().back().text, u"1999"_qs);
}

// No one sees the silent prompt: it answers as Enter would, with the default button.
TEST(SilentPrompt, AnswersWithTheDefaultButton)
{
    struct Case
    {
        Prompt::Buttons buttons;
        Prompt::DefaultButton defaultButton;
        Prompt::Answer answer;
    };
    // Answers follow button order, so the second button means No, Retry or Cancel depending on the
    // set. A lone OK button answers for a second one too.
    const Case cases[] = {
        {Prompt::YesNo, Prompt::FirstButton, Prompt::AnswerYes},
        {Prompt::YesNo, Prompt::SecondButton, Prompt::AnswerNo},
        {Prompt::YesNo, Prompt::ThirdButton, Prompt::AnswerYes}, // past the last button: the first
        {Prompt::YesNoCancel, Prompt::ThirdButton, Prompt::AnswerCancel},
        {Prompt::AbortRetryIgnore, Prompt::SecondButton, Prompt::AnswerRetry},
        {Prompt::RetryCancel, Prompt::FirstButton, Prompt::AnswerRetry},
        {Prompt::OkCancel, Prompt::SecondButton, Prompt::AnswerCancel},
        {Prompt::Ok, Prompt::SecondButton, Prompt::AnswerOk},
    };
    SilentPrompt silent;
    Prompt &prompt = silent;
    for (const Case &c : cases) {
        EXPECT_EQ(prompt.ask(QStringLiteral("?"), Prompt::Question, c.buttons, QString(), c.defaultButton), c.answer)
            << int(c.buttons) << " " << int(c.defaultButton);
        // The record keeps the default button as requested, even where the answer fell back to the
        // first.
        EXPECT_EQ(silent.shown().back().defaultButton, c.defaultButton);
    }
}

} // namespace varo
