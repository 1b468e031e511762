/*
 * Saves a file by writing a temporary one beside it and renaming that over the old. The order is
 * open(), writes through device() or to newFileName(), then commit(), which flushes, copies the
 * old mode, closes and renames. A failed step leaves its message in m_failure. Until the rename
 * succeeds m_committed stays false, and the destructor then removes the temporary file.
 */
#include "base/filereplacement.h"

#include "base/filefailure.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varo {

QString FileReplacement::fileNamedBy(const QString &target)
{
    const QFileInfo info(target);
    if (!info.isSymLink())
        return target;
    // Empty for a link whose file does not exist; the link's own target is then used, so that
    // saving creates that file.
    const QString linked = info.canonicalFilePath();
    return linked.isEmpty() ? info.symLinkTarget() : linked;
}

//! Writes straight to the new file, keeping the system's error of a failed write for the message.
class FileReplacement::Device : public QIODevice
{
public:
    // The descriptor is borrowed: FileReplacement closes it, not the device.
    explicit Device(int fd) : m_fd(fd) { QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    int error() const { return m_error; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        qint64 done = 0;
        // A write may take only part: of 10 bytes, 6 may go first and the next round sends 4 from
        // data + 6. EINTR sets no error, so the loop tries again. Once m_error is set, later calls
        // write nothing and the first error is kept for commit().
        while (done < size && m_error == 0) {
            const ssize_t written = ::write(m_fd, data + done, size_t(size - done));
            if (written > 0)
                done += written;
            else if (written == 0)
                m_error = ENOSPC;
            else if (errno != EINTR)
                m_error = errno;
        }
        return m_error == 0 ? done : -1;
    }

private:
    int m_fd;
    int m_error = 0;
};

bool FileReplacement::isThereButNotRegular(const QString &path)
{
    struct stat status {};
    // stat follows links, and a failing stat counts as nothing there, so a target yet to be
    // created is not refused.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISREG(status.st_mode);
}

FileReplacement::FileReplacement(const QString &target) : m_target(target), m_file(fileNamedBy(target)) {}

FileReplacement::~FileReplacement()
{
    m_device.reset();
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_path.isEmpty() && !m_committed)
        ::unlink(QFile::encodeName(m_path).constData());
}

QString FileReplacement::refusal(const QString &target)
{
    if (isThereButNotRegular(target))
        return target + QStringLiteral(" 不是普通文件，没有保存。");
    const QFileInfo info(target);
    if (!info.exists())
        return QString();
    // The rename would replace a read-only file as any other; root may write
    // any file, so for it a file that grants no one writing is read-only.
    constexpr QFile::Permissions writing = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (!info.isWritable() || !(info.permissions() & writing))
        return target + QStringLiteral(" 是只读文件，没有保存。");
    return QString();
}

bool FileReplacement::fail(const QString &what, int systemError)
{
    m_failure = m_target + what + QStringLiteral("，没有保存。\n") + FileFailure::toldOfSystem(systemError, m_target);
    return false;
}

bool FileReplacement::open()
{
    m_failure = refusal(m_target);
    if (!m_failure.isEmpty())
        return false;
    const QFileInfo file(m_file);
    // The same folder keeps the rename within one file system: "/d/plan" gives "/d/.plan.", a
    // random number in base 36, then ".tmp".
    const QString stem = file.absolutePath() + QStringLiteral("/.") + file.fileName() + u'.';
    for (;;) {
        m_path = stem + QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".tmp");
        // O_EXCL fails with EEXIST when the name is taken, so an existing file is never opened;
        // the loop then draws another number.
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0)
            break;
        if (errno != EEXIST) {
            // No file was created, so the destructor must find no name to unlink.
            m_path.clear();
            return fail(QStringLiteral(" 所在的文件夹不能写入新文件"), errno);
        }
    }
    m_device = std::make_unique<Device>(m_fd);
    return true;
}

QIODevice &FileReplacement::device()
{
    return *m_device;
}

bool FileReplacement::commit()
{
    if (m_device->error() != 0)
        return fail(QStringLiteral(" 写入失败"), m_device->error());
    // The data must be on disk before the rename, or a crash could leave the target's name on an
    // incomplete file.
    if (::fsync(m_fd) != 0)
        return fail(QStringLiteral(" 不能写入磁盘"), errno);
    struct stat old {};
    // The mask drops the file type bits: 0100640 becomes 0640. A new target keeps the mode that
    // open() and the umask gave it.
    if (::stat(QFile::encodeName(m_file).constData(), &old) == 0)
        ::fchmod(m_fd, old.st_mode & 07777);
    const int closed = ::close(m_fd);
    // Cleared even when close fails, so the destructor does not close the number again.
    m_fd = -1;
    if (closed != 0)
        return fail(QStringLiteral(" 写入失败"), errno);
    // Checked again as late as can be: what took the target's name meanwhile is not replaced.
    if (isThereButNotRegular(m_file)) {
        m_failure = refusal(m_target);
        return false;
    }
    if (std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(m_file).constData()) != 0)
        return fail(QStringLiteral(" 不能替换"), errno);
    m_committed = true;
    // The rename lasts only once the folder is on disk; the file is in place by then either way.
    const int folder = ::open(QFile::encodeName(QFileInfo(m_file).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

} // namespace varo
