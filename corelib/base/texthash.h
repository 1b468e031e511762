#pragma once

#include "keyhash.h"

#include <QStringView>
#include <cstddef>

namespace varo {

//! The hash of a text for the keyed tables of plan data (codes, collection keys).
struct TextHash
{
    std::size_t operator()(QStringView text) const noexcept { return KeyHash::ofText(text); }
};

} // namespace varo
