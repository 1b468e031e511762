// The host window's options menu against the control it embeds.
#include "hostwindow.h"

#include "scriptedfilechooser.h"
#include "scriptedprompt.h"
#include "shell/usercontrol1.h"

#include "device/printset.h"
#include "state/controlstate.h"
#include "views/chdt.h"
#include "views/ctxts.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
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

// The view menu opens the WBS tree of the plan, as a user clicks it.
TEST(HostWindowViews, TheViewMenuOpensTheWbsTree)
{
    HostWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(window.openPlan(QStringLiteral(VARO_SAMPLE_PLAN)));
    QMenuBar *bar = window.menuBar();
    QAction *view = nullptr;
    for (QAction *action : bar->actions())
        if (action->text() == QStringLiteral("视图(&V)"))
            view = action;
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(view).center());
    QMenu *menu = view->menu();
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
    QAction *wbs = option(window, QStringLiteral("WBS结构图(&W)"));
    ASSERT_NE(wbs, nullptr);

    bool shown = false;
    QTimer::singleShot(0, [&] {
        QWidget *tree = QApplication::activeModalWidget();
        ASSERT_NE(tree, nullptr) << "no window shown";
        shown = true;
        EXPECT_EQ(tree->windowTitle(), QStringLiteral("WBS结构"));
        EXPECT_EQ(tree->parentWidget(), &window.control());
        EXPECT_EQ(window.control().state().printSet->Flag, varo::画WBS树);
        tree->close();
    });
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(wbs).center());
    EXPECT_TRUE(shown);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
