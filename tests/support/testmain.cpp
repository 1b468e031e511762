// Shared main of the test programs: a QApplication for widgets and fonts, and a
// scripted prompt underneath every test so a forgotten message box never blocks.
#include "scriptedprompt.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    varo::ScriptedPrompt fallback;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
