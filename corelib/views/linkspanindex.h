#pragma once

#include "model/ctasks.h"
#include "varo_core_export.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace varo {

/*!
 * Which works of the bar chart's shown list a band of rows must visit: the
 * works in those rows and those whose relation lines cross them. Each shown
 * work spans from its own row to the rows of the predecessors its lines come
 * from; a query finds the spans that meet the band without visiting the
 * others, so a screen of a long plan costs what the screen shows. Rows count
 * from 0 (HdtRow - 1). Works placed by flow data, or with a line from such a
 * work or from a work missing from the plan, are always visited.
 *
 * The view model keeps one index between drawings. It is built again
 * whenever the shown list, the plan's work list (their revisions), any
 * work's relation list (RelationText's revision, which a host's direct edit
 * moves too) or the works revision the caller gives differs from the last
 * build, and on every query without a works revision: a caller reuses it
 * only while it knows that no work's row changed.
 */
class VARO_CORE_EXPORT LinkSpanIndex
{
public:
    /*!
     * The 1-based positions in \a shown, ascending, of the works whose spans
     * meet rows \a first to \a last; predecessors are found in \a plan (none:
     * the works' own rows only). \a worksRevision changes whenever a work's
     * row may have changed.
     */
    std::vector<int32_t> visits(const CTasks &shown, const CTasks *plan, std::optional<uint64_t> worksRevision,
                                int64_t first, int64_t last);
    //! Forgets the index: the next query builds it again.
    void clear();

private:
    struct Span
    {
        int64_t low = 0;
        int64_t high = 0;
        int32_t position = 0;
    };
    struct Source
    {
        const CTasks *shown = nullptr;
        uint64_t shownRevision = 0;
        const CTasks *plan = nullptr;
        uint64_t planRevision = 0;
        uint64_t relationRevision = 0;
        uint64_t worksRevision = 0;
        bool operator==(const Source &) const = default;
    };

    void build(const CTasks &shown, const CTasks *plan);
    //! The span of \a work, none when it must always be visited.
    static std::optional<Span> spanOf(const CTask &work, const CTasks *plan);

    std::optional<Source> m_source;
    //! By their lowest row.
    std::vector<Span> m_spans;
    //! The highest row of each block of spans, so a query passes over whole blocks.
    std::vector<int64_t> m_blockHigh;
    std::vector<int32_t> m_always;
};

} // namespace varo
