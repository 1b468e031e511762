#pragma once

#include "varo_chart_export.h"

namespace varo {

class CFworks;
class Database;

/*!
 * Replaces the rows of "虚工作" in \a ldb by the dummy works of \a works, in
 * one transaction. A table of an old file without REL and VH gets the two
 * columns first. Errors go to the caller, the table left as it was.
 */
VARO_CHART_EXPORT void SaveFworks(const CFworks &works, Database &ldb);
//! Replaces \a works by the rows of "虚工作" of \a ldb (numbered on from its counter); a missing
//! REL or VH column reads as the empty text or 0. A Null REL raises error 94 (invalid use of Null) and a VH
//! outside 0 to 255 Overflow, the works of the rows before staying. Errors go to the caller.
VARO_CHART_EXPORT void GetWnode(CFworks &works, Database &ldb);

} // namespace varo
