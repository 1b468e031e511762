// The single-code window worked with real mouse events: a box dragged, and a
// relation drawn from one box to another, answered in the relation dialog.
#include "nodewindow/frmswlt.h"

#include "../dialogs/dialogtest.h"
#include "dialogs/f2_3.h"
#include "model/ctasks.h"
#include "ui/picturebox.h"
#include "views/chdt.h"

#include "qstringprinter.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace varo {

namespace {

class SwltMouseEvents : public DialogTest
{
protected:
    SwltMouseEvents()
    {
        build({{1, 0}, {2, 0}, {3, 0}});
        save();
        window = std::make_unique<frmSWLT>(state, globals);
        window->resize(900, 500);
        window->show();
        QApplication::processEvents();
    }

    QRgb pixel(QPoint at) const { return window->canvas()->picture().pixel(at); }
    //! Whether a pixel next to \a at or at it is not white.
    bool inkedNear(QPoint at) const
    {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (pixel(at + QPoint(dx, dy)) != qRgb(255, 255, 255))
                    return true;
        return false;
    }
    std::vector<int32_t> selected() const
    {
        std::vector<int32_t> ids;
        for (const CTaskPtr &w : *state.printSet->mHDT->SelTasks)
            ids.push_back(w->Id);
        return ids;
    }

    std::unique_ptr<frmSWLT> window;
};

TEST_F(SwltMouseEvents, ABoxIsDraggedWithTheMouse)
{
    PictureBox *canvas = window->canvas();
    const CTaskPtr w = at(1);
    const QPoint corner(w->Cx2, w->Cy2);
    const QPoint grab = corner + QPoint(50, 25);
    // The right edge of the outline after a move of (40, 30) lies beyond the box.
    const QPoint outlineEdge = corner + QPoint(39 + 112, 29 + 40);
    ASSERT_EQ(pixel(outlineEdge), qRgb(255, 255, 255));
    QTest::mouseMove(canvas, grab);
    EXPECT_EQ(canvas->cursor().shape(), Qt::SizeAllCursor);
    QTest::mousePress(canvas, Qt::LeftButton, {}, grab);
    QTest::mouseMove(canvas, grab + QPoint(40, 30));
    EXPECT_EQ(window->mouse.strMode, u"WOKCHANGE"_qs);
    EXPECT_NE(pixel(outlineEdge), qRgb(255, 255, 255)); // the outline is drawn where the box goes
    EXPECT_EQ(w->Cx2, corner.x());                      // nothing moves before the release
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, grab + QPoint(40, 30));
    EXPECT_EQ(QPoint(w->Cx2, w->Cy2), corner + QPoint(40, 30));
    EXPECT_EQ(selected(), std::vector<int32_t> {1});
    EXPECT_EQ(state.CurrentTask, w);
    EXPECT_EQ(window->resumes().Count(), 1);
    EXPECT_EQ(window->mouse.strMode, QString());
}

TEST_F(SwltMouseEvents, ARelationIsDrawnBetweenTwoBoxes)
{
    PictureBox *canvas = window->canvas();
    const QPoint border(at(2)->Cx2 + 2, at(2)->Cy2 + 20);
    const QPoint inside(at(3)->Cx2 + 50, at(3)->Cy2 + 25);
    const QPoint middle = (QPoint(at(2)->Cx2 + 56, at(2)->Cy2 + 28) + inside) / 2;
    ASSERT_FALSE(inkedNear(middle));
    QTest::mouseMove(canvas, border);
    EXPECT_EQ(canvas->cursor().shape(), Qt::BitmapCursor); // the chain link
    QTest::mousePress(canvas, Qt::LeftButton, {}, border);
    QTest::mouseMove(canvas, inside);
    EXPECT_EQ(window->mouse.strMode, u"WOKADDREL"_qs);
    // The yellow line, XOR-drawn over white, runs from the first box's centre to the pointer.
    EXPECT_TRUE(inkedNear(middle));
    withDialog<F2_3>([&] { QTest::mouseRelease(canvas, Qt::LeftButton, {}, inside); }, [&](F2_3 &d) {
        EXPECT_EQ(d.SwltTask, at(3));
        EXPECT_EQ(state.CurrentTask, at(2));
        retype(d, "Text3", u"0"_qs);
        click(d, "Apply");
    });
    EXPECT_EQ(globals.RelationEditorMode, u"GYSE"_qs);
    EXPECT_EQ(at(3)->join, u"2;"_qs);
    EXPECT_EQ(at(2)->join1, u"3;"_qs);
    EXPECT_EQ(window->eTask, at(3));
    EXPECT_EQ(state.printSet->Flag, 单代号);
    EXPECT_EQ(window->mouse.strMode, QString());
    EXPECT_EQ(listed(), (QList<int32_t> {1, 2, 3})); // the work list keeps its order
}

} // namespace

} // namespace varo
