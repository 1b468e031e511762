#pragma once

#include <cstddef>
#include <cstdint>

namespace varo {

/*!
 * Walks over many heap objects wait on memory more than they compute; asking
 * for what the next objects hold before it is read lets those waits overlap.
 * These helpers name what to fetch by address, so no caller counts bytes.
 */
namespace prefetch {

//! The cache line size of the processors we build for.
inline constexpr std::size_t cacheLine = 64;

//! Asks for every cache line of the bytes from \a begin up to \a end (exclusive).
//! \a forWrite tells the processor the lines will be written.
inline void range(const void *begin, const void *end, bool forWrite = false)
{
    const auto *byte = static_cast<const char *>(begin);
    const auto *const stop = static_cast<const char *>(end);
    for (; byte < stop; byte += cacheLine) {
        if (forWrite)
            __builtin_prefetch(byte, 1);
        else
            __builtin_prefetch(byte);
    }
}

//! Asks for the cache lines of \a object from its start up to and including \a lastMember.
template<typename Object, typename Member>
inline void through(const Object *object, const Member *lastMember, bool forWrite = false)
{
    range(object, lastMember + 1, forWrite);
}

//! Asks for the one cache line holding \a object (or its first bytes).
template<typename Object>
inline void line(const Object *object, bool forWrite = false)
{
    range(object, reinterpret_cast<const char *>(object) + 1, forWrite);
}

} // namespace prefetch

} // namespace varo
