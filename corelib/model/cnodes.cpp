/*
 * Stores network nodes in order under text keys and answers failed additions and lookups with
 * null, while Remove raises. Add derives the node's number from the key; AddEx goes the other way
 * and can derive the key from a ready node's number. Nodes are held by shared pointer, so a change
 * to one shows in every set that holds it.
 */
#include "model/cnodes.h"

#include "base/vbnumbers.h"

#include <cmath>
#include <limits>

namespace varo {

namespace {

//! \a value rounded to a whole number; none when that does not fit in 32 bits.
std::optional<int32_t> rounded32(double value)
{
    // Rounding precedes the range test, so 2147483647.4 still fits. The test must precede the
    // cast, because converting NaN or an outside value to int32_t is undefined.
    const double rounded = vb::Round(value);
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<int32_t>::min()
        || rounded > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(rounded);
}

//! The node number a key text denotes.
std::optional<int32_t> numberOf(const QString &key)
{
    bool ok = false;
    // More than plain digits pass: "12.6" denotes node 13 and "1e2" node 100, though the node
    // stays filed under the text as written.
    const double value = key.toDouble(&ok);
    return ok ? rounded32(value) : std::nullopt;
}

} // namespace

CNodePtr CNodes::Add(float Nx, float Ny, QString &sKey, bool AddOk)
{
    sKey = sKey.trimmed();
    const std::optional<int32_t> number = numberOf(sKey);
    const std::optional<int32_t> row = rounded32(Ny);
    if (!number || !row)
        return nullptr;
    auto node = std::make_shared<CNode>();
    node->Nx = Nx;
    node->Ny = *row;
    node->n = *number;
    if (m_nodes.add(sKey, node))
        return node;
    // Removing first frees the key, since add refuses one that is taken. The caller gets null
    // although the new node is now stored, and must look it up by key to reach it.
    if (AddOk) {
        m_nodes.remove(sKey);
        m_nodes.add(sKey, node);
    }
    return nullptr;
}

CNodePtr CNodes::AddEx(const CNodePtr &aObj, QString &sKey, const std::optional<IndexOrKey> &Before,
                       const std::optional<IndexOrKey> &After)
{
    if (!aObj || (Before && After))
        return nullptr;
    // The caller's key is filled in here even if storing then fails.
    if (sKey.isEmpty())
        sKey = QString::number(aObj->n);
    const std::optional<IndexOrKey> &where = Before ? Before : After;
    if (!where)
        return m_nodes.add(sKey, aObj) ? aObj : nullptr;
    // The neighbour may be given by key or position, but the inserts take a position, so both
    // forms are resolved through the key.
    const std::optional<QString> neighbour = m_nodes.keyOf(*where);
    if (!neighbour)
        return nullptr;
    const int position = m_nodes.positionOf(*neighbour);
    const bool stored = Before ? m_nodes.insertBefore(position, sKey, aObj) : m_nodes.insertAfter(position, sKey, aObj);
    return stored ? aObj : nullptr;
}

CNodePtr CNodes::Item(const IndexOrKey &vntIndexKey) const
{
    const std::optional<QString> key = m_nodes.keyOf(vntIndexKey);
    return key ? *m_nodes.find(*key) : nullptr;
}

int32_t CNodes::Count() const
{
    return m_nodes.count();
}

void CNodes::Remove(const IndexOrKey &vntIndexKey)
{
    const std::optional<QString> key = m_nodes.keyOf(vntIndexKey);
    if (!key)
        throw VbError(VbError::InvalidArgument);
    m_nodes.remove(*key);
}

void CNodes::Clear()
{
    m_nodes.clear();
}

int32_t CNodes::GetMaxID() const
{
    // Negative numbers never win against this 0, which is also the answer for an empty set;
    // GetMaxY works alike.
    int32_t most = 0;
    for (const CNodePtr &node : m_nodes)
        most = std::max(most, node->n);
    return most;
}

int32_t CNodes::GetMaxY() const
{
    int32_t most = 0;
    for (const CNodePtr &node : m_nodes)
        most = std::max(most, node->Ny);
    return most;
}

} // namespace varo
