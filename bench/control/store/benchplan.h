#pragma once

#include "model/ctasks.h"

namespace varo {

//! A plan of \a works works in blocks of a summary over nine sub-summaries of ten works, with relations.
CTasksPtr generatedPlan(int works);

} // namespace varo
