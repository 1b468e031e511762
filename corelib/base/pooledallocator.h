#pragma once

#include "base/slotpool.h"

#include <cstddef>
#include <memory>

namespace varo {

/*!
 * Makes each object (with its shared count, given to std::allocate_shared)
 * in a slot of a SlotPool of its size, kept for the life of the process:
 * for the many objects of one kind that make up most of a plan.
 *
 * The libraries hide their symbols, so each library that makes objects of
 * a type with it has a pool of its own: a type's objects are made in one.
 */
template<typename T>
class PooledAllocator
{
public:
    using value_type = T;

    PooledAllocator() = default;
    template<typename U>
    PooledAllocator(const PooledAllocator<U> &) noexcept
    {
    }

    T *allocate(std::size_t count)
    {
        if (count != 1)
            return std::allocator<T>().allocate(count);
        return static_cast<T *>(pool().allocate());
    }

    void deallocate(T *object, std::size_t count) noexcept
    {
        if (count != 1)
            std::allocator<T>().deallocate(object, count);
        else
            pool().deallocate(object);
    }

    template<typename U>
    bool operator==(const PooledAllocator<U> &) const noexcept
    {
        return true;
    }

private:
    static_assert(alignof(T) <= 16, "a slot is aligned to 16 bytes");

    // Never destroyed: the objects may outlive every static object.
    static SlotPool &pool()
    {
        static SlotPool *const instance = new SlotPool(sizeof(T));
        return *instance;
    }
};

} // namespace varo
