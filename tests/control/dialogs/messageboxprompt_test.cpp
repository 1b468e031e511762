/*
 * Checks on a real message box that Enter gives the answer of the button named as default, for
 * two- and three-button questions.
 */
#include "ui/messageboxprompt.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace varo {
namespace {

// A user who reads the question and presses Enter gets its default button.
TEST(MessageBoxPrompt, EnterPressesTheDefaultButton)
{
    struct Case
    {
        Prompt::Buttons buttons;
        Prompt::DefaultButton defaultButton;
        Prompt::Answer answer;
    };
    const Case cases[] = {
        {Prompt::YesNo, Prompt::FirstButton, Prompt::AnswerYes},
        {Prompt::YesNo, Prompt::SecondButton, Prompt::AnswerNo},
        {Prompt::YesNoCancel, Prompt::ThirdButton, Prompt::AnswerCancel},
    };
    for (const Case &c : cases) {
        // Queued before ask(), which does not return until the box is closed; the timer fires in
        // the box's own event loop and presses the key there.
        QTimer::singleShot(0, [] {
            // The box is created inside ask(), so the test can reach it only as the active modal
            // widget.
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr) << "no message box shown";
            QTest::keyClick(box, Qt::Key_Return);
        });
        MessageBoxPrompt prompt;
        EXPECT_EQ(prompt.ask(QStringLiteral("真要删除(剪切)当前所选中的工作及其子工作吗？"), Prompt::Question, c.buttons,
                             QStringLiteral("提示"), c.defaultButton),
                  c.answer)
            << int(c.buttons) << " " << int(c.defaultButton);
    }
}

} // namespace
} // namespace varo
