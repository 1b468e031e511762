#include "views/layoutrelations.h"

#include "model/ctasks.h"
#include "model/relationtext.h"

#include <QHash>

namespace varo {

namespace {

//! Spreads the bits of \a x (the finaliser of SplitMix64), so that a sum of them tells lists apart.
uint64_t mixed(uint64_t x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

} // namespace

void LayoutRelations::madeFrom(const CTasks &works)
{
    m_digest = digest(works);
    m_seenRevision = RelationText::revision();
    m_changed = false;
}

void LayoutRelations::forget()
{
    m_digest.reset();
    m_seenRevision.reset();
    m_changed = false;
}

bool LayoutRelations::changed(const CTasks &works)
{
    const uint64_t revision = RelationText::revision();
    if (m_digest && m_seenRevision == revision)
        return m_changed;
    const uint64_t now = digest(works);
    if (!m_digest)
        m_digest = now;
    m_seenRevision = revision;
    m_changed = now != *m_digest;
    return m_changed;
}

uint64_t LayoutRelations::digest(const CTasks &works)
{
    // A sum, so that the works' order (an outline move) does not count.
    uint64_t sum = 0;
    for (const CTaskPtr &work : works)
        if (!work->join1.isEmpty())
            sum += mixed(uint64_t(qHash(QStringView(work->join1))) ^ mixed(uint64_t(uint32_t(work->Id))));
    return sum;
}

} // namespace varo
