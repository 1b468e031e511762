/*
 * Undo records live in one keyed store that both forms of adding feed. A null record or a taken
 * key raises an error before anything is stored, while lookups and removals that miss do nothing
 * worse than return null or leave the list alone.
 */
#include "cresumes.h"

namespace varo {

CresumePtr CresumeS::Add(const CresumePtr &mObj, QString &mKey)
{
    if (!mObj)
        throw VbError(VbError::ObjectNotSet);
    if (mKey.isEmpty())
        mKey = QString::number(mObj->Id);
    if (!m_records.add(mKey, mObj))
        throw VbError(VbError::DuplicateKey);
    return mObj;
}

CresumePtr CresumeS::Add(const CresumePtr &mObj)
{
    // The other form needs a text it can write the key into; this one drops the result.
    QString key;
    return Add(mObj, key);
}

CresumePtr CresumeS::Item(const QString &key) const
{
    const CresumePtr *found = m_records.find(key);
    return found ? *found : nullptr;
}

CresumePtr CresumeS::Item(int32_t position) const
{
    if (position < 1 || position > m_records.count())
        return nullptr;
    return m_records.at(position);
}

void CresumeS::Remove(const QString &key)
{
    m_records.remove(key);
}

void CresumeS::Remove(int32_t position)
{
    if (position >= 1 && position <= m_records.count())
        m_records.remove(m_records.keyAt(position));
}

} // namespace varo
