// The single-code window opened as a user opens it: the sample plan in a
// control, the task popup's "单代号" entry clicked.
#include "nodewindow/frmswlt.h"

#include "model/ctasks.h"
#include "shell/usercontrol1.h"
#include "ui/picturebox.h"
#include "views/cswlt.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace varo {

namespace {

// Sends a press and a release straight to the widget, handled before the call returns. As Qt has
// it, buttons() tells the state after the event: the right button is down for the press, none for
// the release.
void rightClick(QWidget &widget, QPoint at)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), Qt::RightButton,
                          type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &event);
    }
}

TEST(SwltSamplePlan, ThePopupOpensTheWindowOnTheNetwork)
{
    auto control = std::make_unique<UserControl1>();
    control->resize(1000, 600);
    control->show();
    QString sample = QStringLiteral(VARO_SAMPLE_PLAN);
    ASSERT_TRUE(control->OpenFile(sample));
    control->setAllowPopMenu(true);
    rightClick(control->canvas(), {300, 100});
    auto *menu = control->findChild<QMenu *>(u"popmenu"_qs);
    ASSERT_TRUE(menu && menu->isVisible());
    QAction *swlt = nullptr;
    // The entry is found by its text; without a match swlt stays null and the assertion below
    // stops the test.
    for (QAction *action : menu->actions())
        if (action->text() == u"单代号"_qs)
            swlt = action;
    ASSERT_TRUE(swlt && swlt->isEnabled());

    bool shown = false;
    // Queued before the click, because the click does not return until the modal window closes;
    // the timer fires inside that window's event loop. An assertion failing in here leaves only
    // the lambda, so shown tells the test whether the window was reached.
    QTimer::singleShot(0, [&] {
        auto *window = qobject_cast<frmSWLT *>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        shown = true;
        const QImage &canvas = window->canvas()->picture();
        EXPECT_EQ(canvas.size(), window->canvas()->size());
        // The first work's box is framed at its corner, nothing above it.
        const CTaskPtr first = control->gTasks()->Item(1);
        const float z = control->gSWLT()->PFDSX();
        // Network coordinates times the zoom give canvas pixels. The probe 20 pixels to the right
        // lies on the box's top line, the one 2 pixels higher on blank paper.
        const QPoint corner(qRound(z * float(first->Cx2)), qRound(z * float(first->Cy2)));
        EXPECT_NE(canvas.pixel(corner + QPoint(20, 0)), qRgb(255, 255, 255));
        EXPECT_EQ(canvas.pixel(corner + QPoint(20, -2)), qRgb(255, 255, 255));
        EXPECT_GT(window->maxx, canvas.width()); // the sample plan is wider than the window
        EXPECT_TRUE(window->hScroll()->isVisible());
        // Ends the modal loop, which lets the mouseClick below return.
        window->close();
    });
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(swlt).center());
    EXPECT_TRUE(shown);
}

} // namespace

} // namespace varo
