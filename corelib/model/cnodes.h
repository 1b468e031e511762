#pragma once

#include "base/keyedcollection.h"
#include "model/cnode.h"
#include "varo_core_export.h"

#include <QString>
#include <memory>
#include <optional>
#include <variant>

namespace varo {

using CNodePtr = std::shared_ptr<CNode>;

/*!
 * The nodes of the double-code network, keyed by the decimal text of their
 * number, in insertion order. Nodes are shared with the sets of a drawn
 * region and of the selection.
 */
class VARO_CORE_EXPORT CNodes
{
    using Store = KeyedCollection<CNodePtr>;

public:
    //! A 1-based position or a key.
    using IndexOrKey = Store::IndexOrKey;
    using const_iterator = Store::const_iterator;

    //! Creates a node numbered by \a sKey (trimmed in place), Ny rounded to a whole row. Returns null when
    //! the key is no 32-bit number or already present; with \a AddOk the present node then gives way to the
    //! new one at the end (still returning null).
    CNodePtr Add(float Nx, float Ny, QString &sKey, bool AddOk = false);
    //! Stores \a aObj under \a sKey (its number when empty; \a sKey then receives it), before or after
    //! another node when asked. Null when that fails.
    CNodePtr AddEx(const CNodePtr &aObj, QString &sKey, const std::optional<IndexOrKey> &Before = {},
                   const std::optional<IndexOrKey> &After = {});
    //! Null when the position or key is absent.
    CNodePtr Item(const IndexOrKey &vntIndexKey) const;
    int32_t Count() const;
    //! Raises 5 when the position or key is absent.
    void Remove(const IndexOrKey &vntIndexKey);
    void Clear();
    int32_t GetMaxID() const;
    int32_t GetMaxY() const;

    const_iterator begin() const { return m_nodes.begin(); }
    const_iterator end() const { return m_nodes.end(); }

private:
    Store m_nodes;
};

using CNodesPtr = std::shared_ptr<CNodes>;

} // namespace varo
