#include "cfworks.h"

namespace varo {

CFworkPtr CFworks::Add(int32_t E, int32_t S, int32_t Y, int32_t c, const QString &Rel, uint8_t Vh)
{
    if (S == 0 || E == 0)
        return nullptr;
    auto fwork = std::make_shared<CFwork>();
    fwork->E = E;
    fwork->S = S;
    fwork->Y = Y;
    fwork->c = c;
    fwork->Vh = Vh;
    fwork->Id = ++m_counter;
    fwork->Mrel = Rel;
    if (!m_fworks.add(QString::number(fwork->Id), fwork))
        throw VbError(VbError::DuplicateKey);
    return fwork;
}

CFworkPtr CFworks::AddEx(const CFworkPtr &aObj, QString &sKey)
{
    if (!aObj)
        return nullptr;
    const QString key = sKey.isEmpty() ? QString::number(aObj->Id) : sKey;
    if (!m_fworks.add(key, aObj))
        return nullptr;
    sKey = key;
    return aObj;
}

CFworkPtr CFworks::AddEx(const CFworkPtr &aObj)
{
    QString key;
    return AddEx(aObj, key);
}

CFworkPtr CFworks::Item(const QString &key) const
{
    const CFworkPtr *found = m_fworks.find(key);
    return found ? *found : nullptr;
}

CFworkPtr CFworks::Item(int32_t position) const
{
    if (position < 1 || position > m_fworks.count())
        return nullptr;
    return m_fworks.at(position);
}

void CFworks::Remove(const QString &key)
{
    if (!m_fworks.remove(key))
        throw VbError(VbError::InvalidArgument);
}

} // namespace varo
