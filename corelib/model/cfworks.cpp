/*
 * Keeps shared dummy works in a keyed collection, found again by position or key. Add numbers a
 * new work from the counter, while AddEx files an existing one without touching the counter, so a
 * later Add can meet a key already in use.
 */
#include "model/cfworks.h"

#include "base/vbnumbers.h"

namespace varo {

CFworkPtr CFworks::Add(int32_t E, int32_t S, int32_t Y, int32_t c, const QString &Rel, uint8_t Vh)
{
    if (S == 0 || E == 0)
        return nullptr;
    ++m_counter;
    auto work = std::make_shared<CFwork>();
    work->E = E;
    work->S = S;
    work->Y = Y;
    work->c = c;
    work->Vh = Vh;
    work->Id = m_counter;
    work->Mrel = Rel;
    // The counter has already moved on when this raises, so another Add tries the following
    // number.
    if (!m_works.add(QString::number(work->Id), work))
        throw VbError(VbError::DuplicateKey);
    return work;
}

CFworkPtr CFworks::AddEx(const CFworkPtr &aObj, QString &sKey)
{
    if (!aObj)
        return nullptr;
    if (sKey.isEmpty())
        sKey = QString::number(aObj->Id);
    return m_works.add(sKey, aObj) ? aObj : nullptr;
}

CFworkPtr CFworks::Item(const IndexOrKey &vntIndexKey) const
{
    const std::optional<QString> key = m_works.keyOf(vntIndexKey);
    return key ? *m_works.find(*key) : nullptr;
}

int32_t CFworks::Count() const
{
    return m_works.count();
}

void CFworks::Remove(const IndexOrKey &vntIndexKey)
{
    const std::optional<QString> key = m_works.keyOf(vntIndexKey);
    if (!key)
        throw VbError(VbError::InvalidArgument);
    m_works.remove(*key);
}

// The counter stays as it is: after five Adds and three removals the two works left become 1 and
// 2, yet the next Add makes 6.
int16_t CFworks::Clean()
{
    Store renumbered;
    int16_t number = 0;
    for (const CFworkPtr &work : m_works) {
        // The sum is passed as a double so that CInt sees 32768 and raises, where a plain
        // narrowing would wrap.
        number = vb::CInt(double(number) + 1);
        work->Id = number;
        renumbered.add(QString::number(number), work);
    }
    m_works = std::move(renumbered);
    return number;
}

void CFworks::Clear()
{
    m_works.clear();
}

int32_t CFworks::GetMaxY() const
{
    // Starting from 0 makes 0 the answer for an empty set or one with vertical works only.
    int32_t most = 0;
    for (const CFworkPtr &work : m_works) {
        if (work->Vh != 1)
            most = std::max(most, work->Y);
    }
    return most;
}

} // namespace varo
