// Shared main of the test programs: a QApplication for widgets and fonts, and
// a failing prompt underneath every test so an unexpected message box neither
// blocks nor passes unnoticed.
#include "failingprompt.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// ThreadSanitizer asks the program for these before main. glibc guards its
// time-zone state with a lock of its own, which the sanitizer does not see:
// Qt's local-time conversions call tzset() from every thread that asks.
extern "C" __attribute__((visibility("default"))) const char *__tsan_default_suppressions()
{
    return "race:tzset_internal\n";
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a runtime folder Qt falls back to one fixed folder under /tmp
    // that every run on the machine shares; each run gets its own instead.
    QTemporaryDir runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
    // What Qt and the tests keep as the user's settings (a file dialog's
    // folder, a host's properties, the control's registry) stays in a folder
    // of the run's own, never in the user's home.
    QTemporaryDir configDir;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configDir.path()));
    QApplication app(argc, argv);
    varo::FailingPrompt fallback;
    varo::Prompt::install(&fallback);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
