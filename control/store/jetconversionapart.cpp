#include "store/jetconversionapart.h"

#include "db/dberror.h"
#include "db/failurecause.h"
#include "db/libraryfolder.h"
#include "jet/jetdatabase.h"
#include "store/jetconversionreport.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace varo {

namespace {

//! The conversion program, beside the control's library.
QString conversionProgram()
{
    return ControlLibraryFolder() + QStringLiteral("/varojetconvert");
}

/*!
 * Starts the conversion program with \a arguments, its standard output the
 * pipe's writing end \a report and its other streams nowhere; its process
 * id, or -1 with errno set. posix_spawn, not fork: what a fork of this
 * process would run before it starts the program could wait for ever on a
 * lock another thread held at the fork.
 */
pid_t startConversion(const QString &program, const QStringList &arguments, int report)
{
    std::vector<QByteArray> words {QFile::encodeName(program)};
    for (const QString &argument : arguments)
        words.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, report, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        errno = failed;
        return -1;
    }
    return child;
}

enum class Reading { Closed, Enough, Late };

/*!
 * What the child writes, appended to \a told until it closes the pipe, until
 * \a told holds \a enough bytes (when not negative), or until \a deadline.
 */
Reading readReport(int report, const QDeadlineTimer &deadline, QByteArray &told, qsizetype enough = -1)
{
    for (;;) {
        if (enough >= 0 && told.size() >= enough)
            return Reading::Enough;
        pollfd wait {report, POLLIN, 0};
        const int ready = ::poll(&wait, 1, int(std::min<qint64>(deadline.remainingTime(), 1000)));
        if (ready < 0 && errno != EINTR)
            return Reading::Closed;
        if (ready > 0) {
            char chunk[4096];
            const ssize_t n = ::read(report, chunk, sizeof chunk);
            if (n == 0 || (n < 0 && errno != EINTR))
                return Reading::Closed;
            told.append(chunk, n > 0 ? n : 0);
        } else if (deadline.hasExpired()) {
            return Reading::Late;
        }
    }
}

/*!
 * Whether the child told all it had to say and closed the pipe in time.
 * Its clock starts once it says it runs: loading the program and the
 * control's library may take seconds on a busy machine, and would otherwise
 * count against the conversion of a healthy file.
 */
bool readUntilClosed(int report, int seconds, QByteArray &told)
{
    Reading read = readReport(report, QDeadlineTimer(std::chrono::seconds(JetConversionReport::StartSeconds)), told, 1);
    if (read == Reading::Enough) {
        told.remove(0, 1);
        read = readReport(report, QDeadlineTimer(std::chrono::seconds(seconds)), told);
    }
    return read == Reading::Closed;
}

int waitFor(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

//! A system call the conversion needs failed on \a what: the file is not opened, and errno says why.
DbError notStarted(const QString &jetPath, const QString &what)
{
    return DbError(DbError::EngineFailure, QStringLiteral("没有成功的打开文件:") + jetPath,
                   FailureCause::ofSystem(errno, what));
}

} // namespace

void ConvertJetPlanApart(const QString &jetPath, const QString &sqlitePath, int seconds)
{
    const QString program = conversionProgram();
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw notStarted(jetPath, program);
    // Above the standard streams, which the child's own are set up in place of.
    const int writing = ::fcntl(pipeEnds[1], F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    ::close(pipeEnds[1]);
    const pid_t child = writing < 0 ? -1
                                    : startConversion(program,
                                                      {jetPath, sqlitePath, QString::number(seconds),
                                                       QString::number(::getpid())},
                                                      writing);
    if (child < 0) {
        const DbError failed = notStarted(jetPath, program);
        ::close(pipeEnds[0]);
        if (writing >= 0)
            ::close(writing);
        throw failed;
    }
    ::close(writing);
    QByteArray told;
    const bool ended = readUntilClosed(pipeEnds[0], seconds, told);
    if (!ended)
        ::kill(child, SIGKILL);
    const int status = waitFor(child);
    ::close(pipeEnds[0]);
    if (ended && WIFEXITED(status) && WEXITSTATUS(status) == JetConversionReport::Converted)
        return;
    QFile::remove(sqlitePath);
    if (ended && WIFEXITED(status) && WEXITSTATUS(status) == JetConversionReport::Failed)
        throw JetConversionReport::errorOf(told, jetPath);
    throw JetDatabase::damagedFile(jetPath);
}

int JetConversionSeconds(const QString &jetPath)
{
    return 10 + int(QFileInfo(jetPath).size() / (1024 * 1024));
}

} // namespace varo
