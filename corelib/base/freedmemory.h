#pragma once

#include "varo_core_export.h"

namespace varo {

//! Hands the heap's free pages back to the system; does nothing where the C library cannot.
VARO_CORE_EXPORT void ReleaseFreedMemory();

} // namespace varo
