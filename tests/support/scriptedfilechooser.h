#pragma once

#include "base/filechooser.h"

#include <QList>
#include <QString>

namespace varo {

/*!
 * A FileChooser for tests: answers each dialog with the next scripted file
 * name, as cancelled when none is left, and records what each dialog was
 * shown with.
 */
class ScriptedFileChooser : public FileChooser
{
public:
    struct Shown
    {
        Mode mode;
        QString title;
        QString filter;
        //! The file name the dialog started from.
        QString fileName;
        bool cancelError;
    };

    void answerNext(const QString &fileName) { m_script.append(fileName); }
    const QList<Shown> &shown() const { return m_shown; }

protected:
    QString choose(Mode mode) override;

private:
    QList<QString> m_script;
    QList<Shown> m_shown;
};

} // namespace varo
