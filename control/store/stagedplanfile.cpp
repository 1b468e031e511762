#include "store/stagedplanfile.h"

#include "platform/db/database.h"
#include "platform/db/dberror.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace varo {

namespace {

DbError systemError(const QString &what, const QString &path)
{
    return DbError(DbError::EngineFailure, what + path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)));
}

//! Forces the file or folder at \a path to disk.
void flush(const QString &path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        throw systemError(QStringLiteral("Couldn't open "), path);
    const int result = ::fsync(fd);
    ::close(fd);
    if (result != 0)
        throw systemError(QStringLiteral("Couldn't write "), path);
}

} // namespace

StagedPlanFile::StagedPlanFile(const QString &target) : m_target(target)
{
    const QFileInfo info(target);
    const QString stem = info.absolutePath() + QStringLiteral("/.") + info.fileName() + u'.';
    for (;;) {
        m_path = stem + QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".tmp");
        try {
            Database::create(m_path);
            return;
        } catch (const DbError &error) {
            if (error.number() != DbError::DatabaseExists)
                throw;
        }
    }
}

StagedPlanFile::~StagedPlanFile()
{
    if (!m_replaced)
        QFile::remove(m_path);
}

void StagedPlanFile::replaceTarget()
{
    flush(m_path, O_RDONLY);
    if (QFileInfo::exists(m_target))
        QFile::setPermissions(m_path, QFile::permissions(m_target));
    if (std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(m_target).constData()) != 0)
        throw systemError(QStringLiteral("Couldn't replace "), m_target);
    m_replaced = true;
    // The rename itself lasts only once the folder is on disk.
    flush(QFileInfo(m_target).absolutePath(), O_RDONLY | O_DIRECTORY);
}

} // namespace varo
