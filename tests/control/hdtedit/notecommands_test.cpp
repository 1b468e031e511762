/*
 * Runs the commands that add, change and delete pictures and notes on the bar chart, with scripted
 * answers in place of the file chooser and the note dialog. Commands for an existing note find it
 * through the view's CatchType and CatchName, which note() sets as a pointer hit would. A test
 * prepares its answers first, calls the command and then reads the chart's lists, the selection
 * and the messages.
 */
#include "editplan.h"
#include "hdtedit/notecommands.h"
#include "scriptedfilechooser.h"

#include <QImage>
#include <QTemporaryDir>

namespace varo {
namespace {

class FixedNoteHost
{
public:
    int redraws = 0;
    NoteCommands::Canvas canvas()
    {
        // A canvas of 600 by 300 pixels and a text measure of 7 pixels a character keep the
        // expected sizes independent of installed fonts. The redraw callback holds this object,
        // which must outlive the commands built from it.
        return {[] { return 600; }, [] { return 300; },
                [](const NoteText &note) { return QSize(int(note.text.size()) * 7, 16); }, [this] { ++redraws; }};
    }
};

class NoteCommandsTest : public EditPlan
{
protected:

    QString picture(int w, int h)
    {
        // The size is part of the name, so pictures of different sizes don't overwrite each other.
        const QString path = folder.filePath(u"p%1x%2.bmp"_qs.arg(w).arg(h));
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.save(path);
        return path;
    }
    CTxtPtr note(int32_t colour)
    {
        const CTxtPtr t = view().DTXTS->Add(u"old"_qs, float(d0() + 3), 2, 30, 16, colour, u"宋体"_qs, 9);
        view().CatchType = 文本;
        view().CatchName = QString::number(t->Id);
        return t;
    }

