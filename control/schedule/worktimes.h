#pragma once

#include "model/tasktype.h"

namespace varo {

/*!
 * The members of a work that the calculation writes, held apart from the
 * work while a calculation runs. Times are working days from the project
 * start; drwES and drwEF calendar days.
 */
struct WorkTimes
{
    float PlanTime;
    float TES;
    float TEF;
    float TLS;
    float TLF;
    float FF;
    float FT;
    float drwES;
    float drwEF;
    任务类型 kind;
};

} // namespace varo
