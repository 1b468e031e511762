/*
 * Holds numbered lines in a keyed collection and lets callers reorder them or trade their
 * contents. ExChang moves lines together with their keys, whereas ExChangeKey leaves keys and
 * places alone and swaps what the two lines hold.
 */
#include "model/clline.h"

#include "base/vbnumbers.h"

#include <algorithm>
#include <vector>

namespace varo {

CSLinePtr CLline::Add(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t c, uint8_t S, int32_t tNs, int32_t tNe,
                      int16_t W)
{
    // Adding as doubles lets CLng meet 2147483648 and raise; the same sum in int32_t would be
    // undefined.
    m_counter = vb::CLng(double(m_counter) + 1);
    // Both X values precede both Y values here, unlike in the parameter list.
    auto line = std::make_shared<CSLine>(CSLine {m_counter, X1, X2, Y1, Y2, S, c, W, tNs, tNe});
    if (!m_lines.add(QString::number(line->Id), line))
        throw VbError(VbError::DuplicateKey);
    return line;
}

CSLinePtr CLline::Item(const IndexOrKey &vntIndexKey) const
{
    const std::optional<QString> key = m_lines.keyOf(vntIndexKey);
    if (!key)
        throw VbError(VbError::InvalidArgument);
    return *m_lines.find(*key);
}

int32_t CLline::Count() const
{
    return m_lines.count();
}

void CLline::Remove(const QString &vntIndexKey)
{
    if (!m_lines.remove(vntIndexKey))
        throw VbError(VbError::InvalidArgument);
}

void CLline::ExChang()
{
    std::vector<std::pair<QString, CSLinePtr>> entries;
    for (auto it = m_lines.begin(); it != m_lines.end(); ++it)
        entries.emplace_back(it.key(), *it);
    // Stability keeps ties in place: Y1 values 5, 2, 5 under keys 1, 2, 3 end in key order 2, 1,
    // 3.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto &a, const auto &b) { return a.second->Y1 < b.second->Y1; });
    Store sorted;
    for (auto &[key, line] : entries)
        sorted.add(key, std::move(line));
    m_lines = std::move(sorted);
}

void CLline::ExChangeKey(const QString &key1, const QString &key2)
{
    // Both lookups come before the swaps, so an absent key raises with neither line altered.
    const CSLinePtr a = Item(key1);
    const CSLinePtr b = Item(key2);
    std::swap(a->X1, b->X1);
    std::swap(a->X2, b->X2);
    std::swap(a->Y1, b->Y1);
    std::swap(a->Y2, b->Y2);
    std::swap(a->c, b->c);
    std::swap(a->S, b->S);
}

} // namespace varo
