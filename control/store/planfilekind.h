#pragma once

#include "varo_chart_export.h"

#include <QString>

namespace varo {

/*!
 * The first of the plan file \a path and its journal and write-ahead log
 * beside it ("<path>-journal", "<path>-wal") that is there but is no
 * regular file nor a link to one: a FIFO, a device, a socket, a folder.
 * Opening such a thing to look at it can wait for ever (a FIFO), and
 * replacing it destroys what is no plan, so a read or a save refuses the
 * file before anything opens it. Empty when all three are regular files
 * or not there; a few stat() calls.
 */
VARO_CHART_EXPORT QString NonRegularPlanFilePart(const QString &path);

} // namespace varo
