#include "dialogs/frminputtext.h"
#include "dialogs/plandialogs.h"
#include "dialogtest.h"

#include <QCheckBox>
#include <QPlainTextEdit>

namespace varo {
namespace {

class NoteTextDialog : public DialogTest
{
protected:
    std::optional<NoteText> edit(const NoteText &note, const std::function<void(frmInputText &)> &user)
    {
        std::optional<NoteText> result;
        withDialog<frmInputText>([&] { result = dialogs.editNoteText(note); }, user);
        return result;
    }

    PlanDialogs dialogs {state, globals, nullptr};
};

TEST_F(NoteTextDialog, OkGivesTheTypedTextInTheChosenFont)
{
    fonts->answerNext(ScriptedFontChooser::Font {QStringLiteral("Noto Sans"), 14, true, false});
    const std::optional<NoteText> note = edit(NoteText(), [&](frmInputText &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("输入标注文字"));
        EXPECT_FALSE(child<QCheckBox>(d, "ctrShowBorder")->isVisible());
        type(d.Text1, QStringLiteral("基础"));
        QTest::keyClick(d.Text1, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        type(d.Text1, QStringLiteral("完工"));
        click(d, "Command3");
        click(d, "Command1");
    });
    ASSERT_TRUE(note);
    EXPECT_EQ(fonts->presets().value(0).name, QStringLiteral("宋体"));
    EXPECT_EQ(fonts->presets().value(0).size, 9.75f);
    EXPECT_EQ(note->text, QStringLiteral("基础\n完工"));
    EXPECT_EQ(note->font, QStringLiteral("Noto Sans"));
    EXPECT_EQ(note->size, 14);
    EXPECT_TRUE(note->bold);
    EXPECT_FALSE(note->italic);
}

TEST_F(NoteTextDialog, CancelGivesNothingAndACancelledFontKeepsTheBoxFont)
{
    EXPECT_FALSE(edit(NoteText(), [&](frmInputText &d) {
        type(d.Text1, QStringLiteral("草稿"));
        click(d, "Command2");
    }));
    const std::optional<NoteText> note = edit(NoteText(), [&](frmInputText &d) {
        type(d.Text1, QStringLiteral("x"));
        click(d, "Command3");
        click(d, "Command1");
    });
    ASSERT_TRUE(note);
    EXPECT_EQ(note->size, 9.75f);
}

TEST_F(NoteTextDialog, ChangingANotePresetsTheFields)
{
    const NoteText old {QStringLiteral("旧标注"), QStringLiteral("宋体"), 12, false, true, 0x00FF00, true, false};
    EXPECT_FALSE(edit(old, [&](frmInputText &d) {
        EXPECT_EQ(d.Text1->toPlainText(), QStringLiteral("旧标注"));
        EXPECT_EQ(d.TemStr, QStringLiteral("旧标注"));
        EXPECT_TRUE(d.ctrShowBorder->isChecked());
        EXPECT_FALSE(d.ctrShowDragPoint->isChecked());
        EXPECT_TRUE(d.Text1->font().italic());
        click(d, "Command2");
    }));
    const std::optional<NoteText> emptied = edit(old, [&](frmInputText &d) {
        d.Text1->selectAll();
        QTest::keyClick(d.Text1, Qt::Key_Delete);
        click(d, "Command1");
    });
    ASSERT_TRUE(emptied);
    EXPECT_EQ(emptied->text, QString());
    const std::optional<NoteText> changed = edit(old, [&](frmInputText &d) {
        d.Text1->selectAll();
        type(d.Text1, QStringLiteral("新"));
        click(d, "Command1");
    });
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->text, QStringLiteral("新"));
    EXPECT_TRUE(changed->italic);
    EXPECT_EQ(changed->size, 12);
    EXPECT_EQ(changed->colour, 0);
    EXPECT_TRUE(changed->showBorder);
}

} // namespace
} // namespace varo
