#include "store/planfilekind.h"

#include "base/filereplacement.h"

namespace varo {

QString NonRegularPlanFilePart(const QString &path)
{
    // SQLite opens the journal to look for a hot one, and a WAL database's log, as it opens the file.
    const QString parts[] = {path, path + QStringLiteral("-journal"), path + QStringLiteral("-wal")};
    for (const QString &part : parts) {
        if (FileReplacement::isThereButNotRegular(part))
            return part;
    }
    return QString();
}

} // namespace varo
