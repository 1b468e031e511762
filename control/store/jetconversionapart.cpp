#include "store/jetconversionapart.h"

#include "db/dberror.h"
#include "jet/jetdatabase.h"
#include "store/jetplanimport.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace varo {

namespace {

// How the child ends: converted, or failed with its error in the pipe (not
// 1, which is how a sanitizer ends a child the Jet library crashed).
constexpr int Converted = 0;
constexpr int Failed = 3;

//! Writes all of \a bytes to \a fd, as far as it takes them.
void sendAll(int fd, const QByteArray &bytes)
{
    for (qsizetype sent = 0; sent < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + sent, size_t(bytes.size() - sent));
        if (n <= 0 && errno != EINTR)
            return;
        sent += n > 0 ? n : 0;
    }
}

//! The child's side: converts, reports a failure as "number NUL description", and ends without unwinding the host's state.
[[noreturn]] void convertInChild(int report, const QString &jetPath, const QString &sqlitePath)
{
    // The Jet library warns on the standard streams for every value it cannot
    // read, over and over in a file it loops over: none of it reaches the host's.
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere >= 0) {
        ::dup2(nowhere, STDOUT_FILENO);
        ::dup2(nowhere, STDERR_FILENO);
    }
    int outcome = Converted;
    QByteArray told;
    try {
        ConvertJetPlan(jetPath, sqlitePath);
    } catch (const VbError &error) {
        outcome = Failed;
        told = QByteArray::number(error.number()) + '\0' + error.description().toUtf8();
    } catch (...) {
        outcome = Failed;
    }
    sendAll(report, told);
    ::_exit(outcome);
}

//! Everything the child writes until it closes the pipe, or until \a deadline; false when the deadline came first.
bool readUntilClosed(int report, const QDeadlineTimer &deadline, QByteArray &told)
{
    for (;;) {
        pollfd wait {report, POLLIN, 0};
        const int ready = ::poll(&wait, 1, int(std::min<qint64>(deadline.remainingTime(), 1000)));
        if (ready < 0 && errno != EINTR)
            return true;
        if (ready > 0) {
            char chunk[4096];
            const ssize_t n = ::read(report, chunk, sizeof chunk);
            if (n == 0 || (n < 0 && errno != EINTR))
                return true;
            told.append(chunk, n > 0 ? n : 0);
        } else if (deadline.hasExpired()) {
            return false;
        }
    }
}

int waitFor(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

//! A system call the conversion needs failed: the file is not opened, and errno says why.
DbError notStarted(const QString &jetPath)
{
    return DbError(DbError::EngineFailure, QStringLiteral("没有成功的打开文件:") + jetPath,
                   QString::fromLocal8Bit(std::strerror(errno)));
}

//! The child's error: its number and description as it raised them.
DbError errorOf(const QByteArray &told, const QString &jetPath)
{
    const qsizetype split = told.indexOf('\0');
    bool numbered = false;
    const int number = told.left(split).toInt(&numbered);
    if (split < 0 || !numbered)
        return JetDatabase::damagedFile(jetPath);
    return DbError(number, QString::fromUtf8(told.mid(split + 1)));
}

} // namespace

void ConvertJetPlanApart(const QString &jetPath, const QString &sqlitePath, int seconds)
{
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw notStarted(jetPath);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        convertInChild(pipeEnds[1], jetPath, sqlitePath);
    }
    ::close(pipeEnds[1]);
    if (child < 0) {
        const DbError failed = notStarted(jetPath);
        ::close(pipeEnds[0]);
        throw failed;
    }
    QByteArray told;
    const bool ended = readUntilClosed(pipeEnds[0], QDeadlineTimer(std::chrono::seconds(seconds)), told);
    if (!ended)
        ::kill(child, SIGKILL);
    const int status = waitFor(child);
    ::close(pipeEnds[0]);
    if (ended && WIFEXITED(status) && WEXITSTATUS(status) == Converted)
        return;
    QFile::remove(sqlitePath);
    if (ended && WIFEXITED(status) && WEXITSTATUS(status) == Failed)
        throw errorOf(told, jetPath);
    throw JetDatabase::damagedFile(jetPath);
}

int JetConversionSeconds(const QString &jetPath)
{
    return 10 + int(QFileInfo(jetPath).size() / (1024 * 1024));
}

} // namespace varo
