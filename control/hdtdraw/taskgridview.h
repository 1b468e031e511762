#pragma once

#include "planops/taskgrid.h"

namespace varo {

//! The task grid (TaskGrid) by the name the page drawings take it; it adds nothing.
class TaskGridView : public TaskGrid
{
};

} // namespace varo
