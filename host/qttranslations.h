#pragma once

class QCoreApplication;

/*!
 * Installs Qt's own translations (from the Qt installation) for the
 * language the control speaks, Simplified Chinese, whatever the system's
 * locale: Qt's standard dialogs and buttons then speak it too. False when
 * the installation holds none.
 */
bool InstallQtTranslations(QCoreApplication &app);
