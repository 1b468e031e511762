// The host window's options menu against the control it embeds.
#include "hostwindow.h"

#include "scriptedfilechooser.h"
#include "scriptedprompt.h"
#include "shell/usercontrol1.h"

#include "state/controlstate.h"
#include "views/chdt.h"
#include "views/ctxts.h"

#include <QAction>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

//! The action titled \a text in \a window's menus.
QAction *option(const HostWindow &window, const QString &text)
{
    for (QAction *action : window.findChildren<QAction *>())
        if (action->text() == text)
            return action;
    return nullptr;
}

} // namespace

// Saved properties reach the control before the menu reads it, so each tick says what the control does.
TEST(HostWindowOptions, TheTicksFollowTheRestoredProperties)
{
    QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
    QSettings saved;
    saved.beginGroup(QStringLiteral("UserControl1"));
    saved.setValue(QStringLiteral("AllowEdit"), false);
    saved.setValue(QStringLiteral("GridVisible"), false);
    saved.setValue(QStringLiteral("AllowDrag"), true);
    saved.sync();

    const HostWindow window;
    const struct
    {
        const char16_t *text;
        bool on;
    } cases[] = {{u"允许编辑", window.control().AllowEdit()},
                 {u"显示表格", window.control().GridVisible()},
                 {u"允许拖动", window.control().AllowDrag()}};
    EXPECT_FALSE(window.control().AllowEdit());
    EXPECT_FALSE(window.control().GridVisible());
    EXPECT_TRUE(window.control().AllowDrag());
    for (const auto &c : cases) {
        const QAction *action = option(window, QString::fromUtf16(c.text));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->isChecked(), c.on) << QString::fromUtf16(c.text).toStdString();
    }
    saved.endGroup();
    saved.remove(QStringLiteral("UserControl1"));
}

// The host keeps the bar chart's notes with the plan: a note made on a new
// plan, and one made after the plan was opened, are in the file saved.
TEST(HostWindowNotes, ANoteMadeAfterOpeningAPlanIsThereAfterSavingAndOpeningIt)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plan.npl"));
    HostWindow window;
    auto dialog = std::make_shared<varo::ScriptedFileChooser>();
    window.control().state().setFileChooser(dialog);
    varo::ScriptedPrompt prompt;
    QAction *save = option(window, QStringLiteral("保存计划(&S)"));
    ASSERT_NE(save, nullptr);
    varo::CTxtS &notes = *window.control().gHDT()->DTXTS;
    auto texts = [&notes] {
        QStringList all;
        for (int32_t position = 1; position <= notes.Count(); ++position)
            all << notes.Item(position)->mText;
        return all;
    };
    auto note = [&notes](const QString &text) {
        notes.Add(text, 46001.5f, 2.5f, 80, 20, 0, QStringLiteral("宋体"), 9);
    };

    note(QStringLiteral("开工"));
    dialog->answerNext(path);
    save->trigger();
    EXPECT_EQ(prompt.texts(), QStringList {QStringLiteral("保存完毕！")});
    ASSERT_TRUE(window.openPlan(path));
    EXPECT_EQ(texts(), QStringList {QStringLiteral("开工")});

    // The plan open is saved to its own file, without a dialog.
    note(QStringLiteral("验收"));
    save->trigger();
    EXPECT_EQ(prompt.texts().last(), QStringLiteral("保存完毕！"));
    ASSERT_TRUE(window.openPlan(path));
    EXPECT_EQ(texts(), (QStringList {QStringLiteral("开工"), QStringLiteral("验收")}));
}
