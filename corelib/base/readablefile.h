#pragma once

#include "varo_core_export.h"

#include <QString>

class QFile;

namespace varo {

/*!
 * Opens \a file for reading the local file \a path. When it will not, the
 * reason in the user's words naming the file ("找不到文件 X" for a file not
 * there, "X 不是普通文件" for a folder or a device, the system's cause told
 * by FileFailure otherwise), else an empty text.
 */
VARO_CORE_EXPORT QString OpenReadableFile(const QString &path, QFile &file);

} // namespace varo
