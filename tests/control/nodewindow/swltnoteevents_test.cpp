// Notes on the single-code window worked with real mouse events: a text
// note found, framed, dragged and dropped; and a window whose host made no
// note lists, where there is nothing to edit.
#include "nodewindow/frmswlt.h"

#include "../dialogs/dialogtest.h"
#include "ui/picturebox.h"
#include "views/cswlt.h"
#include "views/ctxts.h"

#include "qstringprinter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace varo {

namespace {

const QRgb White = qRgb(255, 255, 255);

class SwltNoteEvents : public DialogTest
{
protected:
    SwltNoteEvents()
    {
        build({{1, 0}, {2, 0}});
        save();
    }

    void open()
    {
        window = std::make_unique<frmSWLT>(state, globals);
        window->resize(900, 500);
        window->show();
        QApplication::processEvents();
    }

    CSWLT &view() const { return *state.printSet->mSWLT; }
    QRgb pixel(QPoint at) const { return window->canvas()->picture().pixel(at); }

    std::unique_ptr<frmSWLT> window;
};

TEST_F(SwltNoteEvents, ATextNoteIsMovedWithTheMouse)
{
    view().DTXTS = std::make_shared<CTxtS>();
    const CTxtPtr note = view().DTXTS->Add(u"说明"_qs, 400, 300, 60, 20, 0, u"宋体"_qs, 9);
    open();
    PictureBox *canvas = window->canvas();
    const QPoint over(430, 310);
    QTest::mouseMove(canvas, over);
    ASSERT_EQ(window->mouse.strMode, u"TXTCANCHANGE"_qs);
    EXPECT_EQ(canvas->cursor().shape(), Qt::SizeAllCursor);
    // The grips are framed in blue at once: the top-left square's corner.
    EXPECT_EQ(pixel(QPoint(392, 292)), qRgb(0, 0, 255));
    // The dragged outline's right edge, beyond where the note stands now.
    const QPoint outlineEdge(460 + 40, 310);
    ASSERT_EQ(pixel(outlineEdge), White);
    QTest::mouseMove(canvas, over + QPoint(1, 0));
    QTest::mousePress(canvas, Qt::LeftButton, {}, over);
    QTest::mouseMove(canvas, over + QPoint(40, 10));
    EXPECT_EQ(window->mouse.strMode, u"TXTCHANGE"_qs);
    EXPECT_NE(pixel(outlineEdge), White);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, over + QPoint(40, 10));
    EXPECT_TRUE(window->mouse.strMode.isEmpty());
    EXPECT_FLOAT_EQ(note->Mleft, 440);
    EXPECT_FLOAT_EQ(note->Mtop, 310);
    EXPECT_EQ(note->MWIDTH, 60);
    // Drawn again from the plan: no outline and no grips are left.
    EXPECT_EQ(pixel(outlineEdge), White);
    EXPECT_EQ(pixel(QPoint(392, 292)), White);
}

TEST_F(SwltNoteEvents, APressRightAfterAKeyStartsNoDrag)
{
    view().DTXTS = std::make_shared<CTxtS>();
    const CTxtPtr note = view().DTXTS->Add(u"说明"_qs, 400, 300, 60, 20, 0, u"宋体"_qs, 9);
    open();
    PictureBox *canvas = window->canvas();
    QTest::mouseMove(canvas, QPoint(430, 310));
    ASSERT_EQ(window->mouse.strMode, u"TXTCANCHANGE"_qs);
    QTest::keyClick(window.get(), Qt::Key_A);
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(430, 310));
    EXPECT_TRUE(window->mouse.strMode.isEmpty());
    QTest::mouseMove(canvas, QPoint(470, 320));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(470, 320));
    EXPECT_FLOAT_EQ(note->Mleft, 400);
}

TEST_F(SwltNoteEvents, WithoutNoteListsThereIsNothingToEdit)
{
    ASSERT_FALSE(view().DTXTS);
    ASSERT_FALSE(view().DPICS);
    open();
    PictureBox *canvas = window->canvas();
    QTest::mouseMove(canvas, QPoint(430, 310));
    EXPECT_TRUE(window->mouse.strMode.isEmpty());
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(430, 310));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(430, 310));
    QTest::keyClick(window.get(), Qt::Key_Delete);
    window->MnuSwltDelPic_Click();
    EXPECT_TRUE(window->mouse.strMode.isEmpty());
}

} // namespace

} // namespace varo
