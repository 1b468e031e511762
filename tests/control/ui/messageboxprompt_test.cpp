// The message boxes as a user sees them: every one carries the control's
// title and an icon, and an error raised to an event handler's edge is told
// with its number, never as a bare description.
#include "qstringprinter.h"

#include "base/vberror.h"
#include "ui/eventguard.h"
#include "ui/messageboxprompt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace varo {

namespace {

struct Box
{
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
};

class MessageBoxes : public ::testing::Test
{
protected:
    MessageBoxes() : m_previous(Prompt::install(&boxes)) {}
    ~MessageBoxes() override { Prompt::install(m_previous); }

    //! The box \a show opens, as it looked; it is answered with its default button.
    Box shown(const std::function<void()> &show)
    {
        Box box;
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto *open = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(open, nullptr) << "no message box shown";
            seen = true;
            box = Box{open->windowTitle(), open->icon(), open->text()};
            if (open->defaultButton())
                open->defaultButton()->click();
            else
                open->close();
        });
        show();
        EXPECT_TRUE(seen);
        return box;
    }

    MessageBoxPrompt boxes;

private:
    Prompt *m_previous;
};

struct BoxCase
{
    const char *name;
    Prompt::Icon icon;
    Prompt::Buttons buttons;
    const char *title;
    QMessageBox::Icon shownIcon;
    const char *shownTitle;
};

class Boxes : public MessageBoxes, public ::testing::WithParamInterface<BoxCase>
{
};

} // namespace

TEST_P(Boxes, CarryATitleAndAnIcon)
{
    const BoxCase &c = GetParam();
    const Box box = shown([&] { Prompt::current().ask(u"保存完毕！"_qs, c.icon, c.buttons, QString::fromUtf8(c.title)); });
    EXPECT_EQ(box.title, QString::fromUtf8(c.shownTitle));
    EXPECT_EQ(box.icon, c.shownIcon);
}

INSTANTIATE_TEST_SUITE_P(
    MessageBox, Boxes,
    ::testing::Values(BoxCase{"MessageWithoutIcon", Prompt::NoIcon, Prompt::Ok, "", QMessageBox::Information, "提示"},
                      BoxCase{"QuestionWithoutIcon", Prompt::NoIcon, Prompt::YesNo, "", QMessageBox::Question, "提示"},
                      BoxCase{"OwnIconKept", Prompt::Critical, Prompt::Ok, "", QMessageBox::Critical, "提示"},
                      BoxCase{"OwnTitleKept", Prompt::Warning, Prompt::Ok, "错误", QMessageBox::Warning, "错误"}),
    [](const ::testing::TestParamInfo<BoxCase> &info) { return std::string(info.param.name); });

// An overflow raised without a message of its own is told with its number;
// an error that has a message is told as that message. Both as errors.
TEST_F(MessageBoxes, ARaisedErrorIsToldAsAnError)
{
    const Box overflow = shown([] { RunGuarded([] { throw VbError(VbError::Overflow); }); });
    EXPECT_EQ(overflow.text, u"运行时错误 6：溢出"_qs);
    EXPECT_EQ(overflow.icon, QMessageBox::Critical);
    EXPECT_EQ(overflow.title, u"提示"_qs);
    const Box told = shown([] { RunGuarded([] { throw VbError(5, u"页面放不下图表"_qs); }); });
    EXPECT_EQ(told.text, u"页面放不下图表"_qs);
    EXPECT_EQ(told.icon, QMessageBox::Critical);
    const Box other = shown([] { RunGuarded([] { throw std::runtime_error("disk full"); }); });
    EXPECT_EQ(other.text, u"disk full"_qs);
}

} // namespace varo
