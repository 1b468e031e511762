#include "keyhash.h"

namespace varo {

const std::size_t KeyHash::s_seed = QHashSeed::globalSeed();

} // namespace varo
