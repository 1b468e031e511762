#pragma once

#include "testprogram.h"
#include "toolcommand.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace varo {

/*!
 * A CUPS print server of the test's own in a temporary folder, with one
 * default queue "PDF" that has a real printer's paper, printable area and
 * resolution and keeps every job's document as the program sent it
 * (tests/support/print-server; it needs cupsd, lpadmin and the CUPS-PDF
 * driver). While it lives the process prints to it (CUPS_SERVER); it is
 * stopped, and the process's print server given back, when it goes.
 */
class PrivatePrintServer
{
public:
    PrivatePrintServer() : m_previous(qgetenv("CUPS_SERVER")), m_hadPrevious(qEnvironmentVariableIsSet("CUPS_SERVER"))
    {
        if (!m_folder.isValid()) {
            m_error = u"no temporary folder for the print server"_qs;
            return;
        }
        if (!script(u"start"_qs)) {
            m_error = u"the private print server did not start (it needs the packages cups-daemon, cups-client and "
                      "printer-driver-cups-pdf; see scripts/setup):\n"_qs + log();
            return;
        }
        m_started = true;
        qputenv("CUPS_SERVER", QFile::encodeName(m_folder.filePath(u"cups.sock"_qs)));
        forgetServer();
    }
    ~PrivatePrintServer()
    {
        if (m_started)
            script(u"stop"_qs);
        if (m_hadPrevious)
            qputenv("CUPS_SERVER", m_previous);
        else
            qunsetenv("CUPS_SERVER");
        forgetServer();
    }
    PrivatePrintServer(const PrivatePrintServer &) = delete;
    PrivatePrintServer &operator=(const PrivatePrintServer &) = delete;

    //! Why the server is not there; empty once it runs.
    QString error() const { return m_error; }
    //! The queue refuses every job from now on, as a printer that is out of order.
    bool rejectJobs() { return script(u"reject"_qs); }
    //! The documents of the jobs the queue took, in the order they came.
    QStringList jobDocuments() const
    {
        const QDir spool(m_folder.filePath(u"spool"_qs));
        QStringList files = spool.entryList({u"d*-001"_qs}, QDir::Files, QDir::Name);
        for (QString &file : files)
            file = spool.filePath(file);
        return files;
    }

private:
    //! Runs the script's \a command on the folder, its output kept in the log; true when it succeeded.
    bool script(const QString &command) const
    {
        TestProgram run(toolCommand(u"/bin/bash"_qs, {QStringLiteral(VARO_PRINT_SERVER), command, m_folder.path()}));
        const bool succeeded = run.finish(300);
        QFile logFile(m_folder.filePath(u"script.log"_qs));
        if (logFile.open(QIODevice::WriteOnly | QIODevice::Append)) {
            logFile.write(run.output().data(), qint64(run.output().size()));
            logFile.write(run.errors().data(), qint64(run.errors().size()));
        }
        return succeeded;
    }

    QString log() const
    {
        QFile file(m_folder.filePath(u"script.log"_qs));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    //! CUPS keeps the server it first asked for each thread: it reads CUPS_SERVER again from now on.
    static void forgetServer()
    {
        using SetServer = void (*)(const char *);
        QLibrary cups(u"cups"_qs, 2);
        if (const auto setServer = reinterpret_cast<SetServer>(cups.resolve("cupsSetServer")))
            setServer(nullptr);
    }

    QTemporaryDir m_folder;
    QByteArray m_previous;
    bool m_hadPrevious;
    bool m_started = false;
    QString m_error;
};

} // namespace varo
