#include "db/database.h"
#include "dialogs/dialogopeners.h"
#include "dialogs/frminputtext.h"
#include "dialogtest.h"
#include "store/notecollections.h"
#include "views/chdt.h"
#include "views/ctxts.h"

#include <QCheckBox>
#include <QPlainTextEdit>

namespace varo {
namespace {

class NoteTextDialog : public DialogTest
{
protected:
    CTxtS &notes() { return *state.printSet->mHDT->DTXTS; }
};

TEST_F(NoteTextDialog, OkAddsTheTypedNoteInTheChosenFont)
{
    fonts->answerNext(ScriptedFontChooser::Font {QStringLiteral("Noto Sans"), 14, true, false});
    CTxtPtr note;
    withDialog<frmInputText>([&] { note = AddHdtNote(state, nullptr, 45000, 3); }, [&](frmInputText &d) {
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
    EXPECT_EQ(note->mText, QStringLiteral("基础\n完工"));
    EXPECT_EQ(note->MFONT, QStringLiteral("Noto Sans"));
    EXPECT_EQ(note->MFSIZE, 14);
    EXPECT_TRUE(note->bnbold);
    EXPECT_GT(note->MWIDTH, 0);
    EXPECT_EQ(notes().Count(), 1);

    // The store keeps the note as typed.
    notes().setTag(QStringLiteral("HDT"));
    Save(notes(), state.liveDatabase());
    CTxtS reread;
    ASSERT_TRUE(GetTxt(reread, notes().Tag(1), state.liveDatabase()));
    EXPECT_EQ(reread.Item(1)->mText, QStringLiteral("基础\n完工"));
    EXPECT_EQ(reread.Item(1)->MFONT, QStringLiteral("Noto Sans"));
}

TEST_F(NoteTextDialog, CancelledDialogsChangeNothing)
{
    CTxtPtr added = std::make_shared<CTxt>();
    withDialog<frmInputText>([&] { added = AddHdtNote(state, nullptr, 0, 0); }, [&](frmInputText &d) {
        type(d.Text1, QStringLiteral("草稿"));
        click(d, "Command2");
    });
    EXPECT_EQ(added, nullptr);
    EXPECT_EQ(notes().Count(), 0);

    // A cancelled font choice keeps the box's font.
    withDialog<frmInputText>([&] { added = AddHdtNote(state, nullptr, 0, 0); }, [&](frmInputText &d) {
        type(d.Text1, QStringLiteral("x"));
        click(d, "Command3");
        click(d, "Command1");
    });
    ASSERT_TRUE(added);
    EXPECT_EQ(added->MFSIZE, 10);
}

TEST_F(NoteTextDialog, ChangingANotePresetsTheFieldsAndAnEmptiedTextRemovesIt)
{
    const CTxtPtr note = notes().Add(QStringLiteral("旧标注"), 1, 2, 50, 20, 0x00FF00, QStringLiteral("宋体"), 12,
                                     {0, true, false});
    note->ShowBorder = true;
    withDialog<frmInputText>([&] { ChangeHdtNote(state, note); }, [&](frmInputText &d) {
        EXPECT_EQ(d.Text1->toPlainText(), QStringLiteral("旧标注"));
        EXPECT_EQ(d.TemStr, QStringLiteral("旧标注"));
        EXPECT_TRUE(d.ctrShowBorder->isChecked());
        EXPECT_FALSE(d.ctrShowDragPoint->isChecked());
        EXPECT_TRUE(d.Text1->font().italic());
        d.Text1->selectAll();
        type(d.Text1, QStringLiteral("新"));
        click(d, "Command2");
    });
    EXPECT_EQ(note->mText, QStringLiteral("旧标注"));
    EXPECT_EQ(note->Mcolor, 0x00FF00);

    withDialog<frmInputText>([&] { ChangeHdtNote(state, note); }, [&](frmInputText &d) {
        d.Text1->selectAll();
        type(d.Text1, QStringLiteral("新"));
        click(d, "Command1");
    });
    EXPECT_EQ(note->mText, QStringLiteral("新"));
    EXPECT_TRUE(note->bnItalic);
    EXPECT_TRUE(note->ShowBorder);

    withDialog<frmInputText>([&] { ChangeHdtNote(state, note); }, [&](frmInputText &d) {
        d.Text1->selectAll();
        QTest::keyClick(d.Text1, Qt::Key_Delete);
        click(d, "Command1");
    });
    EXPECT_EQ(notes().Count(), 0);
}

} // namespace
} // namespace varo
