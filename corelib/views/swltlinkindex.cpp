/*
 * Turns the works' successor texts into a flat list of links and reuses it while two revision
 * counters stay the same. A build first makes a sorted table from work pointer to list position,
 * then walks the entries and looks up each successor in it.
 */
#include "views/swltlinkindex.h"

#include "model/relationentry.h"
#include "model/relationlist.h"
#include "model/relationtext.h"

#include <algorithm>
#include <utility>

namespace varo {

const std::vector<SwltLinkIndex::Link> &SwltLinkIndex::links(const CTasks &works)
{
    const Source source {works.revision(), RelationText::revision()};
    if (m_source != source) {
        build(works);
        // Stored after the build, because build starts with clear, which resets it.
        m_source = source;
    }
    return m_links;
}

void SwltLinkIndex::clear()
{
    m_source.reset();
    m_links.clear();
}

void SwltLinkIndex::build(const CTasks &works)
{
    clear();
    // The positions by work, in one block: a map's node per work costs more than the reading.
    std::vector<std::pair<const CTask *, int32_t>> positions;
    positions.reserve(size_t(works.Count()));
    int32_t position = 0;
    for (const CTaskPtr &work : works)
        positions.emplace_back(work.get(), position++);
    std::sort(positions.begin(), positions.end());
    const auto positionOf = [&positions](const CTask *work) {
        // Pairs sort by pointer first and no position is below 0, so the search lands on the
        // work's own pair. The result is read without an end test: the work has to be a member of
        // works.
        return std::lower_bound(positions.begin(), positions.end(), std::pair(work, int32_t(0)))->second;
    };
    position = 0;
    for (const CTaskPtr &work : works) {
        const QStringView list(work->join1);
        relationlist::forEachEntry(list, [&](QStringView entry) {
            const std::optional<int32_t> id = RelationEntry::workId(RelationEntry::leadingNumber(entry));
            const CTask *successor = id ? works.findByNumber(*id) : nullptr;
            if (successor)
                m_links.push_back(Link {position, positionOf(successor), int32_t(entry.data() - list.data()),
                                        int32_t(entry.size())});
            return true;
        });
        ++position;
    }
}

} // namespace varo
