#include "schedule/workchanges.h"

#include <atomic>

namespace varo {

// Stamps are unique across sets, so a set put back from a copy never
// repeats a revision an index was built at.
uint64_t WorkChanges::newRevision()
{
    static std::atomic<uint64_t> last {0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace varo
