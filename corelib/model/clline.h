#pragma once

#include "base/keyedcollection.h"
#include "model/csline.h"
#include "varo_core_export.h"

#include <QString>
#include <memory>
#include <variant>

namespace varo {

using CSLinePtr = std::shared_ptr<CSLine>;

/*!
 * A set of straight lines, numbered from a running counter and keyed by the
 * decimal text of their number; the network drawing collects its horizontal
 * and its vertical lines in one each, so that crossings can hop.
 */
class VARO_CORE_EXPORT CLline
{
    using Store = KeyedCollection<CSLinePtr>;

public:
    //! A 1-based position or a key.
    using IndexOrKey = Store::IndexOrKey;
    using const_iterator = Store::const_iterator;

    //! Raises overflow when the counter would pass the 32-bit range.
    CSLinePtr Add(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t c = 0, uint8_t S = 0, int32_t tNs = 0,
                  int32_t tNe = 0, int16_t W = 0);
    //! Raises 5 when the position or key is absent.
    CSLinePtr Item(const IndexOrKey &vntIndexKey) const;
    int32_t Count() const;
    //! Removes the line under the key \a vntIndexKey (never a position); raises 5 when absent.
    void Remove(const QString &vntIndexKey);
    //! Orders the lines by ascending Y1, lines with equal Y1 keeping their order and every line its key.
    void ExChang();
    //! Exchanges end points, colour and style of the lines under the two keys.
    void ExChangeKey(const QString &key1, const QString &key2);

    const_iterator begin() const { return m_lines.begin(); }
    const_iterator end() const { return m_lines.end(); }

private:
    Store m_lines;
    int32_t m_counter = 0;
};

} // namespace varo
