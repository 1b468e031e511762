#pragma once

#include "base/keyedcollection.h"
#include "views/cpic.h"
#include "varo_core_export.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace varo {

/*!
 * The picture notes of a chart (or a selection of them): ordered, keyed by
 * text, positions from 1. Add loads the picture through PictureSource and
 * reports a file it cannot load to the user through the Prompt seam.
 * Ids never collide with a key the collection holds, so Add never fails on
 * a duplicate key.
 */
class VARO_CORE_EXPORT CPics
{
    using Store = KeyedCollection<CPicPtr>;

public:
    using const_iterator = Store::const_iterator;

    //! The tag under which the collection is stored with the plan.
    QString MTname;

    //! Loads \a pSourec and adds a note at (\a l, \a T) of size \a W x \a h;
    //! null, adding nothing and taking no id, when the file cannot be loaded.
    CPicPtr Add(const QString &pSourec, float l, float T, float W, float h);
    //! Adds \a aPic itself under \a sKey, or under its Id when \a sKey is
    //! empty. Raises duplicate key (457) when the key is taken.
    void AddEx(const CPicPtr &aPic, const QString &sKey = QString());
    //! The note under \a key; null when absent.
    CPicPtr Item(const QString &key) const;
    //! The note at 1-based \a position; null when out of range.
    CPicPtr Item(int32_t position) const;
    int32_t Count() const { return m_pics.count(); }
    //! Removes the note under \a key; a missing one is ignored.
    void Remove(const QString &key);
    //! Removes the note at 1-based \a position; a missing one is ignored.
    void Remove(int32_t position);
    const_iterator begin() const { return m_pics.begin(); }
    const_iterator end() const { return m_pics.end(); }

    //! Scales place and size of every note by \a sngFx, unrounded; false,
    //! changing nothing, unless \a sngFx is above 0.
    bool fx(float sngFx);

private:
    Store m_pics;
    int32_t m_lastId = 0;
};

using CPicsPtr = std::shared_ptr<CPics>;

} // namespace varo
