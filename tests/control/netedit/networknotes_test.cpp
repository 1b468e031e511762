/*
 * Adds, edits and deletes notes and pictures on a bare network view, without a window or a plan.
 * New items are placed from a mouse point that is turned into a day and a row; editing works on
 * the note named by the view's catch, and deleting works on the selection lists. Those lists hold
 * the same objects as the network's own lists, so the tests check that both stay in step. Dialog,
 * file chooser and prompts are scripted.
 */
#include "netedit/networknotes.h"

#include "scriptedfilechooser.h"
#include "scriptedprompt.h"
#include "views/cdwlt.h"

#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace varo {
namespace {

//! A note dialog that records what it was shown and answers with \a answer applied, or cancels.
class ScriptedNoteDialog : public TextNoteDialog
{
public:
    // Copies the note before the answer touches it, so that shown holds what the dialog started
    // from. Without an answer the call counts as cancelled and leaves the note as it came.
    bool edit(TextNoteInput &note) override
    {
        shown.push_back(note);
        if (!answer)
            return false;
        answer(note);
        return true;
    }

    std::function<void(TextNoteInput &)> answer;
    std::vector<TextNoteInput> shown;
};

struct NotesFixture
{
    // Gives the mouse points fixed meanings: at 10 pixels a day from day 46000, x 100 is day
    // 46010, and with this row height y 80 falls on row 2 and y 120 on row 3.
    NotesFixture()
    {
        view.setStartDate(46000);
        view.RulerSet->Ruler(0)->setUnitX(10);
        view.RowHeight = 600;
    }
    // Adds the note and also makes it the view's catch, which is how EditText finds it. It is not
    // selected; a test that needs a selection adds it to SeleTXTS itself.
    CTxtPtr redNote()
    {
        const CTxtPtr note = view.DTXTS->Add(QStringLiteral("旧"), 46003, 2, 30, 16, 0x0000FF, QStringLiteral("SimSun"), 12,
                                             {0, true, false});
        view.CatchType = 文本;
        view.CatchName = QString::number(note->Id);
        return note;
    }

