/*
 * Wraps one pthread mutex, its kind fixed at construction, behind the calls std::lock_guard and
 * std::unique_lock expect.
 */
#include "base/adaptivemutex.h"

#include <system_error>

namespace varo {

AdaptiveMutex::AdaptiveMutex() noexcept
{
    pthread_mutexattr_t kind;
    pthread_mutexattr_init(&kind);
#if defined(__GLIBC__)
    // Only a hint: elsewhere the mutex sleeps at once, as any does.
    pthread_mutexattr_settype(&kind, PTHREAD_MUTEX_ADAPTIVE_NP);
#endif
    pthread_mutex_init(&m_mutex, &kind);
    // The attributes matter only while the mutex is initialised, so they can go at once.
    pthread_mutexattr_destroy(&kind);
}

AdaptiveMutex::~AdaptiveMutex()
{
    pthread_mutex_destroy(&m_mutex);
}

void AdaptiveMutex::lock()
{
    if (const int error = pthread_mutex_lock(&m_mutex))
        throw std::system_error(error, std::system_category());
}

bool AdaptiveMutex::try_lock() noexcept
{
    // Any error, not just a held mutex, counts as not acquired.
    return pthread_mutex_trylock(&m_mutex) == 0;
}

void AdaptiveMutex::unlock() noexcept
{
    pthread_mutex_unlock(&m_mutex);
}

} // namespace varo
