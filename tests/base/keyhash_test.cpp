// The seeded hash of the keyed tables, against keys a file chose to collide
// in the fixed hashes the tables had before: chosen keys spread over a
// table as any keys do.
#include "base/keyhash.h"
#include "base/texthash.h"

#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string_view>
#include <vector>

namespace varo {

namespace {

// A table of 16,384 slots, and keys whose fixed hashes put them into its first 64.
constexpr std::size_t mask = (1 << 14) - 1;
constexpr std::size_t window = 64;
constexpr std::size_t keyCount = 512;

std::vector<QString> codesChosenAgainstTheStandardHash()
{
    std::vector<QString> codes;
    for (int candidate = 0; codes.size() < keyCount; ++candidate) {
        const QString code = u'k' + QString::number(candidate, 36);
        if ((std::hash<std::u16string_view>()(std::u16string_view(QStringView(code).utf16(), size_t(code.size()))) & mask) < window)
            codes.push_back(code);
    }
    return codes;
}

// Runs of sixteen consecutive ids kept together, each run placed by bits
// 32 and up of its number times a fixed multiplier.
std::vector<int32_t> idsChosenAgainstTheFixedMultiplier()
{
    constexpr uint64_t runLength = 16;
    std::vector<int32_t> ids;
    for (uint64_t run = 1; ids.size() < keyCount; ++run) {
        if ((((run * 0x9E3779B97F4A7C15ull) >> 32) * runLength & mask) >= window)
            continue;
        for (uint64_t id = run * runLength; id < (run + 1) * runLength; ++id)
            ids.push_back(int32_t(id));
    }
    return ids;
}

TEST(KeyHash, CodesChosenAgainstTheStandardHashSpreadOverTheTable)
{
    std::set<std::size_t> slots;
    for (const QString &code : codesChosenAgainstTheStandardHash())
        slots.insert(TextHash()(code) & mask);
    EXPECT_GT(slots.size(), keyCount / 2);
}

TEST(KeyHash, IdsChosenAgainstTheFixedMultiplierSpreadOverTheTable)
{
    std::set<std::size_t> slots;
    for (const int32_t id : idsChosenAgainstTheFixedMultiplier())
        slots.insert(KeyHash::idSlot(id, mask));
    EXPECT_GT(slots.size(), keyCount / 2);
}

} // namespace

} // namespace varo
