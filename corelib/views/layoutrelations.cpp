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

//! Set apart from the successor entries, so that a child is never taken for a relation.
constexpr uint64_t ChildMark = 0x9e3779b97f4a7c15ULL;

// Entry by entry, so that a relation removed and added back (at the list's end) counts as the same.
uint64_t successorsDigest(const CTask &work)
{
    const uint64_t id = mixed(uint64_t(uint32_t(work.Id)));
    uint64_t sum = 0;
    for (const QStringView entry : QStringView(work.join1).tokenize(u';', Qt::SkipEmptyParts))
        sum += mixed(uint64_t(qHash(entry)) ^ id);
    return sum;
}

uint64_t childrenDigest(const CTask &summary)
{
    uint64_t sum = 0;
    if (!summary.childTasks)
        return sum;
    const uint64_t id = mixed(uint64_t(uint32_t(summary.Id)) ^ ChildMark);
    for (const CTaskPtr &child : *summary.childTasks)
        sum += mixed(id ^ uint64_t(uint32_t(child->Id)));
    return sum;
}

} // namespace

void LayoutRelations::madeFrom(const CTasks &works)
{
    m_digest = digest(works);
    m_seenRevision = RelationText::revision();
    m_seenWorks = works.revision();
    m_changed = false;
}

bool LayoutRelations::changed(const CTasks &works, bool reread)
{
    const uint64_t revision = RelationText::revision();
    if (!reread && m_seenRevision == revision && m_seenWorks == works.revision())
        return m_changed;
    m_seenRevision = revision;
    m_seenWorks = works.revision();
    m_changed = digest(works) != m_digest;
    return m_changed;
}

uint64_t LayoutRelations::digest(const CTasks &works)
{
    // A sum, so that the works' order (an outline move) does not count.
    uint64_t sum = 0;
    for (const CTaskPtr &work : works)
        sum += successorsDigest(*work) + childrenDigest(*work);
    return sum;
}

} // namespace varo
