#pragma once

// VARO_ADDRESS_CHECKER is defined where the build checks addresses
// (AddressSanitizer, under either compiler): memory the control manages by
// hand is then marked for the checker as its own allocations are.
#if defined(__SANITIZE_ADDRESS__)
#define VARO_ADDRESS_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARO_ADDRESS_CHECKER 1
#endif
#endif

#if defined(VARO_ADDRESS_CHECKER)
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#endif
