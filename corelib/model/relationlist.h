#pragma once

#include "varo_core_export.h"

#include <QString>
#include <QStringView>

/*!
 * Reading the relation lists `join` and `join1`: entries each ended by ";"
 * ("12;15SS2;"), an entry being the other work's id alone (finish-start, no
 * lag) or the id followed by a two-letter type and the lag in working days.
 *
 * An entry's id is its leading number, so the type letters end it and the
 * entries for work 1 and work 12 never match. The text after the last ";" is
 * no entry, nor is an empty piece between two ";".
 */
namespace relationlist {

//! The leading number of \a entry, read as Val reads it; ids compare by this value.
VARO_CORE_EXPORT double leadingNumber(QStringView entry);

//! The decimal text of a leading number: the key under which its work is held.
VARO_CORE_EXPORT QString idText(double id);

//! The two characters after the id text \a idLength long: the type, empty for a bare entry.
VARO_CORE_EXPORT QStringView typeOf(QStringView entry, qsizetype idLength);

//! Calls \a visit with every entry of \a list, in order, until it returns false.
//! Returns false when a visit stopped the walk.
template<typename Visit>
bool forEachEntry(QStringView list, Visit visit)
{
    const QChar *start = list.data();
    const QChar *const end = start + list.size();
    for (const QChar *c = start; c != end; ++c) {
        if (*c != u';')
            continue;
        if (c != start && !visit(QStringView(start, c)))
            return false;
        start = c + 1;
    }
    return true;
}

} // namespace relationlist
