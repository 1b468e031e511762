// The host window's options menu against the control it embeds.
#include "hostwindow.h"

#include "shell/usercontrol1.h"

#include <QAction>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

//! The checkable action titled \a text in \a window's menus.
const QAction *option(const HostWindow &window, const QString &text)
{
    for (const QAction *action : window.findChildren<QAction *>())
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
