/*
 * Runs the dialog that exports a plan to a Project XML file, using a scripted file chooser and
 * scripted prompts so that no test waits for a person. A fixture fills a one-work plan and shows
 * the dialog, and the tests click its buttons. Command1 both starts and stops a run, and
 * bnTranslating tells which of the two a click means. The export handles events while it runs, so
 * a zero timer queued before the click acts in the middle of it.
 */
#include "dialogs/frmsavetoprojectfile.h"

#include "base/dayserial.h"
#include "base/vberror.h"
#include "model/ccalendar.h"
#include "model/cproject.h"
#include "model/ctasks.h"
#include "scriptedfilechooser.h"
#include "scriptedprompt.h"
#include "ui/eventguard.h"
#include "worktree.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace varo {
namespace {

class SaveToProjectDialog : public testing::Test
{
protected:
    SaveToProjectDialog()
    {
        project.Name = QStringLiteral("Hall");
        project.StartDate = vb::toSerial(QDate(2026, 3, 2));
        project.restTime = 30;
        CTaskPtr work = CTask::create();
        work->Id = 10;
        work->Name = QStringLiteral("Dig");
        work->drwPF = 3;
        work->PlanTime = 3;
        // Filing under parent 0 puts the work at the top level, so the export has one work to
        // write.
        fileWork(tasks, work, 0);
        dialog.show();
    }

    // The tests type "hall" without an extension and look for "hall.xml", so the export has to add
    // the extension itself.
    QString written() const { return dir.filePath(QStringLiteral("hall.xml")); }

    // The state before a run, and also after a refused or stopped one: the flag is off, the
    // captions are back and the progress bar is hidden.
    void expectIdle()
    {
        EXPECT_FALSE(dialog.bnTranslating);
        EXPECT_EQ(dialog.Command1->text(), QStringLiteral("开始转换"));
        EXPECT_EQ(dialog.LabProject->text(), QStringLiteral("工程信息"));
        EXPECT_EQ(dialog.LabTask->text(), QStringLiteral("工作信息"));
        EXPECT_FALSE(dialog.ProgressBar1->isVisible());
    }

    CProject project;
    CCalendar calendar;
    CTasks tasks;
    ScriptedFileChooser files;
    ScriptedPrompt prompt;
    QTemporaryDir dir;
    // Declared last because it is built from references to the members above, and so it is also
    // destroyed before them.
    frmSaveToProjectFile dialog {project, calendar, tasks, files};
};

TEST_F(SaveToProjectDialog, ABlankNameIsAskedForAndNothingRuns)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("保存为ProJect格式"));
    // Spaces alone count as no name.
    dialog.Text1->setText(QStringLiteral("   "));
    dialog.Command1->click();
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, QStringLiteral("请输入生成的Project文件的名称！"));
    EXPECT_EQ(prompt.shown()[0].icon, Prompt::Information);
    expectIdle();
}

TEST_F(SaveToProjectDialog, AnExportEndsDoneWithNoSecondOffered)
{
    dialog.Text1->setText(dir.filePath(QStringLiteral("hall")));
    dialog.Command1->click();
    EXPECT_TRUE(QFile::exists(written()));
    EXPECT_EQ(dialog.LabTask->text(), QStringLiteral("生成完毕！\n"));
    EXPECT_EQ(dialog.LabTask->font().pointSize(), 18);
    EXPECT_FALSE(dialog.Command1->isVisible());
    EXPECT_FALSE(dialog.ProgressBar1->isVisible());
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_F(SaveToProjectDialog, AClickOnTheStopButtonWhileRunningStopsWithoutWriting)
{
    dialog.Text1->setText(dir.filePath(QStringLiteral("hall")));
    bool clickedWhileRunning = false;
    QTimer::singleShot(0, &dialog, [&] {
        // Stays false if the timer fires outside the run, so a stop that hit an idle dialog cannot
        // pass for success.
        clickedWhileRunning = dialog.bnTranslating && dialog.Command1->text() == QStringLiteral("终止");
        QTest::mouseClick(dialog.Command1, Qt::LeftButton);
    });
    QTest::mouseClick(dialog.Command1, Qt::LeftButton);
    EXPECT_TRUE(clickedWhileRunning);
    EXPECT_FALSE(QFile::exists(written()));
    expectIdle();
}

// The export lets the host's events through while it runs: a public member
// a host's timer calls then is at the host's edge, so it tells its own
// failure and returns, and the export runs on to its end.
TEST_F(SaveToProjectDialog, AMemberTheHostCallsWhileItRunsTellsItsOwnFailure)
{
    dialog.Text1->setText(dir.filePath(QStringLiteral("hall")));
    bool returned = false;
    QTimer::singleShot(0, &dialog, [&] {
        // RunMember gives back its second argument, false, when the callable throws. An exception
        // passing through would skip the assignment and leave returned false.
        returned = !RunMember([]() -> bool { throw VbError(VbError::Overflow); }, false);
    });
    dialog.Command1->click();
    EXPECT_TRUE(returned);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("运行时错误 6：溢出")});
    EXPECT_TRUE(QFile::exists(written()));
}

TEST_F(SaveToProjectDialog, KeepingAnExistingFileLeavesTheRunToTheNextClick)
{
    QFile old(written());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    dialog.Text1->setText(dir.filePath(QStringLiteral("hall")));
    // Declining the overwrite question ends the click but not the running state, so the button
    // still reads as stop. The second click then only resets the dialog, and the old content
    // survives both.
    prompt.answerNext(Prompt::AnswerNo);
    dialog.Command1->click();
    EXPECT_EQ(prompt.shown().size(), 1);
    EXPECT_TRUE(dialog.bnTranslating);
    EXPECT_EQ(dialog.Command1->text(), QStringLiteral("终止"));
    dialog.Command1->click();
    expectIdle();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
}

TEST_F(SaveToProjectDialog, TheFileButtonOffersXmlFilesAndACancelKeepsTheName)
{
    dialog.Text1->setText(QStringLiteral("typed"));
    // An empty answer plays the cancelled chooser; the name typed before must survive it.
    files.answerNext(QString());
    dialog.Command2->click();
    EXPECT_EQ(dialog.Text1->text(), QStringLiteral("typed"));
    EXPECT_EQ(files.Filter, QStringLiteral("*.xml|*.xml"));
    files.answerNext(written());
    dialog.Command2->click();
    EXPECT_EQ(dialog.Text1->text(), written());
}

} // namespace
} // namespace varo