    QTemporaryDir folder;
    FixedNoteHost noteHost;
    NoteCommands commands{state, state.services(), noteHost.canvas(), dialogs};
};

TEST_F(NoteCommandsTest, APictureComesInAtThePopupPointAndALargeOneAtAThirdOfTheCanvas)
{
    auto chooser = std::make_shared<ScriptedFileChooser>();
    state.setFileChooser(chooser);
    chooser->answerNext(picture(40, 30));
    // Wider than the 600 pixel canvas, so it comes in at a third of the canvas, 200 by 100,
    // whatever its own proportions.
    chooser->answerNext(picture(700, 50));
    commands.addPicture({100, 60});
    commands.addPicture({100, 60});
    ASSERT_EQ(view().DPICS->Count(), 2);
    const CPicPtr small = view().DPICS->Item(1);
    // At 20 pixels a day, x 100 lies five days after d0().
    EXPECT_EQ(small->Pleft, float(d0() + 5));
    EXPECT_EQ(small->Ptop, view().GetYPos(60));
    EXPECT_EQ(small->Pwidth, 40);
    const CPicPtr large = view().DPICS->Item(2);
    EXPECT_EQ(large->Pwidth, 200);
    EXPECT_EQ(large->Pheight, 100);
    EXPECT_EQ(chooser->shown().first().filter, u"图片类型(*.bmp,*.jpg,*.ico,*.wmf,*.emf)|*.bmp;*.jpg;*.ico;*.wmf;*.emf"_qs);
}

TEST_F(NoteCommandsTest, AFileThatIsNoPictureAddsNothingAndSaysSo)
{
    auto chooser = std::make_shared<ScriptedFileChooser>();
    state.setFileChooser(chooser);
    // No such file is written to the folder, so loading it fails.
    chooser->answerNext(folder.filePath(u"missing.bmp"_qs));
    commands.addPicture({100, 60});
    EXPECT_EQ(view().DPICS->Count(), 0);
    EXPECT_EQ(prompt.texts(), QStringList{u"不能正确加入图形！"_qs});
}

TEST_F(NoteCommandsTest, ChangingANoteKeepsItsColourAndItsLeader)
{
    const CTxtPtr t = note(0x0000FF);
    t->DragStartPointX = 3;
    dialogs.noteAnswer = NoteText{u"new text"_qs, u"黑体"_qs, 12, true, false, 0x0000FF, false, false};
    commands.changeText();
    EXPECT_EQ(dialogs.noteShown.colour, 0x0000FF);
    EXPECT_EQ(t->mText, u"new text"_qs);
    EXPECT_EQ(t->Mcolor, 0x0000FF);
    // The width is measured anew: 8 characters of 7 pixels.
    EXPECT_EQ(t->MWIDTH, 56);
    EXPECT_EQ(t->MFSIZE, 12);
    EXPECT_EQ(t->DragStartPointX, 3);
    EXPECT_EQ(t->DragStartPointY(), 0);
}

TEST_F(NoteCommandsTest, ACancelledChangeLeavesTheNoteAsItWas)
{
    const CTxtPtr t = note(0x0000FF);
    view().SeleTXTS->AddEx(t, QString(), 1);
    // No answer at all stands for a cancelled dialog; an empty NoteText would delete the note
    // instead.
    dialogs.noteAnswer.reset();
    commands.changeText();
    EXPECT_EQ(dialogs.opened, QStringList {u"note"_qs});
    ASSERT_EQ(view().DTXTS->Count(1), 1);
    EXPECT_EQ(view().SeleTXTS->Count(1), 1);
    EXPECT_EQ(t->mText, u"old"_qs);
    EXPECT_EQ(t->Mcolor, 0x0000FF);
    // Measuring again would have given 21 for the three characters, so 30 shows that the note was
    // not touched.
    EXPECT_EQ(t->MWIDTH, 30);
}

TEST_F(NoteCommandsTest, AnEmptyTextDeletesTheNoteFromTheChartAndTheSelection)
{
    const CTxtPtr t = note(0);
    view().SeleTXTS->AddEx(t, QString(), 1);
    dialogs.noteAnswer = NoteText{};
    commands.changeText();
    EXPECT_EQ(view().DTXTS->Count(1), 0);
    EXPECT_EQ(view().SeleTXTS->Count(1), 0);
    // The note is already gone here, so this call has to cope with an empty selection and still
    // end with no catch.
    commands.deleteTexts();
    EXPECT_EQ(view().CatchType, 空图元);
}

TEST_F(NoteCommandsTest, ANewNoteIsPlacedMeasuredAndKeptBlack)
{
    // The size 10.5 ends up as 10 and the colour 0xFF as 0: a new note is black whatever the
    // dialog returned.
    dialogs.noteAnswer = NoteText{u"hello"_qs, u"宋体"_qs, 10.5f, false, true, 0xFF, true, true};
    commands.addText({40, 90});
    ASSERT_EQ(view().DTXTS->Count(1), 1);
    const CTxtPtr t = view().DTXTS->Item(1, 1);
    EXPECT_EQ(t->Mleft, float(d0() + 2));
    EXPECT_EQ(t->MWIDTH, 35);
    EXPECT_EQ(t->MFSIZE, 10);
    EXPECT_EQ(t->Mcolor, 0);
    EXPECT_TRUE(t->ShowDragPoint);
    EXPECT_EQ(view().NowWork, 空类型);
    dialogs.noteAnswer.reset();
    commands.addText({40, 90});
    EXPECT_EQ(view().DTXTS->Count(1), 1);
}

TEST_F(NoteCommandsTest, OnlyASingleSelectedPictureIsDeleted)
{
    for (int i = 0; i < 2; ++i) {
        auto pic = std::make_shared<CPic>();
        pic->Id = i + 1;
        view().DPICS->AddEx(pic);
        view().SelePICS->AddEx(pic);
    }
    commands.deletePicture();
    EXPECT_EQ(view().DPICS->Count(), 2);
    // One picture stays selected, and now the same command goes through.
    view().SelePICS->Remove(u"1"_qs);
    commands.deletePicture();
    EXPECT_EQ(view().DPICS->Count(), 1);
    EXPECT_EQ(view().SelePICS->Count(), 0);
    EXPECT_EQ(noteHost.redraws, 2);
}

} // namespace
} // namespace varo
