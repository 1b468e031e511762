/*
 * Sorts numbers, or text keys with their ids, by first working out an order of positions and then
 * building the rearranged sequence from it. One order serves both keys and ids, which keeps the
 * pairs together. Sizes are checked before the direction, so bad sizes raise even when the
 * direction is unknown.
 */
#include "sorthelpers.h"

#include "base/vberror.h"

namespace varo {

namespace {

enum class Direction { Up, Down, None };

Direction directionOf(const QString &word)
{
    if (word.compare(u"up", Qt::CaseInsensitive) == 0)
        return Direction::Up;
    if (word.compare(u"down", Qt::CaseInsensitive) == 0)
        return Direction::Down;
    return Direction::None;
}

/*!
 * The positions of \a count elements in the order that binary insertion
 * into an ordered list gives them, by \a less over element positions. Ties
 * land where that insertion puts them, which callers' stored orders rely on.
 */
template<typename Less>
std::vector<size_t> insertionOrder(size_t count, Less less)
{
    // Starts with position 0 already placed, so count must be at least 1; both callers refuse
    // empty input.
    std::vector<size_t> order{0};
    order.reserve(count);
    for (size_t i = 1; i < count; ++i) {
        if (less(i, order.front())) {
            order.insert(order.begin(), i);
        } else if (less(order.back(), i)) {
            order.push_back(i);
        } else {
            // An element equal to one end also comes here and goes in before hi. Values 5, 5 give
            // the order 1, 0, but 5, 7, 5 give 0, 2, 1, so ties follow no single rule.
            size_t lo = 0;
            size_t hi = order.size() - 1;
            while (hi > lo + 1) {
                const size_t mid = (lo + hi) / 2;
                if (less(order[mid], i))
                    lo = mid;
                else
                    hi = mid;
            }
            order.insert(order.begin() + std::ptrdiff_t(hi), i);
        }
    }
    return order;
}

//! \a values rearranged by \a order, reversed for "down".
template<typename Values>
Values arranged(const Values &values, const std::vector<size_t> &order, Direction direction)
{
    Values result;
    result.reserve(values.size());
    // Down reads the ascending order backwards, which reverses ties too.
    for (size_t k = 0; k < order.size(); ++k)
        result.push_back(
            values[typename Values::size_type(order[direction == Direction::Up ? k : order.size() - 1 - k])]);
    return result;
}

} // namespace

void SortDoubleArray(std::vector<double> &values, const QString &direction)
{
    if (values.empty())
        throw VbError(VbError::SubscriptOutOfRange);
    const Direction to = directionOf(direction);
    if (to == Direction::None)
        return;
    const auto order = insertionOrder(values.size(), [&](size_t a, size_t b) { return values[a] < values[b]; });
    values = arranged(values, order, to);
}

void SortKeysWithIds(QStringList &keys, std::vector<int32_t> &ids, const QString &direction)
{
    if (keys.isEmpty() || ids.size() != size_t(keys.size()))
        throw VbError(VbError::SubscriptOutOfRange);
    const Direction to = directionOf(direction);
    if (to == Direction::None)
        return;
    // Lower-case copies serve the comparison alone; the keys returned keep their own letter case.
    QStringList folded;
    folded.reserve(keys.size());
    for (const QString &key : keys)
        folded << key.toLower();
    const auto order = insertionOrder(size_t(keys.size()), [&](size_t a, size_t b) {
        return QString::localeAwareCompare(folded[qsizetype(a)], folded[qsizetype(b)]) < 0;
    });
    keys = arranged(keys, order, to);
    ids = arranged(ids, order, to);
}

} // namespace varo
