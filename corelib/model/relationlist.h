#pragma once

#include <QStringView>

namespace varo {

/*!
 * Walking the relation lists `join` and `join1`: entries each ended by ";"
 * ("12;15SS2;"); RelationEntry reads one entry. The text after the last ";"
 * is no entry.
 */
namespace relationlist {

//! The edits count a list's entries in 16 bits: longer lists overflow.
inline constexpr qsizetype maxEntries = 32767;

//! Calls \a visit with every piece of \a list before its last ";", empty
//! pieces included (the schedule calculation splits its lists this way),
//! until it returns false. Returns false when a visit stopped the walk.
template<typename Visit>
bool forEachPiece(QStringView list, Visit visit)
{
    const QChar *start = list.data();
    const QChar *const end = start + list.size();
    for (const QChar *c = start; c != end; ++c) {
        if (*c != u';')
            continue;
        if (!visit(QStringView(start, c)))
            return false;
        start = c + 1;
    }
    return true;
}

//! As forEachPiece, passing over empty pieces: two ";" in a row hold no entry.
template<typename Visit>
bool forEachEntry(QStringView list, Visit visit)
{
    return forEachPiece(list, [&visit](QStringView piece) { return piece.isEmpty() || visit(piece); });
}

} // namespace relationlist

} // namespace varo
