#include "mergesafety.h"

#include <algorithm>
#include <numeric>
#include <span>

namespace arroplot {

namespace {

std::span<const int32_t> range(const std::vector<int32_t> &items, const std::vector<std::size_t> &begin, int32_t local)
{
    const auto at = std::size_t(local);
    return std::span<const int32_t>(items).subspan(begin[at], begin[at + 1] - begin[at]);
}

} // namespace

void MergeSafety::clear()
{
    for (int32_t event : m_events)
        m_local[std::size_t(event)] = -1;
    m_events.clear();
    m_missing.clear();
}

int32_t MergeSafety::localOf(int32_t event)
{
    int32_t &local = m_local[std::size_t(event)];
    if (local < 0) {
        local = int32_t(m_events.size());
        m_events.push_back(event);
    }
    return local;
}

void MergeSafety::assign(const std::vector<std::pair<int32_t, int32_t>> &pairs, std::size_t eventCount)
{
    if (m_local.size() < eventCount)
        m_local.resize(eventCount, -1);
    clear();
    for (const auto &[from, to] : pairs) {
        localOf(from);
        localOf(to);
    }
    const std::size_t count = m_events.size();
    // Pairs come sorted by start, so both lists fill in ascending order.
    m_outBegin.assign(count + 1, 0);
    m_inBegin.assign(count + 1, 0);
    for (const auto &[from, to] : pairs) {
        ++m_outBegin[std::size_t(m_local[std::size_t(from)]) + 1];
        ++m_inBegin[std::size_t(m_local[std::size_t(to)]) + 1];
    }
    std::partial_sum(m_outBegin.begin(), m_outBegin.end(), m_outBegin.begin());
    std::partial_sum(m_inBegin.begin(), m_inBegin.end(), m_inBegin.begin());
    m_out.resize(pairs.size());
    m_in.resize(pairs.size());
    std::vector<std::size_t> nextOut(m_outBegin.begin(), m_outBegin.end() - 1);
    std::vector<std::size_t> nextIn(m_inBegin.begin(), m_inBegin.end() - 1);
    for (const auto &[from, to] : pairs) {
        const auto f = std::size_t(m_local[std::size_t(from)]), t = std::size_t(m_local[std::size_t(to)]);
        m_out[nextOut[f]++] = to;
        m_in[nextIn[t]++] = int32_t(f);
    }
    classify();
    listSourceClasses();
}

void MergeSafety::classify()
{
    // Sorting by successor list costs at most the number of pairs per comparison level.
    std::vector<int32_t> order(m_events.size());
    std::iota(order.begin(), order.end(), 0);
    const auto outs = [this](int32_t local) { return range(m_out, m_outBegin, local); };
    std::sort(order.begin(), order.end(), [&outs](int32_t x, int32_t y) {
        const auto a = outs(x), b = outs(y);
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
    });
    m_outClass.assign(m_events.size(), -1);
    m_classMember.clear();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto a = outs(order[i]);
        if (i == 0 || !std::ranges::equal(a, outs(order[i - 1])))
            m_classMember.push_back(order[i]);
        m_outClass[std::size_t(order[i])] = int32_t(m_classMember.size()) - 1;
    }
}

void MergeSafety::listSourceClasses()
{
    m_sourceBegin.assign(1, 0);
    m_sources.clear();
    std::vector<int32_t> sources;
    for (std::size_t local = 0; local < m_events.size(); ++local) {
        const auto in = range(m_in, m_inBegin, int32_t(local));
        sources.assign(in.begin(), in.end());
        std::sort(sources.begin(), sources.end(), [this](int32_t x, int32_t y) {
            return m_outClass[std::size_t(x)] < m_outClass[std::size_t(y)];
        });
        for (std::size_t i = 0; i < sources.size(); ++i) {
            const int32_t outClass = m_outClass[std::size_t(sources[i])];
            const int32_t event = m_events[std::size_t(sources[i])];
            if (i == 0 || m_sources.back().outClass != outClass) {
                m_sources.push_back(SourceClass {outClass, 1, {event, -1}});
                continue;
            }
            auto &known = m_sources.back();
            if (known.count < 2)
                known.members[std::size_t(known.count)] = event;
            ++known.count;
        }
        m_sourceBegin.push_back(m_sources.size());
    }
}

const MergeSafety::Missing &MergeSafety::missing(int32_t fromClass, int32_t inClass)
{
    const uint64_t key = (uint64_t(uint32_t(fromClass)) << 32) | uint32_t(inClass);
    const auto [it, added] = m_missing.try_emplace(key, Missing {0, {-1, -1}});
    if (!added)
        return it->second;
    const auto wanted = range(m_out, m_outBegin, m_classMember[std::size_t(fromClass)]);
    const auto held = range(m_out, m_outBegin, m_classMember[std::size_t(inClass)]);
    auto &lacking = it->second;
    // Both lists ascend: one merge-like walk finds what the second lacks.
    auto h = held.begin();
    for (int32_t event : wanted) {
        h = std::lower_bound(h, held.end(), event);
        if (h != held.end() && *h == event)
            continue;
        if (lacking.count == 2) {
            lacking.count = -1;
            break;
        }
        lacking.events[std::size_t(lacking.count++)] = event;
    }
    return lacking;
}

bool MergeSafety::covers(int32_t sourceClass, int32_t local, int32_t a, int32_t b)
{
    // Every successor of the event, a and b aside, must be a successor of the class.
    const Missing &lacking = missing(m_outClass[std::size_t(local)], sourceClass);
    if (lacking.count < 0)
        return false;
    for (int32_t i = 0; i < lacking.count; ++i) {
        if (lacking.events[std::size_t(i)] != a && lacking.events[std::size_t(i)] != b)
            return false;
    }
    return true;
}

bool MergeSafety::mergeIsSafe(int32_t a, int32_t b)
{
    const int32_t la = m_local[std::size_t(a)], lb = m_local[std::size_t(b)];
    for (const int32_t side : {la, lb}) {
        for (std::size_t s = m_sourceBegin[std::size_t(side)]; s < m_sourceBegin[std::size_t(side) + 1]; ++s) {
            const SourceClass &source = m_sources[s];
            const bool outsideAB = source.count > 2 || std::ranges::any_of(std::span(source.members).first(std::size_t(source.count)),
                                                                           [a, b](int32_t e) { return e != a && e != b; });
            if (outsideAB && !(covers(source.outClass, la, a, b) && covers(source.outClass, lb, a, b)))
                return false;
        }
    }
    return true;
}

} // namespace arroplot
