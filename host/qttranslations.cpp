/*
 * Loads Qt's Chinese base catalogue into a translator and installs it for the whole application.
 */
#include "qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallQtTranslations(QCoreApplication &app)
{
    // The application is the translator's parent, so it lives on after this call.
    auto *translator = new QTranslator(&app);
    const QLocale controlLanguage(QLocale::Chinese, QLocale::China);
    if (!translator->load(controlLanguage, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
