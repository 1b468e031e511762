/*
 * Checks the dialog that reads a project XML file and replaces the open plan with its content.
 * Each test runs the dialog through run(), which returns its qOK, then compares the prompts and
 * the plan with what was expected. A successful import closes the dialog by itself; after a
 * failure it stays open, so the callback has to end it with reject(). Plan files are written to a
 * temporary folder, and the file chooser is scripted.
 */
#include "dialogs/frmproject.h"
#include "dialogtest.h"
#include "scriptedfilechooser.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

namespace varo {
namespace {

// The fixture starts with two rows of its own, so that a replaced plan can be told from one that
// was kept.
class ProjectImportDialog : public DialogTest
{
protected:
    ProjectImportDialog() { build({{1, 0}, {2, 1}}); }

    //! Runs the dialog as its opener does, with \a user working it; the dialog's qOK.
    bool run(const std::function<void(frmProject &)> &user)
    {
        bool ok = false;
        withDialog<frmProject>(
            [&] {
                // The dialog lives inside the opener, so qOK is copied out before it is destroyed.
                frmProject dialog(state, files, false);
                dialog.exec();
                ok = dialog.qOK;
            },
            user);
        return ok;
    }

    QString file(const QString &text)
    {
        // The name is fixed, so a second call in one test would overwrite the first file. The
        // local QFile closes on return, so the content is written out before the caller uses the
        // path.
        const QString path = QDir(dir.path()).filePath(QStringLiteral("plan.xml"));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
        return path;
    }

    QTemporaryDir dir;
    ScriptedFileChooser files;
};

// UID is 1 but ID is 7, which lets the tests show that rows are numbered by ID. Other tests build
// variants by replacing <Tasks> and PT16H0M0S; if either text were changed here, those
// replacements would silently do nothing.
const QString kOneTask = QStringLiteral(
    "<Project xmlns=\"http://schemas.microsoft.com/project\"><StartDate>2026-01-05T08:00:00</StartDate>"
    "<FinishDate>2026-01-09T17:00:00</FinishDate><Tasks><Task><UID>1</UID><ID>7</ID><Name>基础</Name><WBS>1</WBS>"
    "<OutlineLevel>1</OutlineLevel><Start>2026-01-05T08:00:00</Start><Duration>PT16H0M0S</Duration></Task></Tasks>"
    "</Project>");

TEST_F(ProjectImportDialog, ABlankOrMissingPathIsToldAndTheDialogStays)
{
    const QStringList before = picture();
    EXPECT_FALSE(run([&](frmProject &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("读取ProJect文件"));
        EXPECT_EQ(d.Command1->text(), QStringLiteral("开始"));
        // A path of blanks counts as no path and gets the first message, while a path to a file
        // that does not exist gets a different one.
        retype(d, "txtChoiceFile", QStringLiteral("   "));
        click(d, "Command1");
        retype(d, "txtChoiceFile", QDir(dir.path()).filePath(QStringLiteral("none.xml")));
        click(d, "Command1");
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.bnTranslating);
        d.reject();
    }));
    ASSERT_EQ(prompt.shown().size(), 2);
    EXPECT_EQ(prompt.shown()[0].text, QStringLiteral("请指定正确的project文件！"));
    EXPECT_EQ(prompt.shown()[0].icon, Prompt::Critical);
    // The file not there is named.
    EXPECT_EQ(prompt.shown()[1].text,
              QStringLiteral("转换文件不存在：") + QDir(dir.path()).filePath(QStringLiteral("none.xml")));
    EXPECT_EQ(prompt.shown()[1].icon, Prompt::Information);
    EXPECT_TRUE(prompt.shown()[1].title.isEmpty());
    EXPECT_EQ(picture(), before);
}

TEST_F(ProjectImportDialog, ThePickedFileReplacesThePlanAndTheDialogCloses)
{
    const QString path = file(kOneTask);
    files.answerNext(path);
    EXPECT_TRUE(run([&](frmProject &d) {
        click(d, "cmdChoiceFile");
        EXPECT_EQ(d.txtChoiceFile->text(), path);
        click(d, "Command1");
    }));
    EXPECT_EQ(files.shown().value(0).filter, QStringLiteral("Project项目文件|*.xml"));
    EXPECT_EQ(prompt.texts(), QStringList {QStringLiteral("成功导入了project文件！")});
    EXPECT_EQ(prompt.shown()[0].icon, Prompt::Information);
    // Just row 7 is left: the fixture's rows 1 and 2 are gone, so the import replaces and does not
    // append.
    EXPECT_EQ(listed(), QList<int32_t> {7});
    EXPECT_EQ(rows(), QStringList {QStringLiteral("7 001 1")});
}

// A file naming a calendar it lacks is read on its standard calendar, and the user is told before the success.
TEST_F(ProjectImportDialog, WhatWasReadOtherwiseIsToldBeforeTheSuccess)
{
    // replace() works in place, hence the copy of the shared constant. The file names calendar 3
    // but defines no calendars, which gives a warning and not a refusal.
    const QString path = file(QString(kOneTask).replace(QStringLiteral("<Tasks>"), QStringLiteral("<CalendarUID>3</CalendarUID><Tasks>")));
    EXPECT_TRUE(run([&](frmProject &d) {
        retype(d, "txtChoiceFile", path);
        click(d, "Command1");
    }));
    EXPECT_EQ(prompt.texts(), (QStringList {QStringLiteral("项目的日历3在文件中没有，按文件的标准日历读入。"),
                                            QStringLiteral("成功导入了project文件！")}));
    EXPECT_EQ(prompt.shown()[0].icon, Prompt::Warning);
    EXPECT_EQ(listed(), QList<int32_t> {7});
}

// A duration of x cannot be read, and the refusal has to leave the plan exactly as it was before
// the attempt.
TEST_F(ProjectImportDialog, AFileRefusedIsToldAndThePlanKept)
{
    const QStringList before = picture();
    EXPECT_FALSE(run([&](frmProject &d) {
        retype(d, "txtChoiceFile", file(QString(kOneTask).replace(QStringLiteral("PT16H0M0S"), QStringLiteral("x"))));
        click(d, "Command1");
        EXPECT_TRUE(d.isVisible());
        // The caption differs from the one the dialog opens with, and the progress bar is hidden
        // again, so the dialog is ready for another try.
        EXPECT_EQ(d.Command1->text(), QStringLiteral("开始转换"));
        EXPECT_FALSE(d.ProgressBar1->isVisible());
        d.reject();
    }));
    ASSERT_EQ(prompt.shown().size(), 1);
    // Only the start of the message is compared, which leaves the wording of the reason open.
    EXPECT_TRUE(prompt.shown()[0].text.startsWith(QStringLiteral("没有导入project文件：")));
    EXPECT_EQ(prompt.shown()[0].icon, Prompt::Critical);
    EXPECT_EQ(picture(), before);
}

} // namespace
} // namespace varo
