#include "store/planfilekind.h"

#include <QFile>
#include <sys/stat.h>

namespace varo {

namespace {

//! True when something is at \a path (followed through links) and it is no regular file.
bool isThereButNotRegular(const QString &path)
{
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISREG(status.st_mode);
}

} // namespace

QString NonRegularPlanFilePart(const QString &path)
{
    // SQLite opens the journal to look for a hot one, and a WAL database's log, as it opens the file.
    const QString parts[] = {path, path + QStringLiteral("-journal"), path + QStringLiteral("-wal")};
    for (const QString &part : parts) {
        if (isThereButNotRegular(part))
            return part;
    }
    return QString();
}

} // namespace varo
