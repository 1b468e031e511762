#include "netdraw/arroplotlibrary.h"

#include "db/libraryfolder.h"

#include <QLibrary>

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
    return ControlLibraryFolder();
}

ArroplotLibrary::MainDraw ArroplotLibrary::mainDraw()
{
    static const MainDraw entry = load();
    return entry;
}

} // namespace varo
