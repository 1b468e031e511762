#include "keyhash.h"

namespace varo {

const std::size_t KeyHash::s_seed = QHashSeed::globalSeed();
// Odd, so that the product keeps every bit of the run's number.
const uint64_t KeyHash::s_multiplier = qHash(quint64(0x9E3779B97F4A7C15ull), QHashSeed::globalSeed()) | 1;

} // namespace varo
