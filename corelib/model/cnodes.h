#pragma once

#include "base/keyedcollection.h"
#include "model/cnode.h"
#include "varo_core_export.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace varo {

/*!
 * The nodes of a double-code network (or a selection or drawn region of
 * them): ordered, keyed by text, positions from 1. Nodes are shared between
 * the sets that hold them.
 */
class VARO_CORE_EXPORT CNodes
{
    using Store = KeyedCollection<CNodePtr>;

public:
    using const_iterator = Store::const_iterator;

    //! Adds \a aObj itself under \a sKey, or under the text of its number
    //! when \a sKey is empty (written back). Null, storing nothing, when the key is taken.
    CNodePtr AddEx(const CNodePtr &aObj, QString &sKey);
    CNodePtr AddEx(const CNodePtr &aObj);
    //! The node under \a key; null when absent.
    CNodePtr Item(const QString &key) const;
    //! The node at 1-based \a position; null when out of range.
    CNodePtr Item(int32_t position) const;
    int32_t Count() const { return m_nodes.count(); }
    //! Raises invalid argument (5) when there is no such node.
    void Remove(const QString &key);
    void Clear() { m_nodes.clear(); }
    const_iterator begin() const { return m_nodes.begin(); }
    const_iterator end() const { return m_nodes.end(); }

private:
    Store m_nodes;
};

using CNodesPtr = std::shared_ptr<CNodes>;

} // namespace varo
