/*
 * Checks that a request to save to a project only arms a timer, with a polling timer standing in
 * for the user who dismisses the dialog.
 */
#include "controlfixture.h"
#include "dialogs/frmsavetoprojectfile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace varo {
namespace {

TEST(ProjectDialogTimer, SaveToProjectReturnsAtOnceAndItsTimerOpensOneDialog)
{
    auto control = placedControl();
    QStringList opened;
    // Closes each modal dialog the timer opens, after letting the timer run on a while.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<frmSaveToProjectFile *>(QApplication::activeModalWidget());
        if (dialog && !dialog->property("closing").toBool()) {
            // The poll runs every 10 ms while the dialog stays up for 350 ms, so the mark keeps
            // one dialog from being counted twice; a second dialog would carry no mark and be
            // counted.
            dialog->setProperty("closing", true);
            opened.append(dialog->windowTitle());
            QTimer::singleShot(350, dialog, &QDialog::reject);
        }
    });
    closer.start(10);
    control->SaveToProject();
    EXPECT_TRUE(opened.isEmpty()) << "the dialog waits for the host's call to return";
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 1000)
        QTest::qWait(20);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QStringLiteral("保存为ProJect格式"));
}

} // namespace
} // namespace varo
