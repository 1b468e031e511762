#pragma once

#include <sys/syscall.h>
#include <unistd.h>

namespace varo {

/*!
 * Runs the calling thread as a user who is not root while it lives: root's
 * real id passes any folder's mode when the system is asked whether a file
 * is there (access), whatever capabilities the thread gave up. Only the
 * thread changes (the system call, not the library's call that changes
 * every thread), and it takes root's ids back as this goes. For a user who
 * is not root it does nothing.
 */
class NotRoot
{
public:
    NotRoot() : m_changed(::geteuid() == 0 && ::syscall(SYS_setresuid, nobody, nobody, 0) == 0) {}
    ~NotRoot()
    {
        if (m_changed)
            ::syscall(SYS_setresuid, 0, 0, 0);
    }
    NotRoot(const NotRoot &) = delete;
    NotRoot &operator=(const NotRoot &) = delete;

private:
    static constexpr uid_t nobody = 65534;
    bool m_changed;
};

} // namespace varo
