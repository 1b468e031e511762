/*
 * Checks the dialog in which a note's text and font are entered, first through PlanDialogs and
 * then through the command that changes a note on the chart. The note passed in presets the
 * fields, the callback types and clicks, and the outcome comes back as an optional: a value after
 * OK, nothing after Cancel. Font choices come from a scripted chooser, which reports no choice
 * unless an answer was queued before Command3 is clicked.
 */
#include "dialogs/frminputtext.h"
#include "dialogs/plandialogs.h"
#include "dialogtest.h"
#include "hdtedit/notecommands.h"
#include "views/chdt.h"

#include <QCheckBox>
#include <QPlainTextEdit>

namespace varo {
namespace {

class NoteTextDialog : public DialogTest
{
protected:
    // The result is assigned when editNoteText() returns, after the callback has closed the
    // dialog, so it cannot be examined from inside the callback.
    std::optional<NoteText> edit(const NoteText &note, const std::function<void(frmInputText &)> &user)
    {
        std::optional<NoteText> result;
        withDialog<frmInputText>([&] { result = dialogs.editNoteText(note); }, user);
        return result;
    }

    // The initialiser reads members of the base fixture, which works because a base class is
    // constructed before the members of the derived one.
    PlanDialogs dialogs {state, state, state.printSet, state.bnAutoDwlt, state.services(), globals, nullptr};
};

TEST_F(NoteTextDialog, OkGivesTheTypedTextInTheChosenFont)
{
    fonts->answerNext(ScriptedFontChooser::Font {QStringLiteral("Noto Sans"), 14, true, false});
    const std::optional<NoteText> note = edit(NoteText(), [&](frmInputText &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("输入标注文字"));
        EXPECT_FALSE(child<QCheckBox>(d, "ctrShowBorder")->isVisible());
        type(d.Text1, QStringLiteral("基础"));
        // Return must add a line break to the text and not press a default button, as the two-line
        // result confirms.
        QTest::keyClick(d.Text1, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        type(d.Text1, QStringLiteral("完工"));
        click(d, "Command3");
        click(d, "Command1");
    });
    ASSERT_TRUE(note);
    EXPECT_EQ(fonts->presets().value(0).name, QStringLiteral("宋体"));
    // The chooser is preset with the box's current font. 9.75 has an exact binary value, so plain
    // equality is enough.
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
    // Bold and italic differ, and so do the two check boxes, so that mixed-up fields would show.
    const NoteText old {QStringLiteral("旧标注"), QStringLiteral("宋体"), 12, false, true, 0x00FF00, true, false};
    EXPECT_FALSE(edit(old, [&](frmInputText &d) {
        EXPECT_EQ(d.Text1->toPlainText(), QStringLiteral("旧标注"));
        EXPECT_EQ(d.TemStr, QStringLiteral("旧标注"));
        EXPECT_TRUE(d.ctrShowBorder->isChecked());
        EXPECT_FALSE(d.ctrShowDragPoint->isChecked());
        EXPECT_TRUE(d.Text1->font().italic());
        EXPECT_EQ(d.Text1->palette().color(QPalette::Text), QColor(0, 255, 0));
        click(d, "Command2");
    }));
    // Confirming an emptied text still gives a value, with an empty string in it, which keeps it
    // distinct from Cancel.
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
    EXPECT_EQ(changed->colour, 0x00FF00);
    EXPECT_TRUE(changed->showBorder);
}

//! A canvas of fixed size that measures a text at 7 pixels a character.
NoteCommands::Canvas fixedCanvas()
{
    // The measure ignores the note's font, so sizes do not depend on installed fonts: three
    // characters give 21 by 16.
    return {[] { return 600; }, [] { return 300; },
            [](const NoteText &note) { return QSize(int(note.text.size()) * 7, 16); }, [] {}};
}

// The colour's low byte is red, so 0x0000FF must appear as QColor(255, 0, 0). Pure green, as in
// the test above, would look the same with red and blue swapped.
TEST_F(NoteTextDialog, AChartNoteChangedThroughTheDialogKeepsItsColour)
{
    CHDT &view = *state.printSet->mHDT;
    const CTxtPtr note = view.DTXTS->Add(QStringLiteral("旧标注"), 45000, 2, 42, 16, 0x0000FF, QStringLiteral("宋体"), 9);
    // The command takes no note as argument; the caught type and the Id as text tell it which one
    // to change, so both are set beforehand.
    view.CatchType = 文本;
    view.CatchName = QString::number(note->Id);
    NoteCommands commands(state, state.services(), fixedCanvas(), dialogs);
    withDialog<frmInputText>([&] { commands.changeText(); }, [&](frmInputText &d) {
        EXPECT_EQ(d.Text1->palette().color(QPalette::Text), QColor(255, 0, 0));
        d.Text1->selectAll();
        type(d.Text1, QStringLiteral("新标注"));
        click(d, "Command1");
    });
    EXPECT_EQ(note->mText, QStringLiteral("新标注"));
    EXPECT_EQ(note->Mcolor, 0x0000FF);
}

} // namespace
} // namespace varo
