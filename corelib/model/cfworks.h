#pragma once

#include "base/keyedcollection.h"
#include "model/cfwork.h"
#include "varo_core_export.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace varo {

/*!
 * The dummy works of a double-code network (or a selection of them):
 * ordered, keyed by text, positions from 1, numbered from a running counter
 * that only Add advances. Dummy works are shared between the sets that hold them.
 */
class VARO_CORE_EXPORT CFworks
{
    using Store = KeyedCollection<CFworkPtr>;

public:
    using const_iterator = Store::const_iterator;

    //! Creates a dummy work from node \a S to node \a E numbered by the
    //! counter; null, and the counter unchanged, when a node number is 0.
    //! Raises duplicate key (457) when its number's key is taken.
    CFworkPtr Add(int32_t E, int32_t S, int32_t Y, int32_t c, const QString &Rel, uint8_t Vh = 0);
    //! Adds \a aObj itself under \a sKey, or under its Id's text when \a sKey
    //! is empty (written back). Null, storing nothing, when the key is taken.
    CFworkPtr AddEx(const CFworkPtr &aObj, QString &sKey);
    CFworkPtr AddEx(const CFworkPtr &aObj);
    //! The dummy work under \a key; null when absent.
    CFworkPtr Item(const QString &key) const;
    //! The dummy work at 1-based \a position; null when out of range.
    CFworkPtr Item(int32_t position) const;
    int32_t Count() const { return m_fworks.count(); }
    //! Raises invalid argument (5) when there is no such dummy work.
    void Remove(const QString &key);
    //! Empties the set; the counter stays.
    void Clear() { m_fworks.clear(); }
    const_iterator begin() const { return m_fworks.begin(); }
    const_iterator end() const { return m_fworks.end(); }

private:
    Store m_fworks;
    int32_t m_counter = 0;
};

using CFworksPtr = std::shared_ptr<CFworks>;

} // namespace varo
