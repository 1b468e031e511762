#include "store/stagedplanfile.h"

#include "base/filereplacement.h"
#include "db/dberror.h"
#include "db/failurecause.h"
#include "store/planfilekind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varo {

namespace {

//! The failure of a step of the save of \a target, with the system's reason after it; never names the staged file.
DbError systemError(const QString &target, const QString &what)
{
    const int error = errno;
    return DbError(DbError::EngineFailure, target + what + QStringLiteral("，没有保存。\n")
                                               + FailureCause::ofSystem(error, target));
}

//! Forces the file or folder at \a path, written for \a target, to disk.
void flush(const QString &path, const QString &target, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        throw systemError(target, QStringLiteral(" 写入后不能打开"));
    const int result = ::fsync(fd);
    ::close(fd);
    if (result != 0)
        throw systemError(target, QStringLiteral(" 不能写入磁盘"));
}

QString stagedPrefixOf(const QFileInfo &target)
{
    return u'.' + target.fileName() + u'.';
}

const QString stagedSuffix = QStringLiteral(".tmp");

/*!
 * True when the rollback journal at \a path holds a transaction SQLite
 * would roll back: it has a header that is not zeroed (a journal kept by
 * "PRAGMA journal_mode = PERSIST" has its header zeroed once committed).
 */
bool isHotJournal(const QString &path)
{
    QFile journal(path);
    if (!journal.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = journal.read(28);
    return std::any_of(header.begin(), header.end(), [](char byte) { return byte != 0; });
}

//! True when the database at \a path is kept in WAL mode (its header's read and write versions 2).
bool isWalDatabase(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(20);
    return header.size() == 20 && header.startsWith(QByteArrayView("SQLite format 3", 16)) && header[18] == 2;
}

//! Whether \a info, as lstat gives it, is a regular file (not a link) that this process's user owns.
bool isOwnRegularFile(const struct stat &info)
{
    return S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

void refuse(const QString &target, const QString &why)
{
    throw DbError(DbError::EngineFailure, target + why);
}

} // namespace

StagedPlanFile::StagedPlanFile(const QString &target) : m_target(FileReplacement::fileNamedBy(target))
{
    refuseUnfitTarget();
    try {
        lockTarget();
        removeLeftovers();
        createStaged();
    } catch (...) {
        unlockTarget();
        throw;
    }
}

StagedPlanFile::~StagedPlanFile()
{
    if (!m_replaced)
        QFile::remove(m_path);
    unlockTarget();
    if (m_staged >= 0)
        ::close(m_staged);
}

// Before anything opens them: opening a FIFO waits for a writer, for ever
// perhaps, and the rename would put the plan in place of a device or a socket.
// A read-only target is refused as every file the control writes is.
void StagedPlanFile::refuseUnfitTarget() const
{
    if (const QString refused = FileReplacement::refusal(m_target); !refused.isEmpty())
        throw DbError(DbError::EngineFailure, refused);
    const QString unfit = NonRegularPlanFilePart(m_target);
    if (!unfit.isEmpty())
        refuse(m_target, QStringLiteral(" 旁有不是普通文件的 ") + unfit + QStringLiteral("，没有保存。"));
}

// The target is checked for a journal before SQLite opens it: taking a lock,
// SQLite itself would roll a hot journal into the file.
void StagedPlanFile::lockTarget()
{
    const QFileInfo target(m_target);
    if (!target.exists())
        return;
    const QString journal = m_target + QStringLiteral("-journal");
    if (isHotJournal(journal))
        refuse(m_target, QStringLiteral(" 正被别的程序写入，或旁有别的程序没有写完的日志 ") + journal
                             + QStringLiteral("，没有保存。"));
    const QString log = m_target + QStringLiteral("-wal");
    if (QFileInfo::exists(log))
        refuse(m_target, QStringLiteral(" 正被别的程序使用，旁有它的预写日志 ") + log + QStringLiteral("，没有保存。"));
    // Every connection to a WAL database keeps its log: without one, none is
    // open. A connection of ours would make the log, and leave it beside the new file.
    if (isWalDatabase(m_target))
        return;
    if (sqlite3_open_v2(QFile::encodeName(m_target).constData(), &m_lock, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // No database SQLite can open: no SQLite program is writing it.
        unlockTarget();
        return;
    }
    sqlite3_busy_timeout(m_lock, 0);
    const int result = sqlite3_exec(m_lock, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    if (result == SQLITE_BUSY || result == SQLITE_LOCKED)
        refuse(m_target, QStringLiteral(" 正被别的程序使用，没有保存。"));
    if (result != SQLITE_OK)
        unlockTarget(); // a file that is no database, or one we may only read: nothing to lock out
}

void StagedPlanFile::unlockTarget() noexcept
{
    if (!m_lock)
        return;
    // Ends the transaction, which wrote nothing, and with it the lock.
    sqlite3_close_v2(m_lock);
    m_lock = nullptr;
}

// A staged file whose save is running holds its lock; one that takes the
// lock belongs to a save that was killed. Only a regular file of our own
// can be one: anything else so named is left alone, unopened (opening a
// FIFO would wait for a writer for ever).
void StagedPlanFile::removeLeftovers() const
{
    const QFileInfo target(m_target);
    const QString prefix = stagedPrefixOf(target);
    const QDir folder = target.absoluteDir();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!name.startsWith(prefix) || !name.endsWith(stagedSuffix))
            continue;
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        struct stat named {};
        if (::lstat(path.constData(), &named) != 0 || !isOwnRegularFile(named))
            continue;
        // Not blocking, in case something else took the name since.
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened {};
        const bool same = ::fstat(fd, &opened) == 0 && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
        if (same && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
}

// An empty file is an empty SQLite database; it is locked before its name
// can be seen, so no other save takes it for a leftover.
void StagedPlanFile::createStaged()
{
    const QFileInfo info(m_target);
    const QString stem = info.absolutePath() + u'/' + stagedPrefixOf(info);
    for (;;) {
        m_path = stem + QString::number(QRandomGenerator::global()->generate(), 36) + stagedSuffix;
        m_staged = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (m_staged >= 0)
            break;
        if (errno != EEXIST)
            throw systemError(m_target, QStringLiteral(" 所在的文件夹不能写入新文件"));
    }
    if (::flock(m_staged, LOCK_EX) != 0) {
        const DbError error = systemError(m_target, QStringLiteral(" 的新文件不能锁定"));
        QFile::remove(m_path);
        ::close(m_staged);
        m_staged = -1;
        throw error;
    }
}

void StagedPlanFile::replaceTarget()
{
    flush(m_path, m_target, O_RDONLY);
    if (QFileInfo::exists(m_target))
        QFile::setPermissions(m_path, QFile::permissions(m_target));
    if (std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(m_target).constData()) != 0)
        throw systemError(m_target, QStringLiteral(" 不能替换"));
    m_replaced = true;
    unlockTarget();
    // The rename itself lasts only once the folder is on disk.
    flush(QFileInfo(m_target).absolutePath(), m_target, O_RDONLY | O_DIRECTORY);
}

} // namespace varo
