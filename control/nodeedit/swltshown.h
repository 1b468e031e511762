#pragma once

#include "model/ctask.h"

namespace varo {

//! A work the single-code window shows: it has a grid row and is no hidden flow part (Flow 99).
inline bool SwltShown(const CTask &work)
{
    return work.Flow != 99 && work.drawNum != 0;
}

} // namespace varo
