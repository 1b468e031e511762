// What the host window says: in Chinese, Qt's own buttons included, and
// naming what is wrong with a file the user chose.
#include "hostwindow.h"
#include "qttranslations.h"
#include "scriptedfilechooser.h"
#include "scriptedprompt.h"

#include "ui/messageboxprompt.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

//! Writes \a bytes into \a path.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// A file that is no database is no plan file, whatever its name.
TEST(HostMessages, AFileThatIsNoPlanIsCalledSo)
{
    QTemporaryDir folder;
    const QString text = folder.filePath(QStringLiteral("notes.npl"));
    writeFile(text, "a shopping list, not a plan, long enough to fill a database header\n");
    auto dialog = std::make_shared<varo::ScriptedFileChooser>();
    HostWindow window {dialog};
    dialog->answerNext(text);
    varo::ScriptedPrompt prompt;
    for (QAction *action : window.findChildren<QAction *>())
        if (action->text() == QStringLiteral("打开计划(&O)..."))
            action->trigger();
    ASSERT_EQ(prompt.texts().size(), 1);
    const QString said = prompt.texts().front();
    EXPECT_TRUE(said.startsWith(text + QStringLiteral(" 不是进度计划文件"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("标点"))) << said.toStdString();
    EXPECT_TRUE(window.planFile().isEmpty());
}

// The save question in the message box the host shows, through a real
// close and a real click: Qt's buttons speak the control's language.
TEST(HostMessages, TheSaveQuestionSpeaksChinese)
{
    ASSERT_TRUE(InstallQtTranslations(*qApp));
    varo::MessageBoxPrompt boxes;
    varo::Prompt *before = varo::Prompt::install(&boxes);
    HostWindow window;
    window.show();
    window.setWindowModified(true);
    QStringList buttons;
    QString title;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        for (QAbstractButton *button : box->buttons())
            buttons << button->text();
        QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
    });
    EXPECT_FALSE(window.close());
    varo::Prompt::install(before);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(title, QStringLiteral("提示"));
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList {QStringLiteral("取消"), QStringLiteral("否(&N)"), QStringLiteral("是(&Y)")}))
        << buttons.join(u' ').toStdString();
    window.setWindowModified(false);
}
