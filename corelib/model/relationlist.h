#pragma once

#include "base/vbnumbers.h"
#include "varo_core_export.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <limits>
#include <optional>

namespace varo {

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

//! The edits count a list's entries in 16 bits: longer lists overflow.
inline constexpr qsizetype maxEntries = 32767;

//! The leading number of \a entry, read as Val reads it; ids compare by this value.
inline double leadingNumber(QStringView entry)
{
    // Most entries are plain digits ended by ";" or a type letter; read those
    // directly and leave blanks, signs, fractions and exponents to Val.
    constexpr qsizetype maxPlainDigits = 9;
    int32_t value = 0;
    qsizetype i = 0;
    for (; i < entry.size() && i < maxPlainDigits && entry[i] >= u'0' && entry[i] <= u'9'; ++i)
        value = value * 10 + (entry[i].unicode() - u'0');
    if (i > 0 && (i == entry.size() || entry[i] == u';' || entry[i] == u'F' || entry[i] == u'S'))
        return value;
    return vb::Val(entry);
}

//! The work id a leading number names, none when it is no whole 32-bit number.
inline std::optional<int32_t> workId(double number)
{
    constexpr double low = std::numeric_limits<int32_t>::min();
    constexpr double high = std::numeric_limits<int32_t>::max();
    if (!(number >= low && number <= high) || number != double(int32_t(number)))
        return std::nullopt;
    return int32_t(number);
}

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

} // namespace varo
