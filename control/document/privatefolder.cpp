#include "document/privatefolder.h"

#include "db/dberror.h"
#include "db/failurecause.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varo {

namespace {

const QString prefix = QStringLiteral("varo-");
const QString ownerName = QStringLiteral("owner");

//! Raises for \a what that failed on \a path, the system's reason after it.
[[noreturn]] void raise(const QString &what, const QString &path)
{
    const int error = errno;
    throw DbError(DbError::EngineFailure, what + path, FailureCause::ofSystem(error, path));
}

//! True when \a path is a folder of this user's own, not a link to one.
bool isOwnFolder(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode)
           && status.st_uid == ::geteuid();
}

} // namespace

PrivateFolder::PrivateFolder()
{
    // mkdtemp: a new folder only this user can enter, whatever else runs.
    QByteArray folder = QFile::encodeName(QDir::tempPath() + u'/' + prefix + QStringLiteral("XXXXXX"));
    if (!::mkdtemp(folder.data()))
        raise(QStringLiteral("不能在临时文件夹中建立工作文件夹："), QDir::tempPath());
    m_path = QFile::decodeName(folder);
    // Locked before it takes its name, so that no other control ever finds it unlocked.
    const QByteArray locking = QFile::encodeName(QDir(m_path).filePath(ownerName + QStringLiteral(".new")));
    m_owner = ::open(locking.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (m_owner < 0 || ::flock(m_owner, LOCK_EX) != 0
        || ::rename(locking.constData(), QFile::encodeName(QDir(m_path).filePath(ownerName)).constData()) != 0) {
        const int error = errno;
        remove();
        errno = error;
        raise(QStringLiteral("不能锁定工作文件夹："), m_path);
    }
}

PrivateFolder::~PrivateFolder()
{
    remove();
}

// Removed before the lock ends: no other control takes it for abandoned meanwhile.
void PrivateFolder::remove() noexcept
{
    QDir(m_path).removeRecursively();
    if (m_owner >= 0)
        ::close(m_owner);
    m_owner = -1;
}

void PrivateFolder::removeAbandoned()
{
    const QDir temp(QDir::tempPath());
    const QStringList names = temp.entryList({prefix + QStringLiteral("??????")},
                                             QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QString folder = temp.filePath(name);
        if (!isOwnFolder(folder))
            continue;
        const QByteArray owner = QFile::encodeName(QDir(folder).filePath(ownerName));
        const int fd = ::open(owner.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Held while the folder goes, so that no other control removes it at the same time.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            QDir(folder).removeRecursively();
        ::close(fd);
    }
}

} // namespace varo
