// The platform's save dialog, typed into through its own widgets: a name
// typed without the filter's extension gets it, so the file shows in the
// next dialog of that filter; an existing file is asked about first.
#include "qstringprinter.h"
#include "scriptedprompt.h"

#include "ui/filedialogchooser.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace varo {

namespace {

class SaveDialog : public ::testing::Test
{
protected:
    //! What the save dialog of \a filter answers when \a typed is typed into its name box and Enter pressed.
    QString saved(const QString &filter, const QString &typed)
    {
        chooser.FileName = folder.path() + u'/';
        chooser.Filter = filter;
        bool typedIn = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "no file dialog shown";
            auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_qs);
            ASSERT_NE(name, nullptr);
            name->setText(typed);
            QTest::keyClick(name, Qt::Key_Return);
            typedIn = true;
            if (dialog->isVisible())
                dialog->reject();
        });
        chooser.ShowSave();
        EXPECT_TRUE(typedIn);
        return chooser.FileName.isEmpty() ? QString() : QDir(folder.path()).relativeFilePath(chooser.FileName);
    }

    QTemporaryDir folder;
    FileDialogChooser chooser;
};

struct NameCase
{
    const char *filter;
    const char *typed;
    const char *saved;
};

class TypedNames : public SaveDialog, public ::testing::WithParamInterface<NameCase>
{
};

} // namespace

TEST_P(TypedNames, GetTheFiltersExtensionUnlessTheyHaveIt)
{
    const NameCase &c = GetParam();
    EXPECT_EQ(saved(QString::fromUtf8(c.filter), QString::fromUtf8(c.typed)), QString::fromUtf8(c.saved));
}

INSTANTIATE_TEST_SUITE_P(
    FileDialog, TypedNames,
    ::testing::Values(NameCase{"*.wmf|*.wmf", "网络图", "网络图.wmf"}, NameCase{"*.npl|*.npl", "plan", "plan.npl"},
                      NameCase{"XML文件|*.xml", "works", "works.xml"}, NameCase{"PDF|*.pdf", "pages", "pages.pdf"},
                      NameCase{"*.npl|*.npl", "plan.npl", "plan.npl"}, NameCase{"*.npl|*.npl", "PLAN.NPL", "PLAN.NPL"},
                      NameCase{"*.npl|*.npl", "计划v1.2", "计划v1.2.npl"},
                      NameCase{"所有文件|*.*", "notes", "notes"}));

// "plan" typed where plan.npl exists: the caller sees plan.npl, so its own
// overwrite question names the file that would be replaced; a dialog told to
// ask itself asks about that file, and No leaves it as it was.
TEST_F(SaveDialog, AnExistingFileIsAskedAboutUnderItsWholeName)
{
    QFile existing(folder.filePath(u"plan.npl"_qs));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    EXPECT_EQ(saved(u"*.npl|*.npl"_qs, u"plan"_qs), u"plan.npl"_qs);

    ScriptedPrompt prompt;
    chooser.Flags = FileDialogChooser::OverwritePrompt;
    prompt.answerNext(Prompt::AnswerNo);
    EXPECT_EQ(saved(u"*.npl|*.npl"_qs, u"plan"_qs), QString());
    prompt.answerNext(Prompt::AnswerYes);
    EXPECT_EQ(saved(u"*.npl|*.npl"_qs, u"plan"_qs), u"plan.npl"_qs);
    ASSERT_EQ(prompt.shown().size(), 2);
    EXPECT_EQ(prompt.shown()[0].text, u"   文件已经存在,覆盖吗?"_qs);
    EXPECT_EQ(prompt.shown()[0].buttons, Prompt::YesNo);
}

} // namespace varo
