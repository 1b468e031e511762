#pragma once

#include "varo_chart_export.h"

#include <QString>

namespace varo {

/*!
 * Why a read or a write of a file failed, told to the user in the user's
 * language with the file's name: the causes users meet (a full disk, a
 * read-only file or disk, what is no regular file, no permission, a
 * damaged file or one that is no database, a file another program holds,
 * a file not there). The one place that maps what SQLite reports onto
 * them (the system's errors are mapped by FileFailure, for every file the
 * control writes); a failure that maps onto none is told with the engine's
 * or the system's own words in brackets.
 */
namespace FailureCause {

//! The cause of SQLite's (extended) result \a code, with the system's error \a systemError (an errno, 0 for none) beneath it, on \a file.
VARO_CHART_EXPORT QString ofEngine(int code, int systemError, const QString &file, const QString &engineText);
//! The cause of the system's error \a systemError (an errno) on \a file.
VARO_CHART_EXPORT QString ofSystem(int systemError, const QString &file);
/*!
 * Why the system shows no file at \a file, as an errno: no permission to
 * look into a folder on its way (EACCES, EPERM), or none there (ENOENT);
 * 0 when it is there.
 */
VARO_CHART_EXPORT int lookupError(const QString &file);

} // namespace FailureCause

} // namespace varo
