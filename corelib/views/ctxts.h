#pragma once

#include "base/keyedcollection.h"
#include "model/rect.h"
#include "views/ctxt.h"
#include "varo_core_export.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

namespace varo {

//! Kind and face of a new note (CTxtS::Add).
struct NoteStyle
{
    //! TxtType of the note.
    uint8_t Mtype = 0;
    bool mbnItalic = false;
    bool mbnbold = false;
};

//! Frame and leader of a new note (CTxtS::Add).
struct NoteLeader
{
    bool bShowBorder = false;
    bool bShowDragPoint = false;
    //! Left, Top: anchor code and 0; Right, Bottom: the leader's end. Read
    //! only when a flag is set; a Left of 0 gives anchor 5 and an unplaced end.
    const RECT *DragTextRect = nullptr;
};

/*!
 * Text notes in numbered sets: set 1 holds every chart's notes and every
 * selection, set 2 the double-code network's info-bar texts; set 0 exists in
 * the numbering but holds nothing. Each set is ordered, keyed by text, with
 * positions from 1; the same note may sit in several sets and collections.
 *
 * Ids are counted per set and never collide with a key the set already
 * holds, so Add cannot fail on a duplicate key. Set 2 numbers from 1 again
 * each time it is refilled from empty.
 *
 * Members taking a set number raise subscript out of range (9) outside 0 to
 * 2 and object not set (91) for set 0.
 */
class VARO_CORE_EXPORT CTxtS
{
public:
    using Set = KeyedCollection<CTxtPtr>;

    QString MTBarName;
    //! With nIndexSelBarCol 2, makes enumeration run over set 2.
    bool bForEachSelmBarCol = false;
    int16_t nIndexSelBarCol = 1;

    //! Creates a note with the next id of set \a DefArrIndex and adds it there.
    //! Raises type mismatch (13) when a leader flag is set without a rectangle.
    CTxtPtr Add(const QString &mText, float Mleft, float Mtop, int32_t W, int32_t h, int32_t Mcolor,
                const QString &MFONT, int32_t MFSIZE, NoteStyle style = {}, int16_t DefArrIndex = 1,
                const NoteLeader &leader = {});
    //! Adds \a aTxt itself under \a aKey, or under its Id when \a aKey is
    //! empty. Raises duplicate key (457) when the key is taken.
    void AddEx(const CTxtPtr &aTxt, const QString &aKey = QString(), int16_t DefArrIndex = 1);
    //! The note under \a key; null when absent.
    CTxtPtr Item(const QString &key, int16_t DefArrIndex = 1) const;
    //! The note at 1-based \a position; null when out of range.
    CTxtPtr Item(int32_t position, int16_t DefArrIndex = 1) const;
    int32_t Count(int16_t DefArrIndex = 1) const;
    //! Raises invalid argument (5) when there is no such note.
    void Remove(const QString &key, int16_t DefArrIndex = 1);
    void Remove(int32_t position, int16_t DefArrIndex = 1);
    //! The set enumeration runs over: 2 when bForEachSelmBarCol and
    //! nIndexSelBarCol 2 ask for it, else 1.
    const Set &NewEnum() const;
    Set::const_iterator begin() const { return NewEnum().begin(); }
    Set::const_iterator end() const { return NewEnum().end(); }

    //! Scales every note of the set (font size, box and place; not the leader
    //! end) by \a sngFx; false, changing nothing, unless \a sngFx is above 0.
    bool fx(float sngFx, int16_t DefArrIndex = 1);

    //! The tag set \a DefArrIndex is stored under with the plan; empty until
    //! a read gives it one. Raises as the other members for set 0 and beyond 2.
    QString Tag(int16_t DefArrIndex = 1) const;
    void setTag(const QString &tag, int16_t DefArrIndex = 1);

private:
    Set &set(int16_t DefArrIndex);
    const Set &set(int16_t DefArrIndex) const;
    int32_t nextId(int16_t DefArrIndex);

    std::array<Set, 2> m_sets;
    std::array<int32_t, 2> m_lastIds {};
    std::array<QString, 2> m_tags;
};

using CTxtSPtr = std::shared_ptr<CTxtS>;

} // namespace varo
