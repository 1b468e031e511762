#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace varo {

/*!
 * Another program a test runs, started with posix_spawn: never QProcess,
 * whose child runs in the test's memory until it starts the program (under
 * ThreadSanitizer that leaves the starting thread's locks unseen for the
 * rest of the process, and once threads have run, the next thread started
 * ends the process), nor system() or popen(). Its standard input is
 * nothing; what it writes on its standard output and error is kept, read
 * while it runs, so a program that writes much never waits for the test.
 * A program still running when this goes is killed.
 */
class TestProgram
{
public:
    /*!
     * Starts \a command (its program looked for on PATH when the name has
     * no slash), with \a environment ("NAME=value") over the test's own.
     */
    explicit TestProgram(const std::vector<std::string> &command, const std::vector<std::string> &environment = {});
    ~TestProgram();
    TestProgram(const TestProgram &) = delete;
    TestProgram &operator=(const TestProgram &) = delete;

    //! Whether the program was started; a program that cannot be is told by errors().
    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }
    //! Sends \a signal to the program while it has not been waited for.
    void signal(int signal) const;
    /*!
     * Reads what the program writes until it ends, killed after \a seconds,
     * and waits for it; true when it exited with 0.
     */
    bool finish(int seconds = 60);
    //! The exit code once finished; -1 when it did not exit (a signal ended it) or never started.
    int exitCode() const { return m_exitCode; }
    const std::string &output() const { return m_output; }
    const std::string &errors() const { return m_errors; }

private:
    void read(int seconds);

    pid_t m_pid = -1;
    int m_outputPipe = -1;
    int m_errorPipe = -1;
    int m_exitCode = -1;
    std::string m_output;
    std::string m_errors;
};

} // namespace varo
