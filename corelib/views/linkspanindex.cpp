/*
 * Answers a row-band query from spans sorted by their lowest row. A binary search cuts off spans
 * starting after the band, block maxima skip groups ending before it, and the remaining spans are
 * tested singly. Works without a span join every answer, and a final sort restores list order. The
 * built arrays are reused only while the recorded source still matches.
 */
#include "views/linkspanindex.h"

#include "model/relationentry.h"
#include "model/relationtext.h"

#include <algorithm>

namespace varo {

namespace {

constexpr size_t blockSize = 64;

//! Rows of plain works; flow sub-works are placed from their flow data.
bool placedByRow(const CTask &work)
{
    return work.Flow == 0 || work.Flow == 1;
}

int64_t rowOf(const CTask &work)
{
    return int64_t(work.HdtRow) - 1;
}

} // namespace

std::vector<int32_t> LinkSpanIndex::visits(const CTasks &shown, const CTasks *plan,
                                           std::optional<uint64_t> worksRevision, int64_t first, int64_t last)
{
    const Source source {&shown, shown.revision(), plan, plan ? plan->revision() : 0, RelationText::revision(),
                         worksRevision.value_or(0)};
    if (!worksRevision || m_source != source) {
        build(shown, plan);
        // Recorded only after the build has finished; without a works revision nothing is
        // recorded, so the next query builds again.
        m_source = worksRevision ? std::optional(source) : std::nullopt;
    }
    std::vector<int32_t> positions;
    // Finds the first span starting after the band: with lows 0, 2, 5, 9 and last 5, three spans
    // remain.
    const auto end = std::upper_bound(m_spans.begin(), m_spans.end(), last,
                                      [](int64_t row, const Span &span) { return row < span.low; });
    const size_t count = size_t(end - m_spans.begin());
    for (size_t block = 0; block * blockSize < count; ++block) {
        if (m_blockHigh[block] < first)
            continue;
        for (size_t i = block * blockSize; i < std::min(count, (block + 1) * blockSize); ++i) {
            if (m_spans[i].high >= first)
                positions.push_back(m_spans[i].position);
        }
    }
    // A work is either in the spans or in this list, so no position appears twice.
    positions.insert(positions.end(), m_always.begin(), m_always.end());
    std::sort(positions.begin(), positions.end());
    return positions;
}

void LinkSpanIndex::clear()
{
    m_source.reset();
    m_spans.clear();
    m_blockHigh.clear();
    m_always.clear();
}

void LinkSpanIndex::build(const CTasks &shown, const CTasks *plan)
{
    clear();
    m_spans.reserve(size_t(shown.Count()));
    int32_t position = 0;
    for (const CTaskPtr &work : shown) {
        ++position;
        if (std::optional<Span> span = spanOf(*work, plan)) {
            span->position = position;
            m_spans.push_back(*span);
        } else {
            m_always.push_back(position);
        }
    }
    std::stable_sort(m_spans.begin(), m_spans.end(), [](const Span &a, const Span &b) { return a.low < b.low; });
    // Rounded up so that a partly filled last block has its maximum too: 130 spans need 3 blocks.
    m_blockHigh.resize((m_spans.size() + blockSize - 1) / blockSize);
    for (size_t i = 0; i < m_spans.size(); ++i) {
        int64_t &high = m_blockHigh[i / blockSize];
        high = i % blockSize == 0 ? m_spans[i].high : std::max(high, m_spans[i].high);
    }
}

// The lines are those the drawing routes: one per entry of the list up to
// the first naming no work of the plan, from predecessors shown in a row.
std::optional<LinkSpanIndex::Span> LinkSpanIndex::spanOf(const CTask &work, const CTasks *plan)
{
    if (!placedByRow(work))
        return std::nullopt;
    Span span {rowOf(work), rowOf(work), 0};
    if (!plan)
        return span;
    QStringView rest(work.join);
    // Only entries closed by a semicolon are read; text after the last one is ignored.
    for (qsizetype end = rest.indexOf(u';'); end >= 0; end = rest.indexOf(u';')) {
        const CTaskPtr predecessor = plan->itemByNumber(RelationEntry::leadingNumber(rest.first(end)));
        rest = rest.sliced(end + 1);
        if (!predecessor || !placedByRow(*predecessor))
            return std::nullopt;
        // A predecessor without a row must not widen the span, as its row would count as -1 or
        // less.
        if (predecessor->HdtRow <= 0)
            continue;
        // A work with HdtRow 6 and predecessors at 3 and 9 spans rows 2 to 8.
        span.low = std::min(span.low, rowOf(*predecessor));
        span.high = std::max(span.high, rowOf(*predecessor));
    }
    return span;
}

} // namespace varo
