#pragma once

namespace varo {

//! Hands the heap's free pages back to the system; does nothing where the C library cannot.
void ReleaseFreedMemory();

} // namespace varo
