/*
 * Starts a program with its output and error on two pipes, gathers both while it runs, and waits
 * for its end. The constructor spawns it and keeps the reading ends; finish() reads until both
 * pipes end or the time is up, then collects the exit status. A positive m_pid means a child not
 * yet waited for, and signal(), finish() and the destructor all go by it.
 */
#include "testprogram.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace varo {

namespace {

//! The test's environment with \a added over it.
std::vector<std::string> environmentWith(const std::vector<std::string> &added)
{
    std::vector<std::string> all(added);
    for (char **variable = environ; *variable; ++variable) {
        const std::string entry(*variable);
        // Keeps the '=', so that PATH= does not match an added PATHS=x.
        const std::string name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const std::string &mine : added)
            replaced = replaced || mine.compare(0, name.size(), name) == 0;
        if (!replaced)
            all.push_back(entry);
    }
    return all;
}

// The pointers lead into the words, which must outlive them unchanged; the null entry ends the
// list for posix_spawnp().
std::vector<char *> pointersTo(std::vector<std::string> &words)
{
    std::vector<char *> pointers;
    for (std::string &word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The -1 makes a second call harmless and has poll() pass over the pipe.
void closeOnce(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

//! Appends what \a fd has to \a kept; closes it at its end.
void takeFrom(int &fd, std::string &kept)
{
    char chunk[65536];
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    // An interrupted read leaves the pipe open for the next round; another error closes it as its
    // end does.
    if (n > 0)
        kept.append(chunk, size_t(n));
    else if (n == 0 || errno != EINTR)
        closeOnce(fd);
}

} // namespace

TestProgram::TestProgram(const std::vector<std::string> &command, const std::vector<std::string> &environment)
{
    int output[2] = {-1, -1};
    int errors[2] = {-1, -1};
    // O_CLOEXEC keeps these descriptors out of started programs; the dup2 copies made for the
    // child's standard streams lose the flag.
    if (command.empty() || ::pipe2(output, O_CLOEXEC) != 0 || ::pipe2(errors, O_CLOEXEC) != 0) {
        m_errors = "no pipe for the program";
        closeOnce(output[0]);
        closeOnce(output[1]);
        return;
    }
    std::vector<std::string> words(command);
    std::vector<std::string> variables = environmentWith(environment);
    const std::vector<char *> argv = pointersTo(words);
    const std::vector<char *> envp = pointersTo(variables);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    const int failed = posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    ::close(errors[1]);
    // The test's writing ends are closed by now, or read() would never see the pipes end.
    m_outputPipe = output[0];
    m_errorPipe = errors[0];
    // posix_spawnp() returns its error number and need not set errno.
    if (failed != 0) {
        m_pid = -1;
        // Appended piece by piece: GCC 12 with ThreadSanitizer's flags takes a chain of
        // temporary strings for a copy out of bounds.
        m_errors = command[0];
        m_errors += ": ";
        m_errors += std::strerror(failed);
        closeOnce(m_outputPipe);
        closeOnce(m_errorPipe);
    }
}

TestProgram::~TestProgram()
{
    if (m_pid > 0) {
        // Killed first, or finish() could wait its full 60 seconds.
        signal(SIGKILL);
        finish();
    }
    closeOnce(m_outputPipe);
    closeOnce(m_errorPipe);
}

void TestProgram::signal(int signal) const
{
    if (m_pid > 0)
        ::kill(m_pid, signal);
}

void TestProgram::read(int seconds)
{
    // One deadline covers the whole loop, so a program that keeps writing cannot extend it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (m_outputPipe >= 0 || m_errorPipe >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            signal(SIGKILL);
            return;
        }
        pollfd pipes[] = {{m_outputPipe, POLLIN, 0}, {m_errorPipe, POLLIN, 0}};
        if (::poll(pipes, 2, int(left.count())) <= 0)
            continue;
        // Any event counts, since a hang-up without data comes as POLLHUP alone.
        if (pipes[0].revents)
            takeFrom(m_outputPipe, m_output);
        if (pipes[1].revents)
            takeFrom(m_errorPipe, m_errors);
    }
}

bool TestProgram::finish(int seconds)
{
    if (m_pid <= 0)
        return false;
    read(seconds);
    // Still open when the time ran out, as read() returns right after the kill.
    closeOnce(m_outputPipe);
    closeOnce(m_errorPipe);
    int status = 0;
    pid_t waited = 0;
    do
        waited = ::waitpid(m_pid, &status, 0);
    while (waited < 0 && errno == EINTR);
    // Once waited for, the pid may go to another process, which signal() must not reach.
    m_pid = -1;
    m_exitCode = waited > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return m_exitCode == 0;
}

} // namespace varo
