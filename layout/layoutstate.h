#pragma once

#include "layoutrecords.h"

#include <vector>

namespace arroplot {

//! The tables that live for a whole layout call: output points and lines, pending relations.
struct LayoutState
{
    std::vector<LayoutPoint> points;
    std::vector<LayoutLine> lines;
    std::vector<PendingRelation> pending;
};

} // namespace arroplot
