#pragma once

#include "varo_core_export.h"

#include <QString>

namespace varo {

/*!
 * Why a read or a write of a file failed, as the user is told it: in the
 * user's language and naming the file. The causes users meet (a full disk,
 * a read-only file or disk, what is no regular file, no permission, a
 * damaged file or one that is no database, a file another program holds, a
 * file not there); one that is none of them is told with the system's own
 * words in brackets.
 */
namespace FileFailure {

enum class Cause { Unknown, DiskFull, ReadOnly, NotAFile, NoPermission, Damaged, NotADatabase, Locked, Missing };

//! The cause of the system's error \a systemError (an errno).
VARO_CORE_EXPORT Cause ofSystem(int systemError);
//! \a cause on \a file ("数据库" when empty), with \a words, the system's or an engine's own, told only for an unknown cause.
VARO_CORE_EXPORT QString told(Cause cause, const QString &file, const QString &words);
//! The system's error \a systemError on \a file, told.
VARO_CORE_EXPORT QString toldOfSystem(int systemError, const QString &file);

} // namespace FileFailure

} // namespace varo
