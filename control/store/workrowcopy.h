#pragma once

#include "varo_chart_export.h"

#include <QString>

namespace varo {

class CTasks;
class ControlState;

/*!
 * Fills the works table of the live database with the rows of the plan file
 * at \a path that \a works were read from, in place of its own, by SQLite's
 * own copy, and tells the works cursor what each copied row holds: the
 * calculation after a read then writes only the rows it changes, not every
 * work. The rows go in code order under rowids 1, 2, …, as writing every
 * work in plan order into the emptied table puts them. What a row holds is
 * taken from the values the copy stores, as it stores them, so it is true
 * even when the file changed after the works were read. A row whose values
 * are not certain (a BLOB, a value SQLite would convert by rules of its own)
 * is copied but written again by the next save.
 *
 * False, with the table left empty, when the copy does not hold exactly one
 * row for each work (rows that load no work, a repeated id, an id that is
 * no whole number), cannot be made, or was changed by more than the copy (a
 * trigger): the works are then written one by one.
 */
VARO_CHART_EXPORT bool CopyWorkRows(ControlState &state, const QString &path, const CTasks &works);

} // namespace varo
