/*
 * Asks the dynamic loader which loaded file contains this function's own address, and returns that
 * file's absolute folder.
 */
#include "db/libraryfolder.h"

#include <QFileInfo>
#include <dlfcn.h>

namespace varo {

QString ControlLibraryFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void *>(&ControlLibraryFolder), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

} // namespace varo
