#pragma once

#include "varo_core_export.h"

#include <QHashFunctions>
#include <QStringView>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace varo {

/*!
 * The hash of the keys that plans bring from their files (work ids, codes,
 * the keys of collections) into the keyed tables: seeded once per process,
 * so that a file cannot choose keys a fixed hash puts into a few slots and
 * make every lookup walk past them all.
 *
 * It is Qt's hash under Qt's process-wide seed (QT_HASH_SEED fixes it for a
 * reproducible run), read once at start: entries stay where the hash put them.
 */
class VARO_CORE_EXPORT KeyHash
{
public:
    //! The hash of a work id, for the standard library's unordered containers.
    std::size_t operator()(int32_t id) const noexcept { return ofNumber(uint32_t(id)); }

    static std::size_t ofText(QStringView text) noexcept { return qHash(text, s_seed); }

    /*!
     * The slot where a table of work ids with \a mask + 1 slots starts
     * looking for \a id.
     *
     * Plans number their works in order (1, 2, 3 or 10, 20, 30), and
     * relations mostly join works with nearby ids. So every run of sixteen
     * consecutive ids keeps to sixteen neighbouring slots and only the runs
     * are scattered: walks over related works then find their entries in a
     * few cache lines.
     */
    static std::size_t idSlot(int32_t id, std::size_t mask) noexcept
    {
        constexpr uint32_t runLength = 16;
        const uint32_t key = uint32_t(id);
        // The run is placed by the high bits of its number times the process's odd multiplier: two runs
        // meet as seldom as at random places whatever the ids, and runs in a row still land far apart.
        const int bits = std::bit_width(mask);
        const uint64_t run = uint64_t(key / runLength) * s_multiplier;
        const std::size_t place = bits == 0 ? 0 : std::size_t(run >> (64 - bits));
        return (place * runLength + key % runLength) & mask;
    }

private:
    static std::size_t ofNumber(uint32_t number) noexcept { return qHash(number, s_seed); }

    static const std::size_t s_seed;
    static const uint64_t s_multiplier;
};

} // namespace varo