    CDWLT view;
    ScriptedNoteDialog dialog;
};

TEST(NetworkNotes, ANewNoteGoesWhereTheMouseWasOnTheNetwork)
{
    NotesFixture f;
    f.view.bShowInfoBar = true;
    // The bar takes the first 250 pixels, so the mouse at 400 is 150 pixels into the network, the
    // value given to GetXTime below.
    f.view.mInfoBarW = 250;
    EXPECT_FALSE(NetworkNotes::AddText(f.view, f.dialog, QPoint(400, 120))) << "cancelled";
    EXPECT_EQ(f.view.DTXTS->Count(), 0);

    QFont font(QStringLiteral("WenQuanYi Micro Hei"), 11);
    font.setBold(true);
    // The font is captured by reference and has to outlive the AddText call that runs this answer.
    f.dialog.answer = [&font](TextNoteInput &note) {
        note.text = QStringLiteral("说明");
        note.font = font;
    };
    f.view.NowWork = 增加图元;
    ASSERT_TRUE(NetworkNotes::AddText(f.view, f.dialog, QPoint(400, 120)));
    const CTxtPtr note = f.view.DTXTS->Item(1);
    EXPECT_EQ(note->Mleft, float(f.view.GetXTime(150)));
    EXPECT_EQ(note->Mtop, 3.f);
    EXPECT_EQ(note->mText, QStringLiteral("说明"));
    EXPECT_EQ(note->MFSIZE, 11);
    EXPECT_TRUE(note->bnbold);
    EXPECT_EQ(note->Mcolor, 0);
    const QSize size = MeasureNoteText(note->mText, font);
    EXPECT_EQ(QSize(note->MWIDTH, note->MHEIGHT), size);
    // Guards the comparison above: two equal sizes would prove little if the measuring gave next
    // to nothing.
    EXPECT_GT(size.width(), 2);
    // A successful add also ends the adding mode and leaves nothing caught.
    EXPECT_EQ(f.view.NowWork, 空类型);
    EXPECT_EQ(f.view.CatchType, 空图元);
}

TEST(NetworkNotes, EditingHonoursCancelAndKeepsWhatTheDialogLeft)
{
    NotesFixture f;
    const CTxtPtr note = f.redNote();
    EXPECT_FALSE(NetworkNotes::EditText(f.view, f.dialog));
    EXPECT_EQ(note->mText, QStringLiteral("旧"));
    EXPECT_EQ(note->Mcolor, 0x0000FF);
    ASSERT_EQ(f.dialog.shown.size(), 1u);
    EXPECT_EQ(f.dialog.shown[0].colour, 0x0000FF) << "the dialog starts from the note";
    EXPECT_EQ(f.dialog.shown[0].font.pointSize(), 12);
    EXPECT_TRUE(f.dialog.shown[0].font.italic());

    // Touches the text alone, so colour, size and italics checked below must come through the
    // dialog input unchanged.
    f.dialog.answer = [](TextNoteInput &n) { n.text = QStringLiteral("新的"); };
    ASSERT_TRUE(NetworkNotes::EditText(f.view, f.dialog));
    EXPECT_EQ(note->mText, QStringLiteral("新的"));
    EXPECT_EQ(note->Mcolor, 0x0000FF) << "the colour stays unless the dialog changed it";
    EXPECT_EQ(note->MFSIZE, 12);
    EXPECT_TRUE(note->bnItalic);
    // The starting point for a later drag is brought level with the note's own position.
    EXPECT_EQ(note->DragStartPointX, note->Mleft);

    f.dialog.answer = [](TextNoteInput &n) { n.text.clear(); };
    // Emptying the text still counts as a confirmed edit, so the result is true although the note
    // is gone.
    ASSERT_TRUE(NetworkNotes::EditText(f.view, f.dialog));
    EXPECT_EQ(f.view.DTXTS->Count(), 0) << "an emptied text removes the note";
}

TEST(NetworkNotes, DeletingTakesEverySelectedTextButOnlyASinglePicture)
{
    NotesFixture f;
    for (int i = 0; i < 3; ++i)
        f.view.DTXTS->Add(QStringLiteral("t"), 0, 0, 1, 1, 0, QString(), 9);
    f.view.SeleTXTS->AddEx(f.view.DTXTS->Item(1));
    f.view.SeleTXTS->AddEx(f.view.DTXTS->Item(3));
    NetworkNotes::DeleteTexts(f.view);
    EXPECT_EQ(f.view.DTXTS->Count(), 1);
    // An integer index is a position counted from 1, not an id: with notes 1 and 3 deleted, note 2
    // stands first.
    EXPECT_EQ(f.view.DTXTS->Item(1)->Id, 2);
    EXPECT_EQ(f.view.SeleTXTS->Count(), 0);

    for (int id : {1, 2}) {
        auto picture = std::make_shared<CPic>();
        picture->Id = id;
        f.view.DPICS->AddEx(picture);
        f.view.SelePICS->AddEx(picture);
    }
    NetworkNotes::DeletePicture(f.view);
    EXPECT_EQ(f.view.DPICS->Count(), 2) << "two selected: nothing deleted";
    // A string key names the id, so this unselects picture 1 and leaves picture 2 as the single
    // one to delete.
    f.view.SelePICS->Remove(QStringLiteral("1"));
    NetworkNotes::DeletePicture(f.view);
    EXPECT_EQ(f.view.DPICS->Count(), 1);
    EXPECT_EQ(f.view.DPICS->Item(1)->Id, 1);
}

TEST(NetworkNotes, ANoteEmptiedWhileSelectedLeavesTheSelectionAndTheRestStillDelete)
{
    NotesFixture f;
    const CTxtPtr other = f.view.DTXTS->Add(QStringLiteral("t"), 0, 0, 1, 1, 0, QString(), 9);
    const CTxtPtr emptied = f.redNote();
    f.view.SeleTXTS->AddEx(emptied);
    f.view.SeleTXTS->AddEx(other);
    f.dialog.answer = [](TextNoteInput &n) { n.text.clear(); };
    ASSERT_TRUE(NetworkNotes::EditText(f.view, f.dialog));
    // Two were selected, and the emptied one must leave this list as well as the network's.
    EXPECT_EQ(f.view.SeleTXTS->Count(), 1);

    // A note gone from the network but still selected (as an older selection may hold) is passed over.
    f.view.SeleTXTS = std::make_shared<CTxtS>();
    // The stale note goes in first, so that passing over it has to carry on to the note that can
    // still be deleted.
    f.view.SeleTXTS->AddEx(emptied);
    f.view.SeleTXTS->AddEx(other);
    EXPECT_NO_THROW(NetworkNotes::DeleteTexts(f.view));
    EXPECT_EQ(f.view.DTXTS->Count(), 0);
    EXPECT_EQ(f.view.SeleTXTS->Count(), 0);
}

TEST(NetworkNotes, APictureLargerThanTheCanvasTakesAThirdOfItEachWay)
{
    NotesFixture f;
    QTemporaryDir dir;
    const QString wide = dir.filePath(QStringLiteral("wide.bmp"));
    // Only the width exceeds the 900 by 600 canvas, yet both sides are replaced: 900 / 3 = 300 and
    // 600 / 3 = 200, so the proportions of the picture are not kept. The small picture keeps its
    // 40 by 30.
    ASSERT_TRUE(QImage(2000, 100, QImage::Format_RGB32).save(wide));
    const QString small = dir.filePath(QStringLiteral("small.bmp"));
    ASSERT_TRUE(QImage(40, 30, QImage::Format_RGB32).save(small));
    ScriptedFileChooser files;
    files.answerNext(wide);
    files.answerNext(small);

    ASSERT_TRUE(NetworkNotes::AddPicture(f.view, files, QPoint(100, 80), QSize(900, 600)));
    ASSERT_TRUE(NetworkNotes::AddPicture(f.view, files, QPoint(100, 80), QSize(900, 600)));
    ASSERT_EQ(f.view.DPICS->Count(), 2);
    EXPECT_EQ(QSizeF(f.view.DPICS->Item(1)->Pwidth, f.view.DPICS->Item(1)->Pheight), QSizeF(300, 200));
    EXPECT_EQ(QSizeF(f.view.DPICS->Item(2)->Pwidth, f.view.DPICS->Item(2)->Pheight), QSizeF(40, 30));
    EXPECT_EQ(f.view.DPICS->Item(2)->Pleft, 46010.f);
    EXPECT_EQ(f.view.DPICS->Item(2)->Ptop, 2.f);
    EXPECT_EQ(files.shown()[0].filter,
              QStringLiteral("图片类型(*.bmp,*.jpg,*.ico,*.wmf,*.emf)|*.bmp;*.jpg;*.ico;*.wmf;*.emf"));

    ScriptedPrompt prompt;
    // A file that cannot be loaded gives a message and false, whereas the call after it, with no
    // file chosen, gives true and no picture.
    files.answerNext(dir.filePath(QStringLiteral("missing.bmp")));
    EXPECT_FALSE(NetworkNotes::AddPicture(f.view, files, QPoint(100, 80), QSize(900, 600)));
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("不能正确加入图形！")});
    EXPECT_EQ(f.view.DPICS->Count(), 2);
    EXPECT_TRUE(NetworkNotes::AddPicture(f.view, files, QPoint(100, 80), QSize(900, 600))) << "no file: a redraw only";
    EXPECT_EQ(f.view.DPICS->Count(), 2);
}

} // namespace
} // namespace varo
