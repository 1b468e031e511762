// varojetconvert JET SQLITE SECONDS PARENT: writes the plan of the old Jet
// plan file JET into a new SQLite plan file SQLITE, for the control in the
// process PARENT that started it (ConvertJetPlanApart) with its standard
// output the pipe it reads the report on (JetConversionReport): the file
// counts as converted only once the report says so. The Jet library may
// loop for ever over a damaged file: the program ends after SECONDS of
// processor time, and when its parent ends, whatever it runs.
#include "db/dberror.h"
#include "store/jetconversionreport.h"
#include "store/jetplanimport.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

//! Asks for the end of this process with its parent's; false when the parent \a parent has already gone.
bool endsWithParent(pid_t parent)
{
    // The parent may have ended before the request: then this process has another.
    return ::prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 && ::getppid() == parent;
}

void limitProcessorTime(rlim_t seconds)
{
    // The hard limit equal to the soft one ends the process at once (SIGKILL), leaving no core.
    const rlimit limit {seconds, seconds};
    ::setrlimit(RLIMIT_CPU, &limit);
}

//! The report pipe, taken from the standard output, which the Jet library fills with
//! a warning for every value it cannot read: that goes nowhere.
int takeReportPipe()
{
    const int report = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere >= 0) {
        ::dup2(nowhere, STDOUT_FILENO);
        ::close(nowhere);
    }
    return report;
}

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

} // namespace

int main(int argc, char **argv)
{
    if (argc != 5 || !endsWithParent(pid_t(std::atoll(argv[4]))))
        return EXIT_FAILURE;
    limitProcessorTime(rlim_t(std::max(1ll, std::atoll(argv[3]))));
    const int report = takeReportPipe();
    sendAll(report, QByteArray(1, varo::JetConversionReport::Started));
    QCoreApplication app(argc, argv);
    QByteArray outcome;
    try {
        // Returns once the file's transaction is committed and the file closed: complete on the disk.
        varo::ConvertJetPlan(QFile::decodeName(argv[1]), QFile::decodeName(argv[2]));
        outcome = QByteArray(1, varo::JetConversionReport::Converted);
    } catch (const varo::VbError &error) {
        outcome = varo::JetConversionReport::of(error);
    } catch (...) {
        // Told as nothing, as a crash is: the file is damaged.
    }
    sendAll(report, outcome);
    // What the Jet library leaves behind ends with the process, unchecked.
    ::_exit(outcome.startsWith(varo::JetConversionReport::Converted) ? EXIT_SUCCESS : EXIT_FAILURE);
}
