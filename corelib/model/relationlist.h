#pragma once

#include <QStringView>

namespace varo {

/*!
 * Walking the relation lists `join` and `join1`: entries each ended by ";"
 * ("12;15SS2;"); RelationEntry reads one entry, or a whole list as the
 * calculation reads it. The text after the last ";" is no entry.
 */
namespace relationlist {

//! The edits count a list's entries in 16 bits: longer lists overflow.
inline constexpr qsizetype maxEntries = 32767;

//! Calls \a visit with every entry of \a list, in order, until it returns
//! false; an empty piece between two ";" is no entry. Returns false when a
//! visit stopped the walk.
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

} // namespace varo
