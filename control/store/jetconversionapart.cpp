#include "store/jetconversionapart.h"

#include "db/dberror.h"
#include "db/failurecause.h"
#include "db/libraryfolder.h"
#include "store/jetconversionreport.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <exception>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace varo {

namespace {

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

enum class Reading { Closed, Enough, Late, Stopped };

//! The child \a child is stopped (SIGSTOP, a debugger): it would hold the host until its deadline.
bool isStopped(pid_t child)
{
    siginfo_t state {};
    // WNOWAIT leaves the stop to be seen again; a child ended and reaped is none.
    return ::waitid(P_PID, id_t(child), &state, WSTOPPED | WNOHANG | WNOWAIT) == 0 && state.si_pid == child;
}

/*!
 * What the child \a child writes, appended to \a told until it closes the
 * pipe, until \a told holds \a enough bytes (when not negative), until
 * \a deadline, or until it is seen stopped.
 */
Reading readReport(pid_t child, int report, const QDeadlineTimer &deadline, QByteArray &told, qsizetype enough = -1)
{
    // A stopped child is looked for this often.
    constexpr qint64 lookMs = 200;
    for (;;) {
        if (enough >= 0 && told.size() >= enough)
            return Reading::Enough;
        pollfd wait {report, POLLIN, 0};
        const int ready = ::poll(&wait, 1, int(std::min(deadline.remainingTime(), lookMs)));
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
        } else if (isStopped(child)) {
            return Reading::Stopped;
        }
    }
}

//! Reaps \a child once it has ended; a host that ignores SIGCHLD has the system reap it, and the wait then fails.
void reap(pid_t child)
{
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

//! A system call the conversion needs failed on \a what: the file is not opened, and errno says why.
DbError notStarted(const QString &jetPath, const QString &what)
{
    return DbError(DbError::EngineFailure, QStringLiteral("没有成功的打开文件:") + jetPath,
                   FailureCause::ofSystem(errno, what));
}

//! The program \a program started but did not run: it ended, stopped or took too long before it said it runs.
DbError notRunning(const QString &jetPath, const QString &program)
{
    return DbError(DbError::EngineFailure, QStringLiteral("没有成功的打开文件:") + jetPath,
                   program + QStringLiteral(" 不能运行"));
}

/*!
 * Reads the report of \a child until it closes the pipe, ending it where it
 * does not run or overruns its time. Its clock starts once it says it runs:
 * loading the program and the control's library may take seconds on a busy
 * machine, and would otherwise count against the conversion of a healthy
 * file. The child is still running, or unreaped, while its pipe is open, so
 * the process killed is the child.
 */
void readOutcome(pid_t child, int report, int seconds, const QString &jetPath, const QString &sqlitePath,
                 const QString &program)
{
    QByteArray told;
    const Reading start =
        readReport(child, report, QDeadlineTimer(std::chrono::seconds(JetConversionReport::StartSeconds)), told, 1);
    if (start != Reading::Enough || told[0] != JetConversionReport::Started) {
        if (start != Reading::Closed)
            ::kill(child, SIGKILL);
        throw notRunning(jetPath, program);
    }
    told.remove(0, 1);
    const Reading read = readReport(child, report, QDeadlineTimer(std::chrono::seconds(seconds)), told);
    if (read != Reading::Closed)
        ::kill(child, SIGKILL);
    if (read == Reading::Stopped)
        throw notRunning(jetPath, program);
    if (read == Reading::Closed && told == QByteArray(1, JetConversionReport::Converted) && QFileInfo(sqlitePath).isFile())
        return;
    // Ran past its time, crashed, or failed and said why.
    throw JetConversionReport::errorOf(read == Reading::Closed ? told : QByteArray(), jetPath);
}

} // namespace

QString JetConversionProgram()
{
    return ControlLibraryFolder() + QStringLiteral("/varojetconvert");
}

void ConvertJetPlanApart(const QString &jetPath, const QString &sqlitePath, int seconds, const QString &program)
{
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
    std::exception_ptr failure;
    try {
        readOutcome(child, pipeEnds[0], seconds, jetPath, sqlitePath, program);
    } catch (...) {
        failure = std::current_exception();
    }
    ::close(pipeEnds[0]);
    // Once the child is gone, nothing of it writes the file any more.
    reap(child);
    if (failure) {
        QFile::remove(sqlitePath);
        std::rethrow_exception(failure);
    }
}

int JetConversionSeconds(const QString &jetPath)
{
    return 10 + int(QFileInfo(jetPath).size() / (1024 * 1024));
}

} // namespace varo
