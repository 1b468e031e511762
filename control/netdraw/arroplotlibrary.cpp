#include "netdraw/arroplotlibrary.h"

#include <QFileInfo>
#include <QLibrary>
#include <dlfcn.h>

namespace varo {

namespace {

ArroplotLibrary::MainDraw load()
{
    QLibrary library(ArroplotLibrary::folder() + QStringLiteral("/arroplot"));
    if (!library.load())
        return nullptr;
    // The library stays loaded for the life of the process: QLibrary unloads only when asked.
    return reinterpret_cast<ArroplotLibrary::MainDraw>(library.resolve("Main_Draw"));
}

} // namespace

QString ArroplotLibrary::folder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void *>(&ArroplotLibrary::folder), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

ArroplotLibrary::MainDraw ArroplotLibrary::mainDraw()
{
    static const MainDraw entry = load();
    return entry;
}

} // namespace varo
