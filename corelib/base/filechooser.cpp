/*
 * Stores the pick in FileName, and raises the cancel error only when it is empty and CancelError
 * is set.
 */
#include "filechooser.h"

#include "vberror.h"

namespace varo {

FileChooser::~FileChooser() = default;

QString FileChooser::choose(Mode)
{
    return {};
}

void FileChooser::show(Mode mode)
{
    FileName = choose(mode);
    if (FileName.isEmpty() && CancelError)
        throw VbError(CancelErrorNumber, QStringLiteral("选定了“取消”"));
}

} // namespace varo
