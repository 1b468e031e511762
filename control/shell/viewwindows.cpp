/*
 * Keeps the process's one set of window factories, created on first use.
 */
#include "shell/viewwindows.h"

namespace varo {

ViewWindows &ViewWindows::installed()
{
    static ViewWindows windows;
    return windows;
}

} // namespace varo
