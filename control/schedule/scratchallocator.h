#pragma once

#include "schedule/calcscratch.h"

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace varo {

/*!
 * Gives a container of the calculation its memory from a CalcScratch. It
 * has no default: every array says which scratch it lives in.
 *
 * Elements a container makes room for without a value are left as their
 * type leaves them (a resize of ints writes nothing), as the calculation
 * writes every such element before it reads it.
 */
template<typename T>
class ScratchAllocator
{
public:
    using value_type = T;

    explicit ScratchAllocator(CalcScratch &scratch) noexcept : m_scratch(&scratch) {}
    template<typename U>
    ScratchAllocator(const ScratchAllocator<U> &other) noexcept : m_scratch(other.scratch())
    {
    }

    T *allocate(std::size_t n)
    {
        if (n > std::size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T *>(m_scratch->allocate(n * sizeof(T), alignof(T)));
    }

    //! The scratch takes its memory back when the calculation's session ends.
    void deallocate(T *, std::size_t) noexcept {}

    template<typename U>
    void construct(U *place)
    {
        ::new (static_cast<void *>(place)) U;
    }
    template<typename U, typename... Args>
    void construct(U *place, Args &&...args)
    {
        ::new (static_cast<void *>(place)) U(std::forward<Args>(args)...);
    }

    CalcScratch *scratch() const noexcept { return m_scratch; }

    friend bool operator==(const ScratchAllocator &a, const ScratchAllocator &b)
    {
        return a.m_scratch == b.m_scratch;
    }

private:
    CalcScratch *m_scratch;
};

//! An array of the calculation, in its scratch.
template<typename T>
using LargeVector = std::vector<T, ScratchAllocator<T>>;

} // namespace varo
