#pragma once

#include "varo_core_export.h"

#include <pthread.h>

namespace varo {

/*!
 * A mutex for sections of a few instructions that several threads enter
 * at once: a thread finding it held spins a little before it sleeps, as
 * the holder lets go within that time. Putting a thread to sleep and
 * waking it costs many times such a section, most of all on a virtual
 * machine. Meets the standard's Lockable requirements.
 */
class VARO_CORE_EXPORT AdaptiveMutex
{
public:
    AdaptiveMutex() noexcept;
    ~AdaptiveMutex();
    AdaptiveMutex(const AdaptiveMutex &) = delete;
    AdaptiveMutex &operator=(const AdaptiveMutex &) = delete;

    //! Raises std::system_error where the system refuses, as std::mutex does.
    void lock();
    bool try_lock() noexcept;
    void unlock() noexcept;

private:
    pthread_mutex_t m_mutex;
};

} // namespace varo
