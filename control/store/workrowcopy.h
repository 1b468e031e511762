#pragma once

#include "varo_chart_export.h"

#include <QString>

namespace varo {

class CTasks;
class ControlState;

/*!
 * Fills the emptied works table of the live database with the rows of the
 * plan file at \a path that \a works were read from, by SQLite's own copy,
 * and tells the works cursor what each copied row holds: the calculation
 * after a read then writes only the rows it changes, not every work. The
 * rows go in code order, as writing every work in plan order puts them.
 * False, with the table left empty, when the copy does not hold exactly one
 * row for each work (rows that load no work, a repeated id) or cannot be
 * made: the works are then written one by one.
 */
VARO_CHART_EXPORT bool CopyWorkRows(ControlState &state, const QString &path, const CTasks &works);

} // namespace varo
