/*
 * Imports a small XML plan through the real dialog and follows it to the grid, the host's signal
 * and the user's message. The plan is written to a temporary folder first, and a polling timer
 * then plays the user: it finds the modal dialog, enters the path and presses the button. The test
 * itself only waits, since everything after the request happens in the event loop.
 */
#include "controlfixture.h"
#include "dialogs/frmproject.h"
#include "scriptedprompt.h"
#include "shell/taskgridwidget.h"

#include "model/ctasks.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace varo {
namespace {

// The host's request returns at once; the timer opens the import dialog, and
// a completed import shows the plan read in the grid and is told to the host.
TEST(ProjectImportTimer, ReadProjectOpensTheDialogAndShowsThePlanRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // UID and ID differ on purpose: the link names its predecessor by UID 1, while the grid is
    // expected to show that task's ID, 3.
    file.write(QStringLiteral(
                   "<Project xmlns=\"http://schemas.microsoft.com/project\"><StartDate>2026-01-05T08:00:00</StartDate>"
                   "<Tasks><Task><UID>1</UID><ID>3</ID><Name>基础</Name><OutlineLevel>1</OutlineLevel>"
                   "<Start>2026-01-05T08:00:00</Start><Duration>PT16H0M0S</Duration></Task>"
                   "<Task><UID>2</UID><ID>4</ID><Name>主体</Name><OutlineLevel>1</OutlineLevel>"
                   "<Start>2026-01-07T08:00:00</Start><Duration>PT8H0M0S</Duration>"
                   "<PredecessorLink><PredecessorUID>1</PredecessorUID><Type>1</Type></PredecessorLink></Task>"
                   "</Tasks></Project>")
                   .toUtf8());
    // Closing flushes the buffered text, so the import finds the whole document on disk.
    file.close();

    auto control = placedControl();
    ScriptedPrompt prompt;
    int imported = 0;
    QObject::connect(control.get(), &UserControl1::PlanImported, [&] { ++imported; });
    int opened = 0;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<frmProject *>(QApplication::activeModalWidget());
        if (!dialog || dialog->property("worked").toBool())
            return;
        // Set before the click, so that a later tick that still finds this dialog does not start
        // the import again.
        dialog->setProperty("worked", true);
        ++opened;
        dialog->txtChoiceFile->setText(path);
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    });
    user.start(10);
    control->readProject();
    EXPECT_EQ(opened, 0) << "the dialog waits for the host's call to return";
    for (int waited = 0; waited < 1500; waited += 20)
        QTest::qWait(20);

    EXPECT_EQ(opened, 1);
    EXPECT_EQ(imported, 1);
    // Comparing the whole list also shows that no other message came up.
    EXPECT_EQ(prompt.texts(), QStringList {QStringLiteral("成功导入了project文件！")});
    EXPECT_TRUE(control->bnReadProject());
    EXPECT_EQ(control->gTasks()->Count(), 2);
    EXPECT_EQ(control->TextMatrix(1, 1), u"3");
    EXPECT_EQ(control->TextMatrix(1, 2).trimmed(), QStringLiteral("基础"));
    EXPECT_EQ(control->TextMatrix(2, 2).trimmed(), QStringLiteral("主体"));
}

} // namespace
} // namespace varo
