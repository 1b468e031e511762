#pragma once

#include "varo_core_export.h"

#include <cstddef>
#include <functional>

namespace varo {

/*!
 * Calls \a work on consecutive ranges [begin, end) that together cover
 * 0 to \a count, on as many threads as the processors allow, and returns
 * once every range is done. A thread takes at least \a perThread items (by
 * default as many small ones as make a thread worth starting): a count too
 * small to gain from threads runs on the calling thread, as does a range
 * no thread could be started for. The ranges must touch disjoint data. The
 * first exception a range raises is raised again here, after every thread
 * ended.
 */
VARO_CORE_EXPORT void forEachRange(std::size_t count,
                                   const std::function<void(std::size_t begin, std::size_t end)> &work,
                                   std::size_t perThread = 4096);

} // namespace varo
