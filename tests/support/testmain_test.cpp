// The shared main keeps what Qt and the tests store as the user's settings out of the user's home.
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

TEST(TestMain, SettingsStayOutOfTheUsersHome)
{
    const QString home = QDir::homePath() + u'/';
    const QString stored[] = {
        // A file dialog's last folder and view.
        QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName(),
        // A host's properties, under no organisation.
        QSettings().fileName(),
        // The control's registry.
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
    };
    for (const QString &path : stored)
        EXPECT_FALSE(path.startsWith(home)) << path.toStdString();
}

} // namespace
