// varohost [plan.npl] [--grab FILE]: the host window on a plan; with --grab
// it saves a picture of the window once the plan is shown, and exits.
#include "consoleprompt.h"
#include "hostwindow.h"
#include "qttranslations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPixmap>
#include <QTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Varo"));
    QApplication::setApplicationName(QStringLiteral("varohost"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A host window of the Varo scheduling control."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("plan"), QStringLiteral("The plan file to open."), QStringLiteral("[plan.npl]"));
    const QCommandLineOption grab(QStringLiteral("grab"),
                                  QStringLiteral("Save a picture of the window once the plan is shown, and exit."),
                                  QStringLiteral("FILE"));
    parser.addOption(grab);
    parser.process(app);
    if (!InstallQtTranslations(app))
        std::fprintf(stderr, "varohost: Qt's Chinese translations are not installed; its dialogs speak English.\n");

    // Nobody answers a message box on a machine without a screen.
    ConsolePrompt console;
    if (parser.isSet(grab))
        varo::Prompt::install(&console);

    HostWindow window;
    window.show();
    const QStringList plans = parser.positionalArguments();
    if (!plans.isEmpty() && !window.openPlan(plans.front()) && parser.isSet(grab))
        return 1;
    if (parser.isSet(grab)) {
        const QString file = parser.value(grab);
        QTimer::singleShot(0, &window, [&window, file] {
            const bool saved = window.grab().save(file);
            if (!saved)
                std::fprintf(stderr, "varohost: cannot write %s\n", qPrintable(file));
            QApplication::exit(saved ? 0 : 1);
        });
    }
    return app.exec();
}
