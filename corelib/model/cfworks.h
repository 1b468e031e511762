#pragma once

#include "base/keyedcollection.h"
#include "model/cfwork.h"
#include "varo_core_export.h"

#include <QString>
#include <memory>
#include <variant>

namespace varo {

using CFworkPtr = std::shared_ptr<CFwork>;

/*!
 * The dummy works of the double-code network, in insertion order, numbered
 * from a running counter that only Add raises: removing, renumbering or
 * emptying the set never takes a number back.
 */
class VARO_CORE_EXPORT CFworks
{
    using Store = KeyedCollection<CFworkPtr>;

public:
    //! A 1-based position or a key.
    using IndexOrKey = Store::IndexOrKey;
    using const_iterator = Store::const_iterator;

    //! Null when \a S or \a E is 0; raises 457 when the next number's key is taken.
    CFworkPtr Add(int32_t E, int32_t S, int32_t Y, int32_t c, const QString &Rel, uint8_t Vh = 0);
    //! Stores \a aObj at the end under \a sKey (its Id when empty; \a sKey then receives it); null when taken.
    CFworkPtr AddEx(const CFworkPtr &aObj, QString &sKey);
    //! Null when the position or key is absent.
    CFworkPtr Item(const IndexOrKey &vntIndexKey) const;
    int32_t Count() const;
    //! Raises 5 when the position or key is absent.
    void Remove(const IndexOrKey &vntIndexKey);
    //! Numbers the dummy works 1, 2, ... in order and rekeys them; returns the count. Raises overflow
    //! past 32767, keeping the old keys.
    int16_t Clean();
    void Clear();
    //! The largest Y among the dummy works that are not vertical.
    int32_t GetMaxY() const;

    const_iterator begin() const { return m_works.begin(); }
    const_iterator end() const { return m_works.end(); }

private:
    Store m_works;
    int32_t m_counter = 0;
};

using CFworksPtr = std::shared_ptr<CFworks>;

} // namespace varo
