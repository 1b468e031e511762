#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#include <sys/mman.h>

namespace varo {

/*!
 * Places the calculation's large arrays on huge pages where the system
 * allows it. The passes reach into these arrays all over: on ordinary pages
 * most of those reaches miss the processor's address cache as well as its
 * data cache, on huge pages a few entries cover a whole plan.
 *
 * Arrays of less than a megabyte come from the ordinary heap.
 */
template<typename T>
class HugePageAllocator
{
public:
    using value_type = T;

    HugePageAllocator() = default;
    template<typename U>
    HugePageAllocator(const HugePageAllocator<U> &) noexcept
    {
    }

    T *allocate(std::size_t n)
    {
        if (n > std::size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        const std::size_t bytes = n * sizeof(T);
        if (bytes < smallestHuge)
            return static_cast<T *>(::operator new(bytes));
        const std::size_t rounded = (bytes + hugePage - 1) / hugePage * hugePage;
        void *block = std::aligned_alloc(hugePage, rounded);
        if (!block)
            throw std::bad_alloc();
        // Only advice: without huge pages the array stays on ordinary ones.
        madvise(block, rounded, MADV_HUGEPAGE);
        return static_cast<T *>(block);
    }

    void deallocate(T *block, std::size_t n) noexcept
    {
        if (n * sizeof(T) < smallestHuge)
            ::operator delete(block);
        else
            std::free(block);
    }

    friend bool operator==(const HugePageAllocator &, const HugePageAllocator &) { return true; }

private:
    static constexpr std::size_t hugePage = std::size_t(2) << 20;
    static constexpr std::size_t smallestHuge = std::size_t(1) << 20;
};

//! A vector of the calculation that may grow large.
template<typename T>
using LargeVector = std::vector<T, HugePageAllocator<T>>;

} // namespace varo
