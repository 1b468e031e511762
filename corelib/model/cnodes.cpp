#include "cnodes.h"

namespace varo {

CNodePtr CNodes::AddEx(const CNodePtr &aObj, QString &sKey)
{
    if (!aObj)
        return nullptr;
    const QString key = sKey.isEmpty() ? QString::number(aObj->n) : sKey;
    if (!m_nodes.add(key, aObj))
        return nullptr;
    sKey = key;
    return aObj;
}

CNodePtr CNodes::AddEx(const CNodePtr &aObj)
{
    QString key;
    return AddEx(aObj, key);
}

CNodePtr CNodes::Item(const QString &key) const
{
    const CNodePtr *found = m_nodes.find(key);
    return found ? *found : nullptr;
}

CNodePtr CNodes::Item(int32_t position) const
{
    if (position < 1 || position > m_nodes.count())
        return nullptr;
    return m_nodes.at(position);
}

void CNodes::Remove(const QString &key)
{
    if (!m_nodes.remove(key))
        throw VbError(VbError::InvalidArgument);
}

} // namespace varo
